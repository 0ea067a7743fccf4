// Batch replacement and quote marker expansion on arbitrary text.
#include "FuzzInput.h"
#include "text/BatchReplace.h"
#include "text/DoubleByte.h"

namespace {

// One pair the plain way: a walk over every character, trying the find text at each.
Text ReferenceReplace(const Text& text, const Text& find, const Text& with, int32_t maxCount,
                      int32_t start, bool caseSensitive) {
  std::string_view s = ContentOf(text), what = ContentOf(find);
  size_t i = 0, from = start > 1 ? static_cast<size_t>(start) - 1 : 0;
  if (what.empty() || maxCount == 0 || from >= s.size()) return Text(s);
  while (i < from) i += CharSizeAt(s, i);
  Text out(s.substr(0, i));
  int32_t replaced = 0;
  while (i < s.size()) {
    if ((maxCount < 0 || replaced < maxCount) && MatchesAt(s, i, what, !caseSensitive)) {
      out += ContentOf(with);
      i += what.size();
      ++replaced;
    } else {
      size_t n = CharSizeAt(s, i);
      out += s.substr(i, n);
      i += n;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto f = FuzzFields(data, size, 6);
  const Text text = UpToZero(f[0]), find = UpToZero(f[1]), with = UpToZero(f[2]);
  int32_t maxCount = static_cast<int8_t>(FuzzNumber(f[3]));
  int32_t start = static_cast<int8_t>(FuzzNumber(f[4]));
  bool caseSensitive = !f[5].empty() && (f[5][0] & 1);

  const ReplaceOptions options{.maxCount = maxCount, .startPosition = start, .caseSensitive = caseSensitive};
  Text once = BatchReplace(text, {{find, with}}, options);
  FUZZ_CHECK(once == ReferenceReplace(text, find, with, maxCount, start, caseSensitive));
  // Bytes before the start position are never touched.
  size_t keep = start > 1 ? std::min<size_t>(static_cast<size_t>(start) - 1, text.size()) : 0;
  FUZZ_CHECK(once.compare(0, keep, text, 0, keep) == 0);
  // Nothing to do leaves the text as it is.
  FUZZ_CHECK(BatchReplace(text, {{find, with}},
                          {.maxCount = 0, .startPosition = start, .caseSensitive = caseSensitive}) == text);
  FUZZ_CHECK(BatchReplace(text, {{find, find}},
                          {.maxCount = maxCount, .startPosition = start, .caseSensitive = true}) == text);
  if (FindText(text, find, 1, !caseSensitive) < 0) FUZZ_CHECK(once == text);
  // Deleting: the length drops by whole occurrences, and the result is the text with pieces cut.
  Text removed = BatchReplace(text, {{find, ""}}, options);
  if (!find.empty()) FUZZ_CHECK((text.size() - removed.size()) % find.size() == 0);
  // Fifteen pairs, all present.
  Text many = BatchReplace(text,
                           {{find, with}, {with, find}, {find, with}, {"a", "b"}, {"b", "a"},
                            {"\\", ""}, {" ", ""}, {"'", "\""}, {"", "x"}, {"x", ""},
                            {"\xA1\xA1", " "}, {"#", "##"}, {find, with}, {with, find},
                            {"\x5C", "\xD5"}},
                           options);
  (void)many;

  // Pairs of single bytes take one walk over the text: pair by pair gives the same, also with a
  // replacement that holds lead bytes of its own.
  const std::vector<ReplacePair> bytePairs = {{" ", with}, {"\\", ""}, {"'", "\""}};
  Text stepwise = text;
  for (const ReplacePair& p : bytePairs)
    stepwise = ReferenceReplace(stepwise, p.find.value, p.replacement.value, -1, 1, caseSensitive);
  FUZZ_CHECK(BatchReplace(text, bytePairs, {.caseSensitive = caseSensitive}) == stepwise);

  Text expanded = ExpandQuoteMarker(text);
  FUZZ_CHECK(expanded.size() <= text.size());
  FUZZ_CHECK((text.size() - expanded.size()) % 4 == 0);
  return 0;
}
