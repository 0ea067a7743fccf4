#include "text/SingleByteReplace.h"

#include <array>

#include "text/DoubleByte.h"

namespace {

// Each pair is a stage reading what the stage before it writes. A stage only has to remember a
// lead byte it has seen: the next byte decides whether the two are one character (passed on whole,
// never matched) or the lead stands alone. Removing a byte can therefore join a stray lead byte
// with a later byte into one character, exactly as the next pass over the whole text would see it.
class Stages {
 public:
  Stages(const std::vector<SingleBytePair>& pairs, Text& out) : pairs_(pairs), out_(out) {}

  bool Idle() const { return waiting_ == 0; }

  void Feed(size_t stage, unsigned char b) {
    if (stage == pairs_.size()) {
      out_.push_back(static_cast<char>(b));
      return;
    }
    int& lead = lead_[stage];
    if (lead >= 0) {
      const auto held = static_cast<unsigned char>(lead);
      lead = -1;
      --waiting_;
      Feed(stage + 1, held);
      if (IsTrailByte(b)) {
        Feed(stage + 1, b);
        return;
      }
    }
    if (IsLeadByte(b)) {
      lead = b;
      ++waiting_;
    } else if (b == pairs_[stage].find) {
      for (char r : pairs_[stage].replacement) Feed(stage + 1, static_cast<unsigned char>(r));
    } else {
      Feed(stage + 1, b);
    }
  }

  // A lead byte at the very end is a character of its own.
  void Finish() {
    for (size_t stage = 0; stage < pairs_.size(); ++stage) {
      if (lead_[stage] < 0) continue;
      const auto held = static_cast<unsigned char>(lead_[stage]);
      lead_[stage] = -1;
      --waiting_;
      Feed(stage + 1, held);
    }
  }

 private:
  const std::vector<SingleBytePair>& pairs_;
  Text& out_;
  std::array<int, kMostSingleBytePairs> lead_ = [] {
    std::array<int, kMostSingleBytePairs> none;
    none.fill(-1);
    return none;
  }();
  int waiting_ = 0;
};

}  // namespace

bool IsSingleByteFind(std::string_view find) {
  if (find.size() != 1) return false;
  const auto b = static_cast<unsigned char>(find[0]);
  return !IsLeadByte(b) && !(FoldAscii(find[0]) >= 'a' && FoldAscii(find[0]) <= 'z');
}

Text ReplaceSingleBytes(std::string_view s, const std::vector<SingleBytePair>& pairs) {
  Text out;
  out.reserve(s.size());
  std::array<bool, 256> plain;
  plain.fill(true);
  for (const SingleBytePair& p : pairs) plain[p.find] = false;
  Stages stages(pairs, out);
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // With no stage holding a lead byte, a byte no pair looks for and a whole two-byte character
    // pass through every stage unchanged: the bulk of a page goes straight across.
    if (stages.Idle()) {
      if (IsLeadByte(b)) {
        if (i + 1 < s.size() && IsTrailByte(static_cast<unsigned char>(s[i + 1]))) {
          out.append(s.substr(i, 2));
          i += 2;
          continue;
        }
      } else if (plain[b]) {
        size_t end = i + 1;
        while (end < s.size() && plain[static_cast<unsigned char>(s[end])] &&
               !IsLeadByte(static_cast<unsigned char>(s[end])))
          ++end;
        out.append(s.substr(i, end - i));
        i = end;
        continue;
      }
    }
    stages.Feed(0, b);
    ++i;
  }
  stages.Finish();
  return out;
}
