#include "text/QuotedValueSpans.h"

#include "text/DoubleByte.h"

namespace {

// Whether s[i] starts a character. A byte below 0x81 always ends one (alone or as a second byte),
// and after it the bytes 0x81 to 0xFE pair up in order, so an odd run of them before i means s[i]
// is the second byte of a pair.
bool StartsCharacter(std::string_view s, size_t i) {
  size_t k = i;
  while (k > 0 && IsLeadByte(static_cast<unsigned char>(s[k - 1]))) --k;
  return (i - k) % 2 == 0;
}

bool NameAt(std::string_view s, size_t i, std::string_view name) {
  for (size_t k = 0; k < name.size(); ++k)
    if (FoldAscii(s[i + k]) != FoldAscii(name[k])) return false;
  return true;
}

}  // namespace

Text QuotedValueSpans(std::string_view s, std::string_view name) {
  Text out;
  size_t copied = 0;  // end of the last stretch taken; 0 before the first
  // Neither '=' nor '"' can be the second byte of a character, so every place they stand together
  // is a real one; only the name before them may begin inside a character.
  for (size_t j = s.find("=\"", name.size()); j != std::string_view::npos; j = s.find("=\"", j + 1)) {
    const size_t start = j - name.size();
    if (!NameAt(s, start, name) || !StartsCharacter(s, start)) continue;
    const size_t close = s.find('"', j + 2);
    const size_t stop = close == std::string_view::npos ? s.size() : close + 1;
    if (copied == 0 || start >= copied) {
      if (copied != 0) out.push_back('\n');
      out.append(s.substr(start, stop - start));
    } else if (stop > copied) {
      // This one starts inside the stretch before (its opening quote closed that one): go on from there.
      out.append(s.substr(copied, stop - copied));
    }
    if (stop > copied) copied = stop;
  }
  return out;
}
