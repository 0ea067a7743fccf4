// DecodeString: never longer than its input, no zero byte, and escaping its output again with
// backslashes decodes back to the same text.
#include <cstdint>

#include "FuzzInput.h"
#include "json/JsonDocument.h"
#include "text/DoubleByte.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Text raw(reinterpret_cast<const char*>(data), size);
  JsonDocument doc;
  const Text plain = doc.DecodeString(raw);
  const size_t length = UpToZero(raw).size();
  FUZZ_CHECK(plain.size() <= length);
  FUZZ_CHECK(plain.find('\0') == Text::npos);
  const size_t backslash = raw.find('\\');
  if (backslash == Text::npos || backslash >= length) FUZZ_CHECK(plain == raw.substr(0, length));

  // Only a backslash that is a character of its own is escaped: the second byte of a two-byte
  // character stays as it is.
  Text escaped;
  for (size_t i = 0; i < plain.size();) {
    const size_t n = CharSizeAt(plain, i);
    if (n == 1 && plain[i] == '\\') escaped += '\\';
    escaped.append(plain, i, n);
    i += n;
  }
  FUZZ_CHECK(doc.DecodeString(escaped) == plain);
  return 0;
}
