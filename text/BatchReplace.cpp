#include "text/BatchReplace.h"

#include <algorithm>
#include <span>

#include "text/DoubleByte.h"
#include "text/SingleByteReplace.h"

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

Text BatchReplace(const Text& text, const std::vector<ReplacePair>& pairs,
                  const ReplaceOptions& options) {
  const bool caseSensitive = options.caseSensitive.value;
  const int32_t limit = options.maxCount.present ? options.maxCount.value : -1;
  // The first pair reads the caller's text itself; each further one the result before it.
  const size_t applied = std::min(pairs.size(), kMaxReplacePairs);
  // Pairs of single bytes over the whole text go in one walk instead of one copy of it per pair.
  static_assert(kMaxReplacePairs <= kMostSingleBytePairs);
  if (limit < 0 && options.startPosition.value <= 1) {
    std::vector<SingleBytePair> bytes;
    bool oneWalk = true;
    for (const ReplacePair& pair : std::span(pairs).first(applied)) {
      const std::string_view what = ContentOf(pair.find.value);
      if (what.empty()) continue;
      if (!IsSingleByteFind(what)) {
        oneWalk = false;
        break;
      }
      bytes.push_back({static_cast<unsigned char>(what[0]), ContentOf(pair.replacement.value)});
    }
    if (oneWalk) return ReplaceSingleBytes(ContentOf(text), bytes);
  }
  const Text* current = &text;
  Text t;
  for (const ReplacePair& pair : std::span(pairs).first(applied)) {
    // Most calls give a few pairs: the absent ones would each copy the whole text for nothing.
    const std::string_view what = ContentOf(pair.find.value);
    if (what.empty()) continue;
    // Nor does a find text that occurs nowhere byte for byte, when only exact bytes can match it.
    const bool anyLetter = std::any_of(what.begin(), what.end(), [](char c) {
      return FoldAscii(c) >= 'a' && FoldAscii(c) <= 'z';
    });
    if ((caseSensitive || !anyLetter) &&
        ContentOf(*current).find(what) == std::string_view::npos) {
      continue;
    }
    t = ReplaceText(*current, pair.find.value, pair.replacement.value, limit,
                    options.startPosition.value, caseSensitive);
    current = &t;
  }
  return current == &text ? Text(ContentOf(text)) : t;
}
