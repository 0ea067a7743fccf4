#include "text/BatchReplace.h"

#include <algorithm>

#include "text/DoubleByte.h"

namespace {

// Whether s[j] starts a character, given that s[boundary] does (boundary <= j). Bytes 81 to FE can
// both lead and end a two-byte character, so from the last byte before j that cannot lead (it ends
// whatever character it is part of) they pair up in order: an odd run of them before j means s[j]
// is the second byte of a pair. Only a byte that can be a second byte needs the count.
bool StartsCharacter(std::string_view s, size_t boundary, size_t j) {
  if (!IsTrailByte(static_cast<unsigned char>(s[j]))) return true;
  size_t k = j;
  while (k > boundary && IsLeadByte(static_cast<unsigned char>(s[k - 1]))) --k;
  return (j - k) % 2 == 0;
}

}  // namespace

size_t FindWholeChar(std::string_view s, std::string_view what, size_t from) {
  if (what.empty()) return std::string_view::npos;
  size_t boundary = from;
  for (size_t j = s.find(what, from); j != std::string_view::npos; j = s.find(what, j + 1)) {
    if (StartsCharacter(s, boundary, j)) return j;
    boundary = j + 1;  // s[j - 1] s[j] is one character, so the next one starts after it
  }
  return std::string_view::npos;
}

Text ExpandQuoteMarker(const Text& text) {
  return ReplaceText(text, kQuoteMarker, "\"", -1, 1, true);
}

Text ReplaceText(const Text& text, const Text& find, const Text& replacement, int32_t maxCount,
                 int32_t startPosition, bool caseSensitive) {
  std::string_view s = ContentOf(text), what = ContentOf(find), with = ContentOf(replacement);
  size_t from = startPosition > 1 ? static_cast<size_t>(startPosition) - 1 : 0;
  if (what.empty() || maxCount == 0 || from >= s.size()) return Text(s);
  Text out;
  out.reserve(s.size());
  int32_t replaced = 0;
  size_t copied = 0;  // start of the bytes not yet copied to out
  const char first = FoldAscii(what[0]);
  // Bytes before the start position are copied as they are; the walk to it still goes character
  // by character, so that the scan starts on a character boundary.
  size_t i = 0;
  while (i < from) i += CharSizeAt(s, i);
  const bool letter = FoldAscii(what[0]) >= 'a' && FoldAscii(what[0]) <= 'z';
  if (caseSensitive || !letter) {
    // The first byte is matched exactly (it is no letter, or case counts): occurrences are found
    // by a byte search and kept when they start a character; the rest is copied in blocks.
    for (size_t j = FindWholeChar(s, what.substr(0, 1), i); j != std::string_view::npos;
         j = FindWholeChar(s, what.substr(0, 1), i)) {
      if (!MatchesAt(s, j, what, !caseSensitive)) {
        i = j + CharSizeAt(s, j);
        continue;
      }
      out.append(s.substr(copied, j - copied)).append(with);
      i = copied = j + what.size();
      if (maxCount > 0 && ++replaced == maxCount) break;
      if (i >= s.size()) break;
    }
    out.append(s.substr(copied));
    return out;
  }
  while (i < s.size()) {
    bool candidate = caseSensitive ? s[i] == what[0] : FoldAscii(s[i]) == first;
    if (candidate && MatchesAt(s, i, what, !caseSensitive)) {
      out.append(s.substr(copied, i - copied)).append(with);
      i += what.size();
      copied = i;
      if (maxCount > 0 && ++replaced == maxCount) break;
    } else {
      i += CharSizeAt(s, i);
    }
  }
  out.append(s.substr(copied));
  return out;
}

Text BatchReplace(const Text& text, Param<int32_t> maxCount, Param<int32_t> startPosition,
                  Param<bool> caseSensitive, const Text& find1, const Text& replacement1,
                  Param<Text> find2, Param<Text> replacement2, Param<Text> find3,
                  Param<Text> replacement3, Param<Text> find4, Param<Text> replacement4,
                  Param<Text> find5, Param<Text> replacement5, Param<Text> find6,
                  Param<Text> replacement6, Param<Text> find7, Param<Text> replacement7,
                  Param<Text> find8, Param<Text> replacement8, Param<Text> find9,
                  Param<Text> replacement9, Param<Text> find10, Param<Text> replacement10,
                  Param<Text> find11, Param<Text> replacement11, Param<Text> find12,
                  Param<Text> replacement12, Param<Text> find13, Param<Text> replacement13,
                  Param<Text> find14, Param<Text> replacement14, Param<Text> find15,
                  Param<Text> replacement15) {
  const Text* pairs[15][2] = {
      {&find1, &replacement1},
      {&find2.value, &replacement2.value},
      {&find3.value, &replacement3.value},
      {&find4.value, &replacement4.value},
      {&find5.value, &replacement5.value},
      {&find6.value, &replacement6.value},
      {&find7.value, &replacement7.value},
      {&find8.value, &replacement8.value},
      {&find9.value, &replacement9.value},
      {&find10.value, &replacement10.value},
      {&find11.value, &replacement11.value},
      {&find12.value, &replacement12.value},
      {&find13.value, &replacement13.value},
      {&find14.value, &replacement14.value},
      {&find15.value, &replacement15.value},
  };
  int32_t limit = maxCount.present ? maxCount.value : -1;
  // The first pair reads the caller's text itself; each further one the result before it.
  const Text* current = &text;
  Text t;
  for (const auto& pair : pairs) {
    // Most calls give a few pairs: the absent ones would each copy the whole text for nothing.
    const std::string_view what = ContentOf(*pair[0]);
    if (what.empty()) continue;
    // Nor does a find text that occurs nowhere byte for byte, when only exact bytes can match it.
    const bool anyLetter = std::any_of(what.begin(), what.end(), [](char c) {
      return FoldAscii(c) >= 'a' && FoldAscii(c) <= 'z';
    });
    if ((caseSensitive.value || !anyLetter) &&
        ContentOf(*current).find(what) == std::string_view::npos) {
      continue;
    }
    t = ReplaceText(*current, *pair[0], *pair[1], limit, startPosition.value, caseSensitive.value);
    current = &t;
  }
  return current == &text ? Text(ContentOf(text)) : t;
}
