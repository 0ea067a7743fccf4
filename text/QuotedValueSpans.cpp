#include "text/QuotedValueSpans.h"

#include "text/DoubleByte.h"

Text QuotedValueSpans(std::string_view s, std::string_view name) {
  Text out;
  size_t copied = 0;  // end of the last stretch taken; 0 before the first
  // Neither '=' nor '"' can be the second byte of a character, so every place they stand together
  // is a real one; only the name before them may begin inside a character.
  for (size_t j = s.find("=\"", name.size()); j != std::string_view::npos; j = s.find("=\"", j + 1)) {
    const size_t start = j - name.size();
    if (!MatchesAt(s, start, name, true) || !StartsCharacter(s, 0, start)) continue;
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
