#pragma once
// Matching cases that every engine must pass alike: the in-process engine directly, and RegexObject
// over the system component and over the in-process engine. ASCII only, so the same bytes serve as
// code page text and as UTF-16.
#include <string>
#include <vector>

// How a case runs, joined with |: the three switches, and kRefused for a pattern the dialect
// refuses.
enum RegexCaseFlag : unsigned { kIgnoreCase = 1, kMultiline = 2, kGlobal = 4, kRefused = 8 };

struct RegexCase {
  const char* pattern;
  const char* subject;
  unsigned flags;
  // Each match: its text, then the text of every group ("" for one that took no part).
  std::vector<std::vector<std::string>> matches;

  bool ignoreCase() const { return flags & kIgnoreCase; }
  bool multiline() const { return flags & kMultiline; }
  bool global() const { return flags & kGlobal; }
  bool valid() const { return !(flags & kRefused); }
};

// The picture pattern of the extraction, with the switches it runs under.
inline constexpr const char* kPicturePattern = "src=\"(.*?)\"";
inline constexpr unsigned kPictureSwitches = kIgnoreCase | kMultiline | kGlobal;

inline const std::vector<RegexCase>& RegexCases() {
  static const std::vector<RegexCase> cases = {
      // The picture pattern: case ignored, all matches, lazy group ends at the first quote.
      {kPicturePattern, "<img SRC=\"a\"><img src=\"b\">", kPictureSwitches,
       {{"SRC=\"a\"", "a"}, {"src=\"b\"", "b"}}},
      {kPicturePattern, "<img SRC=\"a\"><img src=\"b\">", kMultiline | kGlobal, {{"src=\"b\"", "b"}}},
      {kPicturePattern, "<a data-src=\"x.png\" alt=\"y\"><b src=\"\">", kPictureSwitches,
       {{"src=\"x.png\"", "x.png"}, {"src=\"\"", ""}}},
      {kPicturePattern, "src=\"a\nb\" src=\"c\"", kPictureSwitches, {{"src=\"c\"", "c"}}},
      {kPicturePattern, "src=\"a\"src=\"a\"", kPictureSwitches, {{"src=\"a\"", "a"}, {"src=\"a\"", "a"}}},
      {kPicturePattern, "src=\"open", kPictureSwitches, {}},
      {"a.b", "a-b a\nb", kGlobal, {{"a-b"}}},
      // Anchors with and without the multi-line switch.
      {"^x\\d", "x1\nx2\r\nx3", kMultiline | kGlobal, {{"x1"}, {"x2"}, {"x3"}}},
      {"^x\\d", "x1\nx2", kGlobal, {{"x1"}}},
      {"\\d$", "1\n2", kMultiline | kGlobal, {{"1"}, {"2"}}},
      {"\\d$", "1\n2", kGlobal, {{"2"}}},
      // Without the global switch only the first match is taken.
      {"\\d+", "12 34", kMultiline, {{"12"}}},
      // Greedy against lazy, counted repeats.
      {"a.*b", "aXbYb", kMultiline | kGlobal, {{"aXbYb"}}},
      {"a.*?b", "aXbYb", kMultiline | kGlobal, {{"aXb"}}},
      {"a{2}", "aaaaa", kMultiline | kGlobal, {{"aa"}, {"aa"}}},
      {"x{1,2}?y", "xxy", kMultiline | kGlobal, {{"xxy"}}},
      {"[a-c]+\\d{2,3}", "abc1234 x99 C12", kMultiline | kGlobal, {{"abc123"}}},
      {"[a-c]+\\d{2,3}", "abc1234 x99 C12", kIgnoreCase | kMultiline | kGlobal, {{"abc123"}, {"C12"}}},
      // Groups: alternation, a group that takes no part, nesting, non-capturing, back references.
      {"(a|b)(c)?", "acb", kMultiline | kGlobal, {{"ac", "a", "c"}, {"b", "b", ""}}},
      {"((\\w)\\w)-(\\d)", "ab-1 cd-2", kMultiline | kGlobal,
       {{"ab-1", "ab", "a", "1"}, {"cd-2", "cd", "c", "2"}}},
      {"(a|(b))+", "ba", kMultiline | kGlobal, {{"ba", "a", ""}}},  // each iteration starts afresh
      {"(?:ab)+(?=c)", "ababc abab", kMultiline | kGlobal, {{"abab"}}},
      {"x(?!1)\\d", "x1x2", kMultiline | kGlobal, {{"x2"}}},
      {"(\\w)\\1", "aabcDd", kIgnoreCase | kMultiline | kGlobal, {{"aa", "a"}, {"Dd", "D"}}},
      // An iteration beyond a repeat's minimum must consume something, for optional and bounded
      // repeats as for unbounded ones.
      {"(|a)?a", "aa", kMultiline | kGlobal, {{"aa", "a"}}},
      {"(a|){2,3}", "aa", kMultiline, {{"aa", "a"}}},
      {"(x?){0,2}y", "xy", kMultiline | kGlobal, {{"xy", "x"}}},
      // A lookahead may be repeated; only its first, required iteration keeps captures.
      {"(?=a)?a", "a", kMultiline | kGlobal, {{"a"}}},
      {"(?=a)*b", "ab b", kMultiline | kGlobal, {{"b"}, {"b"}}},
      {"(?=(\\w))+\\w", "ab", kMultiline | kGlobal, {{"a", "a"}, {"b", "b"}}},
      {"x(?!y){2}.", "xyxz", kMultiline | kGlobal, {{"xz"}}},
      // Classes, escapes, word edges.
      {"\\bcat\\b", "cat concat cat.", kMultiline | kGlobal, {{"cat"}, {"cat"}}},
      {"[^\\s,]+", "a b,c\td", kMultiline | kGlobal, {{"a"}, {"b"}, {"c"}, {"d"}}},
      {"\\W\\D", "a-b x9", kMultiline | kGlobal, {{"-b"}, {" x"}}},
      {"a\\.b\\?\\(\\)", "axb? a.b?()", kMultiline | kGlobal, {{"a.b?()"}}},
      {"\\x41\\u0042\\t", "AB\t", kMultiline | kGlobal, {{"AB\t"}}},
      {"[\\]\\-]+", "a]-]b", kMultiline | kGlobal, {{"]-]"}}},
      {"colou?r|gr[ae]y", "color grey gray colour", kMultiline | kGlobal,
       {{"color"}, {"grey"}, {"gray"}, {"colour"}}},
      // Patterns the dialect refuses.
      {"(ab", "ab", kMultiline | kGlobal | kRefused, {}},
      {"a)", "a", kMultiline | kGlobal | kRefused, {}},
      {"[b-a]", "a", kMultiline | kGlobal | kRefused, {}},
      {"*a", "a", kMultiline | kGlobal | kRefused, {}},
      {"a[", "a", kMultiline | kGlobal | kRefused, {}},
      {"[a-\\d]", "-", kMultiline | kGlobal | kRefused, {}},
  };
  return cases;
}

struct ReplaceCase {
  const char* pattern;
  const char* subject;
  const char* replacement;
  bool global;
  const char* expect;
};

inline const std::vector<ReplaceCase>& ReplaceCases() {
  static const std::vector<ReplaceCase> cases = {
      {"(\\w+)@(\\w+)", "a@b c@d", "$2@$1", true, "b@a d@c"},
      {"(\\w+)@(\\w+)", "a@b c@d", "$2@$1", false, "b@a c@d"},
      {"\\d", "a1b2", "<$&>", true, "a<1>b<2>"},
      {"\\d", "a1b2", "$$", true, "a$b$"},
      {"b", "abc", "[$`|$']", true, "a[a|c]c"},
      {"(a)|(x)", "ab", "$2-$1", true, "-ab"},
      {"(a)", "ab", "$5", true, "$5b"},
      {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "abcdefghij", "$10$1", true, "ja"},
      {"x", "axbx", "", true, "ab"},
  };
  return cases;
}
