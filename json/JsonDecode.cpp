// String escapes: \r \n \t \b \f, \uXXXX to the ANSI code page, anything else stands for itself.
#include <cstdint>
#include <cstring>

#include "json/JsonBytes.h"
#include "json/JsonDocument.h"
#include "text/CodePage.h"

namespace {

int HexDigit(unsigned char b) {
  if (b >= '0' && b <= '9') return b - '0';
  if (b >= 'a' && b <= 'f') return b - 'a' + 10;
  if (b >= 'A' && b <= 'F') return b - 'A' + 10;
  return -1;
}

// Index of the next backslash from i (a character start) that is a character of its own, or
// length. Bytes 81 to FE both lead and end two-byte characters, so an odd run of them just before
// a backslash, counted back no further than i, makes it the second byte of one (運 DF 5C).
size_t NextEscape(const unsigned char* p, size_t i, size_t length) {
  size_t from = i;
  for (;;) {
    const auto* hit = static_cast<const unsigned char*>(std::memchr(p + from, '\\', length - from));
    if (!hit) return length;
    const size_t j = static_cast<size_t>(hit - p);
    size_t k = j;
    while (k > from && IsLeadByte(p[k - 1])) --k;
    if ((j - k) % 2 == 0) return j;
    from = j + 1;
  }
}

}  // namespace

Text JsonDocument::DecodeString(Text raw) const {
  const size_t length = ContentOf(raw).size();
  const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
  // The text is decoded in its own room: every step writes no more bytes than it has read, so the
  // writing never overtakes the reading, and the room is cut to what was written at the end.
  char* const start = raw.data();
  char* d = start;
  size_t i = 0;
  while (i < length) {
    if (p[i] != '\\') {
      // Everything up to the next backslash is copied as it is, in one piece. A backslash that is
      // the second byte of a code page 936 character (運 DF 5C) is text, not an escape.
      const size_t next = NextEscape(p, i, length);
      if (d != start + i) std::memmove(d, p + i, next - i);
      d += next - i;
      i = next;
      continue;
    }
    ++i;
    if (i == length) break;  // a lone backslash at the end adds nothing
    unsigned char e = p[i++];
    switch (e) {
      case 'r': *d++ = '\r'; break;
      case 'n': *d++ = '\n'; break;
      case 't': *d++ = '\t'; break;
      case 'b': *d++ = '\b'; break;
      case 'f': *d++ = '\f'; break;
      case 'u': {
        const size_t afterU = i;
        uint32_t unit = 0;
        int digits = 0;
        while (digits < 4 && i < length) {
          const int digit = HexDigit(p[i]);
          if (digit < 0) break;
          unit = unit * 16 + static_cast<uint32_t>(digit);
          ++digits;
          ++i;
        }
        if (digits == 4) {
          if (unit != 0) {
            const Text ansi = WideUnitToAnsi(static_cast<uint16_t>(unit));
            std::memcpy(d, ansi.data(), ansi.size());
            d += ansi.size();
          }
        } else if (i < length) {
          // Broken escape: keep "\u" and read the digits and the offending byte again as text.
          *d++ = '\\';
          *d++ = 'u';
          i = afterU;
        }
        // else: the input ended inside the escape, which adds nothing
        break;
      }
      default:
        *d++ = static_cast<char>(e);
        if (IsLeadByte(e) && i < length && IsTrailByte(p[i])) *d++ = static_cast<char>(p[i++]);
        break;
    }
  }
  raw.resize(static_cast<size_t>(d - start));
  return raw;
}
