#pragma once
// The parsed form of a pattern, between the parser and the code generator.
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/regex/RegexProgram.h"

// Counted repetitions are expanded into copies, so counts beyond this are refused.
inline constexpr uint32_t kRegexMaxCount = 100000;

struct RegexNode {
  enum Kind : uint8_t {
    Empty, Char, Any, Class, Seq, Alt, Group, Repeat, LineStart, LineEnd, WordEdge, NotWordEdge,
    Backref, Look
  } kind = Empty;
  uint32_t value = 0;  // unit, class index, group number, repeat minimum
  uint32_t max = 0;
  bool flag = false;   // greedy repeat, negative lookahead, capturing group
  std::vector<RegexNode> kids;
};

// Parses the whole pattern into root, adding its classes and group count to prog; false for a
// pattern the dialect does not accept or one nested too deeply.
bool ParseRegex(std::u16string_view pattern, RegexProgram& prog, RegexNode& root);
