#include "app/ArticleExtraction.h"

#include <windows.h>

#include <new>
#include <utility>

#include "app/ImageAddressList.h"
#include "forms/AnsweringWait.h"
#include "json/JsonDocument.h"
#include "text/BatchReplace.h"
#include "text/QuotedValueSpans.h"
#include "text/regex/RegexObject.h"
#include "web/HeaderText.h"
#include "web/WebAccess.h"

namespace {
constexpr char kRecordStart[] = "<script>window.articleInfo =";
constexpr char kRecordEnd[] = ";</script>";
constexpr char kBodyPath[] = "parts[0].content";
constexpr char kPicturePattern[] = "src=\"(.*?)\"";

Text GroupOf(Text match) {
  if (match.size() < 6) return Text();
  match.erase(match.size() - 1);
  match.erase(0, 5);
  return match;
}

// Gives the text's memory back, not only its length.
void Release(Text& text) { Text().swap(text); }

void Extract(const Text& typed) {
  JsonDocument document;
  RegexObject regex;  // initialises COM on this thread until it is destroyed
  ImageAddressList->clear();

  Text address = typed;  // the request puts a scheme in front of its own copy
  Text page;
  // The window keeps painting while the page is fetched; the rest stays on the window's thread.
  RunWhileAnswering([&] { page = WebAccessText(address, {.method = 0}); });
  // Each step's input is let go as soon as the next step has its output: on a page near the
  // inflation limit each form is hundreds of megabytes, and two of them at once are already most of
  // what a 32-bit process can hold.
  Text record = TextBetween(std::move(page), kRecordStart, kRecordEnd);
  Release(page);
  document.Parse(record);
  Release(record);
  Text raw = document.GetValue(kBodyPath, nullptr, nullptr, false);
  document.Clear();
  Text body = document.DecodeString(std::move(raw));
  Text cleaned = BatchReplace(body, {{" ", ""}, {"\\", ""}, {"'", "\""}},
                              {.startPosition = 1, .caseSensitive = false});
  Release(body);
  // The component walks every character of what it is given; of a long article only the stretches
  // around the src attributes can hold a match, and they give the same groups in the same order.
  Text spans = QuotedValueSpans(cleaned, "src");
  Release(cleaned);
  regex.Create(kPicturePattern, std::move(spans));  // the regex keeps it
  // Every match is src=" and a double quote around its one group, so the group is the match without
  // its first five characters and its last: one call per match instead of two.
  std::vector<Text> matches = regex.MatchTexts();
  ImageAddressList->reserve(matches.size());
  for (Text& match : matches) ImageAddressList->push_back(GroupOf(std::move(match)));
}

}  // namespace

void PrepareArticleExtraction() {
  RegexObject regex;
  regex.Create(kPicturePattern, "src=\"a\"");
  regex.MatchTexts();
}

namespace {
void CALLBACK PrepareOnce(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  PrepareArticleExtraction();
}
}  // namespace

void PrepareArticleExtractionWhenIdle() {
  // A timer message is taken only when no paint is waiting: the window shows itself first.
  SetTimer(nullptr, 0, 0, PrepareOnce);
}

void ExtractArticleImages(const Text& address) {
  try {
    Extract(address);
  } catch (const std::bad_alloc&) {
    // A page too large for this process's memory is a failed page: no pictures, no end of the program.
    ImageAddressList->clear();
  }
}
