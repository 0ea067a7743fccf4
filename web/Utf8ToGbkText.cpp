#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "text/CodePage.h"
#include "web/WebAccess.h"

namespace {
constexpr size_t kSlice = size_t{1} << 20;
// How far back a slice end looks for a byte that starts a character; a longer run of continuation
// bytes holds no character to split, only stray bytes that are replaced one by one anyway.
constexpr size_t kLongestLookBack = 64;

bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

// Always code page 936, whatever the system's ANSI code page is. A large page is converted in
// slices, so that its UTF-16 form is never held whole: each slice ends just before a byte that
// starts a character or stands alone, where the decoder ends a sequence anyway, and the text is the
// same as converting the body in one go. The slices pass through one room and go straight into
// the text, which has its size from the start.
Text Utf8ToGbkText(const Bytes& body) {
  // The text ends at the first zero byte, which converts to a zero and stops every later byte.
  const char* bytes = reinterpret_cast<const char*>(body.data());
  const char* zero = static_cast<const char*>(std::memchr(bytes, 0, body.size()));
  const size_t end = zero ? static_cast<size_t>(zero - bytes) : body.size();

  Text text;
  text.reserve(end);  // no slice gives more bytes than it takes
  std::vector<wchar_t> room;
  for (size_t at = 0; at < end;) {
    size_t stop = std::min(end, at + kSlice);
    for (size_t back = stop; stop < end && back > at && stop - back < kLongestLookBack; --back) {
      if (!Continues(body[back])) {
        stop = back;
        break;
      }
    }
    AppendUtf8ToGbk(std::string_view(bytes + at, stop - at), text, room);
    at = stop;
  }
  return text;
}
