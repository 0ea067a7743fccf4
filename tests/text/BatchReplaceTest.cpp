// Quote marker expansion and batch replacement, with code page 936 characters whose second byte
// equals a find text.
#include "text/BatchReplace.h"

#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A search that reads byte by byte would find a backslash inside this character; the cases below
// check that it is left alone.
const Text kSincere = "\xD5\x5C";      // 誠: second byte is a backslash
const Text kTrailUpperA = "\xB0\x41";  // 癆: second byte is 'A'
const Text kQuote = "\xD2\xFD\xBA\xC5";  // 引号

using Pairs = std::vector<ReplacePair>;

// Packs the three settings into BatchReplace's options in table order; an empty {} leaves a
// setting unset, which "case ignored by default" relies on.
Text CallBatchReplace(const Text& text, Param<int32_t> maxCount, Param<int32_t> start, Param<bool> caseSensitive,
         const Pairs& given) {
  return BatchReplace(text, given,
                      {.maxCount = maxCount, .startPosition = start, .caseSensitive = caseSensitive});
}

TEST(BatchReplace, Cases) {
  struct Case {
    const char* name;
    Text text;
    Param<int32_t> maxCount, start;
    Param<bool> caseSensitive;
    Pairs pairs;
    Text result;
  };
  // Spaces go first, then backslashes, then single quotes become double quotes. This order
  // matters: once a space is removed, 0x81 and a following backslash form one character.
  const Pairs cleanup = {{" ", ""}, {"\\", ""}, {"'", "\""}};
  // Fourteen pairs with neither text set, then one real pair, so only the fifteenth pair can
  // change anything.
  Pairs lastPairOnly(15, {Param<Text>(), Param<Text>()});
  lastPairOnly[14] = {"a", "z"};
  // Start is counted from 1: on "aaaa", start 3 replaces from the third byte. A start below one
  // acts as one, and a start past the end changes nothing.
  const Case cases[] = {
      {"extraction cleanup", "<img src='a b\\c.jpg' >", {}, 0, false, cleanup,
       "<imgsrc=\"abc.jpg\">"},
      {"trail backslash kept", "a" + kSincere + "\\b", {}, {}, {}, cleanup, "a" + kSincere + "b"},
      // Once the space is gone the stray lead byte and the backslash are one character.
      {"removal joins a character", "\x81 \\'", {}, {}, {}, cleanup, "\x81\\\""},
      {"stray lead byte at the end", "'\x81", {}, {}, {}, cleanup, "\"\x81"},
      {"trail letter kept", kTrailUpperA + "A", {}, {}, true, {{"A", "x"}}, kTrailUpperA + "x"},
      {"trail letter kept ignoring case", kTrailUpperA + "a", {}, {}, {}, {{"A", "x"}},
       kTrailUpperA + "x"},
      {"case ignored", "Aa", {}, {}, false, {{"a", "x"}}, "xx"},
      {"case kept", "Aa", {}, {}, true, {{"A", "x"}}, "xa"},
      {"case ignored by default", "ABab", {}, {}, {}, {{"Ab", "-"}}, "--"},
      {"max one per pair", "abab", 1, {}, {}, {{"a", "X"}, {"b", "Y"}}, "XYab"},
      {"max zero", "abab", 0, {}, {}, {{"a", "X"}}, "abab"},
      {"negative max is all", "abab", -3, {}, {}, {{"a", "X"}}, "XbXb"},
      {"start three", "aaaa", {}, 3, {}, {{"a", "X"}}, "aaXX"},
      {"start with max", "aaaa", 1, 2, {}, {{"a", "X"}}, "aXaa"},
      {"start below one", "aa", {}, -5, {}, {{"a", "X"}}, "XX"},
      {"start beyond end", "aa", {}, 3, {}, {{"a", "X"}}, "aa"},
      {"start on second byte", kSincere + "\\", {}, 2, {}, {{"\\", "X"}}, kSincere + "X"},
      {"chained pairs", "ab", {}, {}, {}, {{"a", "b"}, {"b", "c"}}, "cc"},
      {"replacement not rescanned", "aXa", {}, {}, {}, {{"a", "aa"}}, "aaXaa"},
      {"occurrences do not overlap", "aaa", {}, {}, {}, {{"aa", "b"}}, "ba"},
      {"empty find", "abc", {}, {}, {}, {{"", "x"}, {Param<Text>(), "y"}}, "abc"},
      {"absent replacement deletes", "abc", {}, {}, {}, {{"x", ""}, {"b", Param<Text>()}}, "ac"},
      {"fifteenth pair applies", "abc", {}, {}, {}, lastPairOnly, "zbc"},
      {"text ends at zero byte", Text("a\0a", 3), {}, {}, {}, {{"a", "b"}}, "b"},
  };
  // Each failure carries its row name, so one broken row cannot be mistaken for another.
  for (const Case& c : cases) {
    EXPECT_EQ(CallBatchReplace(c.text, c.maxCount, c.start, c.caseSensitive, c.pairs), c.result) << c.name;
  }
}

// Pairs of single bytes take one walk over the text; it must give what the pairs give one by one.
TEST(BatchReplace, OneWalkEqualsPairByPair) {
  // The later sets put lead bytes (0xB0, 0x81) or 0xA1 into replacements. What one pair writes can
  // then join a neighbouring byte into a character that a later pair reads differently.
  const Pairs pairSets[] = {
      {{" ", ""}, {"\\", ""}, {"'", "\""}},
      {{" ", "\\"}, {"\\", "\xB0"}, {"'", "\xA1 "}, {"\"", ""}},
      {{"\\", ""}, {"@", "\x81"}, {" ", ""}},
  };
  // The pieces are the find texts, whole characters (one ending in a backslash), stray lead bytes,
  // and 0x80 and 0xFF.
  const char* pieces[] = {" ", "\\", "'", "\"", "@", "a", "\x81", "\xB0\xA1", "\xD5\x5C", "\xFF", "\x80"};
  // The fixed seed makes every run build the same 2000 texts of 0 to 11 pieces, so a failure
  // repeats.
  std::mt19937 random(7);
  for (int n = 0; n < 2000; ++n) {
    Text text;
    const int length = static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
    for (const Pairs& pairs : pairSets) {
      Text byPair = text;
      // Each pair works on the previous pair's result, so later pairs see earlier replacements, as
      // "chained pairs" expects.
      for (const ReplacePair& p : pairs) byPair = ReplaceText(byPair, p.find.value, p.replacement.value, -1, 1, false);
      EXPECT_EQ(BatchReplace(text, pairs), byPair) << testing::PrintToString(text);
    }
  }
}

TEST(QuoteMarker, Expansion) {
  // "#" followed by 引号 becomes one double quote. In "##引号#" only the second # starts the marker. A
  // lone # or a half marker is kept as it is.
  const std::pair<Text, Text> cases[] = {
      {"#" + kQuote + "word#" + kQuote, "\"word\""},
      {"#word", "#word"},
      {"##" + kQuote + "#", "#\"#"},
      {"#\xD2\xFD", "#\xD2\xFD"},  // #引: an incomplete marker stays
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ExpandQuoteMarker(in), out) << in;
}

}  // namespace
