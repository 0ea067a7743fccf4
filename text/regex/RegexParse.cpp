// Pattern parser of the in-process engine.
#include <utility>

#include "text/regex/RegexSyntax.h"

namespace {

// Deeper nesting than this is refused rather than parsed, so parsing stays shallow on the stack.
constexpr int kMaxDepth = 200;

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// A recursive-descent parser that reads p_ with the cursor i_ and builds a RegexNode tree. Classes
// and capture group numbers go into prog_ as they are met, so groups are numbered in the order of
// their opening parentheses.
class Parser {
 public:
  // Groups are counted before parsing, so a backreference to a group that opens later in the
  // pattern is still read as one.
  Parser(std::u16string_view p, RegexProgram& prog) : p_(p), prog_(prog) { totalGroups_ = CountGroups(); }

  // Disjunction also returns at a ")" that has no group to close, so a pattern like "a)b" is
  // refused here because it stops short of the end.
  bool Parse(RegexNode& root) {
    if (!Disjunction(root, 0)) return false;
    return i_ == p_.size();  // a stray ")" stops the top level early
  }

 private:
  // Counts each "(" not followed by "?", passing over any escaped unit and anything inside a
  // class. For "(a)[(]\((?:b)" the count is 1, which matches the numbering Atom gives.
  uint32_t CountGroups() const {
    uint32_t n = 0;
    bool inClass = false;
    for (size_t k = 0; k < p_.size(); ++k) {
      char16_t c = p_[k];
      if (c == u'\\') { ++k; continue; }
      if (inClass) { if (c == u']') inClass = false; continue; }
      if (c == u'[') inClass = true;
      else if (c == u'(' && (k + 1 >= p_.size() || p_[k + 1] != u'?')) ++n;
    }
    return n;
  }

  bool More() const { return i_ < p_.size(); }
  char16_t Peek() const { return p_[i_]; }

  // Depth grows only inside groups and lookaheads, not per alternative. When there is a single
  // alternative it is returned bare, without an Alt wrapper.
  bool Disjunction(RegexNode& out, int depth) {
    if (depth > kMaxDepth) return false;
    RegexNode first;
    if (!Alternative(first, depth)) return false;
    if (!More() || Peek() != u'|') { out = std::move(first); return true; }
    out.kind = RegexNode::Alt;
    out.kids.push_back(std::move(first));
    while (More() && Peek() == u'|') {
      ++i_;
      RegexNode next;
      if (!Alternative(next, depth)) return false;
      out.kids.push_back(std::move(next));
    }
    return true;
  }

  // An empty alternative yields an empty Seq, so the second branch of "a|" matches the empty text.
  bool Alternative(RegexNode& out, int depth) {
    out.kind = RegexNode::Seq;
    while (More() && Peek() != u'|' && Peek() != u')') {
      RegexNode term;
      if (!Term(term, depth)) return false;
      out.kids.push_back(std::move(term));
    }
    return true;
  }

  bool Term(RegexNode& out, int depth) {
    char16_t c = Peek();
    bool assertion = false;  // an assertion other than a lookahead: nothing to repeat
    if (c == u'^') { ++i_; out.kind = RegexNode::LineStart; assertion = true; }
    else if (c == u'$') { ++i_; out.kind = RegexNode::LineEnd; assertion = true; }
    else if (c == u'\\' && i_ + 1 < p_.size() && (p_[i_ + 1] == u'b' || p_[i_ + 1] == u'B')) {
      out.kind = p_[i_ + 1] == u'b' ? RegexNode::WordEdge : RegexNode::NotWordEdge;
      i_ += 2;
      assertion = true;
    } else if (c == u'(' && i_ + 2 < p_.size() && p_[i_ + 1] == u'?' &&
               (p_[i_ + 2] == u'=' || p_[i_ + 2] == u'!')) {
      out.kind = RegexNode::Look;
      out.flag = p_[i_ + 2] == u'!';
      i_ += 3;
      out.kids.emplace_back();
      if (!Disjunction(out.kids.back(), depth + 1) || !More() || Peek() != u')') return false;
      ++i_;
      // A lookahead may carry a quantifier, as the component's dialect allows: it repeats like a
      // group that always matches empty.
    } else if (!Atom(out, depth)) {
      return false;
    }
    uint32_t min = 0, max = 0;
    bool quantified = Quantifier(min, max);
    if (!quantified) return true;
    // Quantifying "^", "$", "\b" or "\B" is refused; "^*" fails to parse.
    if (assertion) return false;  // nothing to repeat
    if (min > max) return false;
    bool greedy = true;
    // A trailing "?" makes the repeat lazy, as in "a+?".
    if (More() && Peek() == u'?') { greedy = false; ++i_; }
    // The term just parsed becomes the only child of a Repeat node holding the minimum, the
    // maximum and greediness; "a{3,2}" was already refused above.
    RegexNode rep;
    rep.kind = RegexNode::Repeat;
    rep.value = min;
    rep.max = max;
    rep.flag = greedy;
    rep.kids.push_back(std::move(out));
    out = std::move(rep);
    return true;
  }

  // Reads *, +, ? or a well-formed {n}, {n,}, {n,m}; a brace of another shape stays a literal.
  bool Quantifier(uint32_t& min, uint32_t& max) {
    if (!More()) return false;
    char16_t c = Peek();
    if (c == u'*') { ++i_; min = 0; max = kRegexUnbounded; return true; }
    if (c == u'+') { ++i_; min = 1; max = kRegexUnbounded; return true; }
    if (c == u'?') { ++i_; min = 0; max = 1; return true; }
    if (c != u'{') return false;
    // The brace is scanned with its own index k, and i_ moves only on success. For "{2,x" the
    // cursor therefore stays on "{", which Atom then reads as a literal.
    size_t k = i_ + 1;
    uint32_t lo = 0, hi = 0;
    if (!Number(k, lo)) return false;
    if (k < p_.size() && p_[k] == u'}') { i_ = k + 1; min = max = lo; return true; }
    if (k >= p_.size() || p_[k] != u',') return false;
    ++k;
    if (k < p_.size() && p_[k] == u'}') { i_ = k + 1; min = lo; max = kRegexUnbounded; return true; }
    if (!Number(k, hi) || k >= p_.size() || p_[k] != u'}') return false;
    i_ = k + 1;
    min = lo;
    max = hi;
    return true;
  }

  // Reads decimal digits from k and advances k past them; false when there is none. Values
  // saturate at kRegexMaxCount + 1, so "{200000}" yields 100001 rather than wrapping.
  bool Number(size_t& k, uint32_t& value) const {
    size_t start = k;
    uint64_t v = 0;
    while (k < p_.size() && p_[k] >= u'0' && p_[k] <= u'9') {
      v = v * 10 + (p_[k] - u'0');
      if (v > kRegexMaxCount) v = kRegexMaxCount + 1;  // too large to expand; refused at code generation
      ++k;
    }
    value = static_cast<uint32_t>(v);
    return k > start;
  }

  bool Atom(RegexNode& out, int depth) {
    char16_t c = Peek();
    switch (c) {
      case u'.': ++i_; out.kind = RegexNode::Any; return true;
      case u'*': case u'+': case u'?': return false;  // nothing to repeat
      // A well-formed quantifier where an atom belongs has nothing to repeat, so "{3}" at the
      // start is refused. "{a}" is not a quantifier, so its "{" becomes a literal.
      case u'{': {
        size_t save = i_;
        uint32_t a, b;
        if (Quantifier(a, b)) { i_ = save; return false; }
        ++i_;
        out.kind = RegexNode::Char;
        out.value = c;
        return true;
      }
      // Term has already taken "(?=" and "(?!", so any "(?" not followed by ":" is refused. The
      // group number is taken before the body is parsed, so an outer group numbers before its
      // inner ones.
      case u'(': {
        ++i_;
        bool capture = true;
        if (More() && Peek() == u'?') {
          if (i_ + 1 >= p_.size() || p_[i_ + 1] != u':') return false;
          capture = false;
          i_ += 2;
        }
        out.kind = RegexNode::Group;
        out.flag = capture;
        if (capture) out.value = ++prog_.groups;
        out.kids.emplace_back();
        if (!Disjunction(out.kids.back(), depth + 1) || !More() || Peek() != u')') return false;
        ++i_;
        return true;
      }
      case u'[': return ClassAtom(out);
      case u'\\': return EscapeAtom(out);
      default: ++i_; out.kind = RegexNode::Char; out.value = c; return true;
    }
  }

  // A trailing backslash is refused. Digits form a backreference only when their number is at most
  // totalGroups_; with two groups, "\12" falls through to EscapedUnit and becomes octal 12, a line
  // feed.
  bool EscapeAtom(RegexNode& out) {
    ++i_;
    if (!More()) return false;
    char16_t c = Peek();
    if (c >= u'1' && c <= u'9') {
      size_t k = i_;
      uint32_t n = 0;
      Number(k, n);
      if (n <= totalGroups_) {
        i_ = k;
        out.kind = RegexNode::Backref;
        out.value = n;
        return true;
      }
    }
    RegexClass::Builtin builtin;
    // A \d, \w or \s family escape outside brackets becomes a class of its own, appended to
    // prog_.classes; the node holds its index.
    if (BuiltinOf(c, builtin)) {
      ++i_;
      RegexClass cls;
      cls.builtins.push_back(builtin);
      out.kind = RegexNode::Class;
      out.value = static_cast<uint32_t>(prog_.classes.size());
      prog_.classes.push_back(std::move(cls));
      return true;
    }
    out.kind = RegexNode::Char;
    out.value = EscapedUnit(false);
    return true;
  }

  static bool BuiltinOf(char16_t c, RegexClass::Builtin& b) {
    switch (c) {
      case u'd': b = RegexClass::Digit; return true;
      case u'D': b = RegexClass::NotDigit; return true;
      case u'w': b = RegexClass::Word; return true;
      case u'W': b = RegexClass::NotWord; return true;
      case u's': b = RegexClass::Space; return true;
      case u'S': b = RegexClass::NotSpace; return true;
      default: return false;
    }
  }

  // The unit an escape stands for; i_ is on the character after the backslash.
  char16_t EscapedUnit(bool inClass) {
    char16_t c = p_[i_++];
    switch (c) {
      case u'n': return u'\n';
      case u'r': return u'\r';
      case u't': return u'\t';
      case u'f': return 0x0C;
      case u'v': return 0x0B;
      case u'b': return inClass ? 0x08 : c;
      // A letter's code modulo 32 gives the control unit: "\cJ" and "\cj" both give 10. Without a
      // letter, "c" stands for itself and the next unit is left unread.
      case u'c':
        if (More() && ((Peek() >= u'a' && Peek() <= u'z') || (Peek() >= u'A' && Peek() <= u'Z')))
          return static_cast<char16_t>(p_[i_++] % 32);
        return c;
      case u'x':
      case u'u': {
        size_t digits = c == u'x' ? 2 : 4;
        // Too few digits, or any non-hex digit, returns the letter itself and leaves the digits to
        // be read as literals: "\x4G" gives "x", "4", "G".
        if (i_ + digits > p_.size()) return c;
        uint32_t v = 0;
        for (size_t k = 0; k < digits; ++k) {
          int h = HexValue(p_[i_ + k]);
          if (h < 0) return c;
          v = v * 16 + static_cast<uint32_t>(h);
        }
        i_ += digits;
        return static_cast<char16_t>(v);
      }
      default:
        if (c >= u'0' && c <= u'7') {
          // An octal escape of up to three digits, value at most 0377.
          uint32_t v = c - u'0';
          // At most two more digits are taken, and reading stops before the value would pass 0377.
          // "\400" gives 040 (32), leaving the final "0" as a literal.
          for (int k = 0; k < 2 && More() && Peek() >= u'0' && Peek() <= u'7'; ++k) {
            uint32_t next = v * 8 + (Peek() - u'0');
            if (next > 0377) break;
            v = next;
            ++i_;
          }
          return static_cast<char16_t>(v);
        }
        return c;
    }
  }

  // A class with no closing "]" is refused. A "]" directly after "[" or "[^" closes an empty
  // class.
  bool ClassAtom(RegexNode& out) {
    ++i_;
    RegexClass cls;
    if (More() && Peek() == u'^') { cls.negate = true; ++i_; }
    while (true) {
      if (!More()) return false;
      if (Peek() == u']') { ++i_; break; }
      bool isBuiltin = false;
      RegexClass::Builtin builtin{};
      char16_t low = 0;
      if (!ClassMember(low, isBuiltin, builtin)) return false;
      // After a class escape, a "-" is not a range: in "[\d-z]" both "-" and "z" are literal
      // members.
      if (isBuiltin) { cls.builtins.push_back(builtin); continue; }
      // A "-" before "]" is literal, so "[a-]" holds "a" and "-". A reversed range such as "[z-a]"
      // is refused.
      if (i_ + 1 < p_.size() && Peek() == u'-' && p_[i_ + 1] != u']') {
        ++i_;
        bool highBuiltin = false;
        RegexClass::Builtin hb{};
        char16_t high = 0;
        if (!ClassMember(high, highBuiltin, hb)) return false;
        if (highBuiltin || high < low) return false;  // a class escape cannot end a range
        cls.ranges.emplace_back(low, high);
        continue;
      }
      cls.ranges.emplace_back(low, low);
    }
    out.kind = RegexNode::Class;
    out.value = static_cast<uint32_t>(prog_.classes.size());
    prog_.classes.push_back(std::move(cls));
    return true;
  }

  // Reads one class member and advances past it. The caller has already checked that a unit is
  // there. Inside a class, "\b" is read as a backspace by EscapedUnit(true).
  bool ClassMember(char16_t& unit, bool& isBuiltin, RegexClass::Builtin& builtin) {
    char16_t c = p_[i_];
    if (c != u'\\') { ++i_; unit = c; return true; }
    ++i_;
    if (!More()) return false;
    if (BuiltinOf(Peek(), builtin)) { ++i_; isBuiltin = true; return true; }
    unit = EscapedUnit(true);
    return true;
  }

  // A view of the pattern, which must outlive the parser.
  std::u16string_view p_;
  RegexProgram& prog_;
  size_t i_ = 0;
  uint32_t totalGroups_ = 0;
};

}  // namespace

// Group numbers continue from prog.groups, so a fresh RegexProgram numbers from 1. After a false
// return, prog keeps whatever classes and groups were added before the failure.
bool ParseRegex(std::u16string_view pattern, RegexProgram& prog, RegexNode& root) {
  return Parser(pattern, prog).Parse(root);
}
