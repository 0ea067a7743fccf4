#pragma once
// The quote marker convention and batch replacement over code page 936 text.
#include <string_view>
#include <vector>

#include "text/Param.h"

// The five bytes of "#引号": callers write it where a double quote would be awkward to quote.
inline constexpr char kQuoteMarker[] = "#\xD2\xFD\xBA\xC5";  // #引号

// Every quote marker (searched from the start, case-sensitive, not overlapping) becomes '"'.
Text ExpandQuoteMarker(const Text& text);

// One find/replacement pair; an absent text counts as empty.
struct ReplacePair {
  Param<Text> find;
  Param<Text> replacement;
};

struct ReplaceOptions {
  // At most that many replacements per pair (0: none; absent or negative: all).
  Param<int32_t> maxCount;
  // 1-based byte where each pair's search begins (absent or below 1: 1).
  Param<int32_t> startPosition;
  // Absent means ASCII letters match regardless of case.
  Param<bool> caseSensitive;
};

inline constexpr size_t kMaxReplacePairs = 15;

// Applies up to fifteen pairs one after the other, each over the result of the one before (pairs
// past the fifteenth are not applied):
//   BatchReplace(text, {{" ", ""}, {"'", "\""}}, {.caseSensitive = false})
// Only whole characters are matched: an occurrence never begins on the second byte of a two-byte
// character. An absent or empty find text leaves the text as it is.
Text BatchReplace(const Text& text, const std::vector<ReplacePair>& pairs,
                  const ReplaceOptions& options = {});

// One pair of the above.
Text ReplaceText(const Text& text, const Text& find, const Text& replacement, int32_t maxCount,
                 int32_t startPosition, bool caseSensitive);

// 0-based index of the first occurrence of what (compared byte for byte) at or after from that
// begins at a character boundary, given that from is one; npos when there is none or what is empty.
size_t FindWholeChar(std::string_view s, std::string_view what, size_t from);
