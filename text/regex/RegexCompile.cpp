// Code generator of the in-process engine: turns a parsed pattern into the program it runs.
#include <algorithm>

#include "text/regex/RegexSyntax.h"

namespace {

// Counted repetitions are expanded into copies; a program beyond this size is refused.
constexpr size_t kMaxCode = 400000;

// Appends instructions to prog_.code in order. Jump targets are instruction indices, and forward
// targets are patched once the index they lead to is known.
class Generator {
 public:
  explicit Generator(RegexProgram& prog) : prog_(prog) {}

  bool Emit(const RegexNode& n) {
    // Checked before every node, so nested counted repeats stop growing the program soon after the
    // limit is passed.
    if (prog_.code.size() > kMaxCode) return false;
    auto& code = prog_.code;
    switch (n.kind) {
      case RegexNode::Empty: return true;
      case RegexNode::Char:
        // With ignoreCase the literal is stored lowered, because the machine compares RegexLower
        // of the subject unit with it.
        Add(RegexOp::Char, prog_.ignoreCase ? RegexLower(static_cast<char16_t>(n.value)) : n.value);
        return true;
      case RegexNode::Any: Add(RegexOp::Any); return true;
      case RegexNode::Class: Add(RegexOp::Class, n.value); return true;
      case RegexNode::LineStart: Add(RegexOp::LineStart); return true;
      case RegexNode::LineEnd: Add(RegexOp::LineEnd); return true;
      case RegexNode::WordEdge: Add(RegexOp::WordEdge); return true;
      case RegexNode::NotWordEdge: Add(RegexOp::NotWordEdge); return true;
      case RegexNode::Backref: Add(RegexOp::Backref, n.value); return true;
      case RegexNode::Seq:
        for (const RegexNode& k : n.kids)
          if (!Emit(k)) return false;
        return true;
      // Each alternative but the last sits behind a Split that tries it first, and each ends in a
      // Jump to the common end. a|b|c gives Split(1,3) a Jump(7) Split(4,6) b Jump(7) c.
      case RegexNode::Alt: {
        std::vector<size_t> jumps;
        for (size_t k = 0; k < n.kids.size(); ++k) {
          size_t split = 0;
          bool last = k + 1 == n.kids.size();
          if (!last) split = Add(RegexOp::Split, Here() + 1);
          if (!Emit(n.kids[k])) return false;
          if (!last) {
            jumps.push_back(Add(RegexOp::Jump));
            code[split].b = Here();
          }
        }
        for (size_t j : jumps) code[j].a = Here();
        return true;
      }
      case RegexNode::Group:
        // Only capturing groups get a Save pair, at slots 2*value (start) and 2*value+1 (end).
        if (n.flag) Add(RegexOp::Save, 2 * n.value);
        if (!Emit(n.kids[0])) return false;
        if (n.flag) Add(RegexOp::Save, 2 * n.value + 1);
        return true;
      case RegexNode::Look: {
        size_t look = Add(RegexOp::Look);
        code[look].flag = n.flag;
        if (!Emit(n.kids[0])) return false;
        Add(RegexOp::LookEnd);
        // The machine resumes at this index, just past LookEnd, once the lookahead body has been
        // judged.
        code[look].a = Here();
        return true;
      }
      case RegexNode::Repeat: return EmitRepeat(n);
    }
    return false;
  }

 private:
  static bool IsUnit(const RegexNode& n) {
    return n.kind == RegexNode::Char || n.kind == RegexNode::Any || n.kind == RegexNode::Class;
  }

  // Finds the lowest and highest capturing group number inside a repeat body. With none, lo stays
  // above hi and EmitBody writes no Forget.
  static void GroupSpan(const RegexNode& n, uint32_t& lo, uint32_t& hi) {
    if (n.kind == RegexNode::Group && n.flag) {
      lo = std::min(lo, n.value);
      hi = std::max(hi, n.value);
    }
    for (const RegexNode& k : n.kids) GroupSpan(k, lo, hi);
  }

  // Clearing the body's groups before each iteration makes a group that skips this iteration read
  // as unset rather than keeping an earlier capture.
  bool EmitBody(const RegexNode& body, uint32_t lo, uint32_t hi) {
    if (lo <= hi) Add(RegexOp::Forget, lo, hi);
    return Emit(body);
  }

  bool EmitRepeat(const RegexNode& n) {
    const RegexNode& body = n.kids[0];
    uint32_t lo = 0xFFFFFFFFu, hi = 0;
    GroupSpan(body, lo, hi);
    uint32_t min = n.value, max = n.max;
    bool greedy = n.flag;
    if (min > kRegexMaxCount || (max != kRegexUnbounded && max > kRegexMaxCount)) return false;
    // A count such as a{0} matches only the empty text, so nothing is emitted.
    if (max == 0) return true;
    // A single-unit body becomes one Repeat followed by its unit, which the machine scans in place
    // instead of stacking a Split for every unit.
    if (IsUnit(body)) {
      size_t rep = Add(RegexOp::Repeat, min, max);
      prog_.code[rep].flag = greedy;
      return Emit(body);
    }
    for (uint32_t k = 0; k < min; ++k)
      if (!EmitBody(body, lo, hi)) return false;
    auto& code = prog_.code;
    // The loop is Split, Mark, body, Progress, Jump back. Progress fails when the body consumed
    // nothing, so an empty-matching body cannot loop forever.
    if (max == kRegexUnbounded) {
      uint32_t reg = prog_.registers++;
      size_t loop = Add(RegexOp::Split);
      Add(RegexOp::Mark, reg);
      if (!EmitBody(body, lo, hi)) return false;
      Add(RegexOp::Progress, reg);
      Add(RegexOp::Jump, static_cast<uint32_t>(loop));
      // The machine follows a and keeps b for backtracking, so greedy enters the body first and
      // lazy tries the exit first.
      SetSplit(loop, loop + 1, Here(), greedy);
      return true;
    }
    // Each iteration beyond the minimum must consume something, as in the unbounded loop above:
    // otherwise (|a)?a would take its optional empty branch and leave the a to the rest.
    uint32_t reg = prog_.registers++;
    std::vector<size_t> splits;
    // Each optional copy has its own Split, and every exit points to the same end. For (ab){1,3}
    // that is one plain copy followed by two guarded ones.
    for (uint32_t k = min; k < max; ++k) {
      splits.push_back(Add(RegexOp::Split));
      Add(RegexOp::Mark, reg);
      if (!EmitBody(body, lo, hi)) return false;
      Add(RegexOp::Progress, reg);
      if (code.size() > kMaxCode) return false;
    }
    for (size_t s : splits) SetSplit(s, s + 1, Here(), greedy);
    return true;
  }

  // The a target is tried first and the b target is kept for backtracking.
  void SetSplit(size_t at, size_t into, size_t past, bool greedy) {
    prog_.code[at].a = static_cast<uint32_t>(greedy ? into : past);
    prog_.code[at].b = static_cast<uint32_t>(greedy ? past : into);
  }

  uint32_t Here() const { return static_cast<uint32_t>(prog_.code.size()); }

  size_t Add(RegexOp op, uint32_t a = 0, uint32_t b = 0) {
    prog_.code.push_back(RegexInst{op, false, a, b});
    return prog_.code.size() - 1;
  }

  RegexProgram& prog_;
};

}  // namespace

// The output is reset first, so nothing from an earlier compile survives a failed parse.
bool CompileRegex(std::u16string_view pattern, bool ignoreCase, bool multiline, RegexProgram& out) {
  out = RegexProgram{};
  out.ignoreCase = ignoreCase;
  out.multiline = multiline;
  RegexNode root;
  if (!ParseRegex(pattern, out, root)) return false;
  // Fills each class's ASCII bitmap once, using the full verdict with case folding and negation,
  // so RegexClassHas answers ASCII units with a bit test.
  for (RegexClass& cls : out.classes)
    for (char16_t c = 0; c < 128; ++c)
      if (RegexClassVerdict(cls, c, ignoreCase)) cls.ascii[c >> 6] |= uint64_t{1} << (c & 63);
  Generator gen(out);
  if (!gen.Emit(root)) return false;
  out.code.push_back(RegexInst{RegexOp::Match});
  if (out.code.size() > kMaxCode) return false;
  // The first Char after a Repeat's unit becomes its hint, skipping Saves because they consume
  // nothing. This lets backtracking stop only where that Char can follow. pc+2 always exists
  // because Match is last.
  for (size_t pc = 0; pc < out.code.size(); ++pc) {
    if (out.code[pc].op != RegexOp::Repeat) continue;
    size_t k = pc + 2;
    while (out.code[k].op == RegexOp::Save) ++k;
    if (out.code[k].op == RegexOp::Char) out.code[pc].hint = out.code[k].a;
  }
  return true;
}
