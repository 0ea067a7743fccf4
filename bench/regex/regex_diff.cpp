// Driver for the differential run of the in-process engine against another ECMAScript engine
// (bench/regex/regex_diff.mjs). Reads one case per line and answers one line per case:
//
//   in:  <flags> <pattern> <subject>   flags: three characters, "i", "m", "g" or "-" in that order;
//                                      texts as UTF-16 units, four hex digits each, "-" when empty
//   out: "invalid" | "budget" | "ok" followed by one word per match: index,length and, for every
//        group, start,end or "u" for a group that took no part
#include <cstdio>
#include <iostream>
#include <string>

#include "text/regex/RegexEngine.h"

namespace {

bool Units(const std::string& hex, std::u16string& out) {
  out.clear();
  if (hex == "-") return true;
  if (hex.size() % 4 != 0) return false;
  for (size_t k = 0; k < hex.size(); k += 4) out.push_back(static_cast<char16_t>(std::stoul(hex.substr(k, 4), nullptr, 16)));
  return true;
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string flags, pattern, subject;
  while (std::cin >> flags >> pattern >> subject) {
    RegexEngine e;
    // Small cases only: a run that needs more work than this is reported apart, not compared.
    e.stepLimit = 2000000;
    e.ignoreCase = flags.size() > 0 && flags[0] == 'i';
    e.multiline = flags.size() > 1 && flags[1] == 'm';
    e.global = flags.size() > 2 && flags[2] == 'g';
    std::u16string s;
    if (!Units(pattern, e.pattern) || !Units(subject, s)) {
      std::cout << "bad-input\n";
      continue;
    }
    if (e.GroupCount() < 0) {
      std::cout << "invalid\n";
      continue;
    }
    std::vector<RegexMatch> matches;
    if (!e.Execute(s, matches)) {
      std::cout << "budget\n";
      continue;
    }
    std::string line = "ok";
    for (const RegexMatch& m : matches) {
      line += ' ' + std::to_string(m.index) + ',' + std::to_string(m.length);
      for (auto g : m.groups) {
        if (g.first == RegexMatch::npos) line += ",u";
        else line += ',' + std::to_string(g.first) + ',' + std::to_string(g.second);
      }
    }
    std::cout << line << '\n';
  }
  return 0;
}
