#pragma once
// The parts of a code page 936 text where the pattern NAME="(.*?)" can match (NAME a few ASCII
// letters, case ignored), for running that pattern over far less text than a whole page.
#include <string_view>

#include "text/Text.h"

// Every stretch that starts with NAME=" on a character boundary and runs to the next double quote
// (or to the end), overlapping stretches joined, one line feed between them. The pattern finds the
// same matches in the same order in it as in the whole text, with the same groups: no match starts
// outside such a stretch, none reaches past its end, and no line feed can be inside a match.
// Only the positions differ.
Text QuotedValueSpans(std::string_view text, std::string_view name);
