// Membership of units in character classes, and the word and space units the classes name.
#include "text/regex/RegexProgram.h"

namespace {

bool IsSpaceUnit(char16_t c) {
  switch (c) {
    case u'\t': case u'\n': case 0x0B: case 0x0C: case u'\r': case u' ': case 0x00A0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}


// Tests the ranges first, then each builtin in turn; a unit is in the class as soon as any one
// member admits it, before case folding or negation are applied.
bool ClassHasExact(const RegexClass& cls, char16_t c) {
  for (const auto& r : cls.ranges)
    if (c >= r.first && c <= r.second) return true;
  for (RegexClass::Builtin b : cls.builtins) {
    bool digit = c >= u'0' && c <= u'9';
    switch (b) {
      case RegexClass::Digit: if (digit) return true; break;
      case RegexClass::NotDigit: if (!digit) return true; break;
      case RegexClass::Word: if (RegexIsWordUnit(c)) return true; break;
      case RegexClass::NotWord: if (!RegexIsWordUnit(c)) return true; break;
      case RegexClass::Space: if (IsSpaceUnit(c)) return true; break;
      case RegexClass::NotSpace: if (!IsSpaceUnit(c)) return true; break;
    }
  }
  return false;
}

}  // namespace

bool RegexIsWordUnit(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

bool RegexClassHas(const RegexClass& cls, char16_t c, bool ignoreCase) {
  // ASCII units read the two 64-bit words that CompileRegex fills from RegexClassVerdict; for
  // example 'A' (65) is bit 1 of word 1. Other units are judged in full.
  if (c < 128) return (cls.ascii[c >> 6] >> (c & 63)) & 1;
  return RegexClassVerdict(cls, c, ignoreCase);
}

bool RegexClassVerdict(const RegexClass& cls, char16_t c, bool ignoreCase) {
  bool in = ClassHasExact(cls, c);
  // With ignoreCase a unit also counts when its RegexLower or RegexUpper form is in the class.
  // Negation is applied after that, so [^a] with ignoreCase rejects 'A'.
  if (!in && ignoreCase) {
    char16_t lower = RegexLower(c), upper = RegexUpper(c);
    in = (lower != c && ClassHasExact(cls, lower)) || (upper != c && ClassHasExact(cls, upper));
  }
  return in != cls.negate;
}
