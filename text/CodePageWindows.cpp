#include <windows.h>

#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "text/CodePage.h"

Text Utf8ToGbk(const Bytes& utf8) {
  if (utf8.empty() || utf8.size() > INT_MAX / 2) return Text();
  const char* in = reinterpret_cast<const char*>(utf8.data());
  const int inSize = static_cast<int>(utf8.size());
  // A UTF-8 byte never gives more than one UTF-16 unit (a replacement character included), and a
  // unit never more than two bytes of code page 936: with buffers of those sizes each conversion
  // is one call, without asking for the length first.
  std::unique_ptr<wchar_t[]> wide(new (std::nothrow) wchar_t[static_cast<size_t>(inSize)]);
  if (!wide) return Text();
  const int units = MultiByteToWideChar(CP_UTF8, 0, in, inSize, wide.get(), inSize);
  if (units <= 0) return Text();
  Text out;
  out.resize(static_cast<size_t>(units) * 2);
  const int bytes = WideCharToMultiByte(936, 0, wide.get(), units, out.data(), units * 2, nullptr,
                                        nullptr);
  if (bytes <= 0) return Text();
  out.resize(strnlen(out.data(), static_cast<size_t>(bytes)));
  // Chinese text takes about as many bytes as the buffer holds; a mostly ASCII page half of it,
  // and a large page should not keep that much room for its whole life.
  if (out.capacity() > out.size() + out.size() / 4 + 4096) out.shrink_to_fit();
  return out;
}

Text WideUnitToAnsi(uint16_t unit) {
  if (unit == 0) return Text();
  wchar_t wide = static_cast<wchar_t>(unit);
  char out[4] = {};
  int bytes = WideCharToMultiByte(CP_ACP, 0, &wide, 1, out, sizeof out, nullptr, nullptr);
  return bytes > 0 ? Text(out, static_cast<size_t>(bytes)) : Text();
}
