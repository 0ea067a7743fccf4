#include "app/ArticleExtraction.h"

#include <new>
#include <utility>

#include "app/ImageAddressList.h"
#include "forms/AnsweringWait.h"
#include "json/JsonDocument.h"
#include "text/BatchReplace.h"
#include "text/RegexObject.h"
#include "web/HeaderText.h"
#include "web/WebAccess.h"

namespace {
constexpr char kRecordStart[] = "<script>window.articleInfo =";
constexpr char kRecordEnd[] = ";</script>";
constexpr char kBodyPath[] = "parts[0].content";
constexpr char kPicturePattern[] = "src=\"(.*?)\"";

void Extract(const Text& typed) {
  JsonDocument document;
  RegexObject regex;  // initialises COM on this thread until it is destroyed
  ImageAddressList->clear();

  Text address = typed;  // the request puts a scheme in front of its own copy
  Text page;
  // The window keeps painting while the page is fetched; the rest stays on the window's thread.
  RunWhileAnswering([&] { page = WebAccessText(address, {.method = 0}); });
  // The page and the record are let go as soon as the next step has what it needs: on a large
  // page each is tens of megabytes.
  document.Parse(TextBetween(std::exchange(page, Text()), kRecordStart, kRecordEnd));
  const Text body = document.DecodeString(document.GetValue(kBodyPath, nullptr, nullptr, false));
  document.Clear();

  const Text cleaned = BatchReplace(body, {{" ", ""}, {"\\", ""}, {"'", "\""}},
                                    {.startPosition = 1, .caseSensitive = false});
  regex.Create(kPicturePattern, cleaned);
  const int count = regex.MatchCount();
  for (int i = 1; i <= count; ++i) ImageAddressList->push_back(regex.SubMatchText(i, 1));
}

}  // namespace

void ExtractArticleImages(const Text& address) {
  try {
    Extract(address);
  } catch (const std::bad_alloc&) {
    // A page too large for this process's memory is a failed page: no pictures, no end of the program.
    ImageAddressList->clear();
  }
}
