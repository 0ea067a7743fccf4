#pragma once
// Batch replacement in one walk over the text, for pairs whose find texts are single bytes that
// neither lead a two-byte character nor are letters (so case does not matter): the common cleanup
// of spaces, backslashes and quotes. The result is that of running the pairs one after the other.
#include <string_view>
#include <vector>

#include "text/Text.h"

struct SingleBytePair {
  unsigned char find;
  std::string_view replacement;
};

// Whether a find text can go into one walk.
bool IsSingleByteFind(std::string_view find);

inline constexpr size_t kMostSingleBytePairs = 16;

// At most kMostSingleBytePairs pairs, each find passing IsSingleByteFind.
Text ReplaceSingleBytes(std::string_view text, const std::vector<SingleBytePair>& pairs);
