// The stretches a picture pattern is run over: the in-process engine must find in them exactly
// what it finds in the whole text.
#include <gtest/gtest.h>

#include "tests/text/quoted_value_texts.h"
#include "text/DoubleByte.h"
#include "text/QuotedValueSpans.h"
#include "text/regex/RegexEngine.h"

namespace {

// One UTF-16 unit per character the way a code page conversion gives them: ASCII as itself, every
// other single byte and every two-byte character as a distinct unit from a range without case.
std::u16string Units(std::string_view s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (CharSizeAt(s, i) == 2) {
      out.push_back(static_cast<char16_t>(0x3400 + (b - 0x81) * 191 + (static_cast<unsigned char>(s[i + 1]) - 0x40)));
      i += 2;
    } else {
      out.push_back(static_cast<char16_t>(b < 0x80 ? b : 0x3000 + b));
      i += 1;
    }
  }
  return out;
}

std::vector<std::u16string> Groups(std::string_view text) {
  RegexEngine engine;
  engine.pattern = u"src=\"(.*?)\"";
  engine.ignoreCase = engine.multiline = engine.global = true;
  const std::u16string subject = Units(text);
  std::vector<RegexMatch> matches;
  EXPECT_TRUE(engine.Execute(subject, matches));
  std::vector<std::u16string> out;
  for (const RegexMatch& m : matches)
    out.push_back(subject.substr(m.groups[0].first, m.groups[0].second - m.groups[0].first));
  return out;
}

TEST(QuotedValueSpans, FindTheSameGroupsAsTheWholeText) {
  for (const std::string& text : QuotedValueTexts()) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(Groups(QuotedValueSpans(text, "src")), Groups(text));
  }
}

TEST(QuotedValueSpans, KeepOnlyTheStretches) {
  EXPECT_EQ(QuotedValueSpans("<p>\xB0\xA1</p><img src=\"a.jpg\" alt=\"x\"><IMG SRC=\"b\">", "src"),
            "src=\"a.jpg\"\nSRC=\"b\"");
  EXPECT_EQ(QuotedValueSpans("src=\"src=\"x\"\" tail", "src"), "src=\"src=\"x\"");
  EXPECT_EQ(QuotedValueSpans("\x81\x73rc=\"x\" src=\"open", "src"), "src=\"open");
  EXPECT_EQ(QuotedValueSpans("no pictures", "src"), "");
}

}  // namespace
