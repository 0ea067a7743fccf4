#include <windows.h>

#include <climits>
#include <cstring>
#include <vector>

#include "text/CodePage.h"

// A UTF-8 byte never gives more than one UTF-16 unit (a replacement character included), and no
// sequence of them gives more bytes of code page 936 than it took (one unit of a single byte at
// most one byte, a default character one byte for each unit of a four-byte sequence): with room
// of those sizes each conversion is one call, without asking for the length first.
bool AppendUtf8ToGbk(std::string_view utf8, Text& out, std::vector<wchar_t>& room) {
  if (utf8.empty()) return true;
  if (utf8.size() > INT_MAX) return false;
  const int size = static_cast<int>(utf8.size());
  if (room.size() < utf8.size()) room.resize(utf8.size());
  const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, room.data(), size);
  if (units <= 0) return false;
  const size_t old = out.size();
  out.resize(old + utf8.size());
  int bytes = WideCharToMultiByte(936, 0, room.data(), units, out.data() + old, size, nullptr, nullptr);
  if (bytes <= 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER && units <= INT_MAX / 2) {
    // Not seen; two bytes for every unit is room enough in any case.
    out.resize(old + static_cast<size_t>(units) * 2);
    bytes = WideCharToMultiByte(936, 0, room.data(), units, out.data() + old, units * 2, nullptr, nullptr);
  }
  out.resize(old + static_cast<size_t>(bytes > 0 ? bytes : 0));
  return bytes > 0;
}

Text Utf8ToGbk(const Bytes& utf8) {
  Text out;
  std::vector<wchar_t> room;
  AppendUtf8ToGbk(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()), out, room);
  out.resize(strnlen(out.data(), out.size()));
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
