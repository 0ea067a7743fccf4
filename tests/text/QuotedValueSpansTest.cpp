// The stretches a picture pattern is run over: the in-process engine must find in them exactly
// what it finds in the whole text.
#include <gtest/gtest.h>

#include "tests/text/quoted_value_texts.h"
#include "text/QuotedValueSpans.h"

namespace {

TEST(QuotedValueSpans, FindTheSameGroupsAsTheWholeText) {
  for (const std::string& text : QuotedValueTexts()) {
    SCOPED_TRACE(testing::PrintToString(text));
    const auto whole = PictureGroups(text);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(PictureGroups(QuotedValueSpans(text, "src")), whole);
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
