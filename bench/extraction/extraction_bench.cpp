// Times the article extraction on one page: the whole main window flow (address typed to count
// shown), and in turn each of its steps with the same calls in the same order: fetch, conversion,
// cutting, parsing, path lookup, decoding, replacement, regex and list. Prints the medians over
// the rounds, which alternate between the two.
//   extraction_bench ARTICLE_ADDRESS [ROUNDS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "app/ImageAddressList.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "bench/BenchClock.h"
#include "forms/Runtime.h"
#include "json/JsonDocument.h"
#include "text/BatchReplace.h"
#include "text/QuotedValueSpans.h"
#include "text/regex/RegexObject.h"
#include "web/HeaderText.h"
#include "web/WebAccess.h"

namespace {

// Takes the samples by value so sorting leaves the caller's vector as it was; an odd count gives
// the middle value, an even count the mean of the two middle ones, so {3, 1, 2, 4} sorts to {1, 2,
// 3, 4} and gives 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

constexpr const char* kSteps[] = {"fetch",    "conversion", "cutting", "parsing", "path lookup",
                                  "decoding", "replacement", "regex",  "list"};
// Nine names; the stamp array below has one slot more, since each step's time is the gap between
// two neighbouring stamps.
constexpr int kStepCount = sizeof kSteps / sizeof kSteps[0];

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: extraction_bench ARTICLE_ADDRESS [ROUNDS]\n");
    return 2;
  }
  // A ROUNDS of zero or one that atoi cannot read gives 0, which max raises to 1; with no ROUNDS
  // argument the default is 9 rounds.
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  StartUp();
  Form* form = LoadMainWindow(Form::Mode::Modeless);
  if (!form) return 1;
  const Text address = argv[1];
  // Every round types a different address, so that each one is a change of the box's text.
  const char* joint = address.find('?') == Text::npos ? "?round=" : "&round=";

  std::vector<std::vector<double>> times(kStepCount);
  std::vector<double> totals, window;
  size_t pageBytes = 0, pictures = 0, windowPictures = 0;
  for (int round = 0; round < rounds; ++round) {
    // The window's share of a round is the time until SetText returns, which covers whatever the
    // box's change handler does before then.
    const double start = Now();
    (*form)["编辑框1"].SetText(address + joint + std::to_string(round));
    window.push_back(Now() - start);
    // Kept from the last round only, like pageBytes and pictures below.
    windowPictures = ImageAddressList->size();

    double t[kStepCount + 1];
    int k = 0;
    JsonDocument document;
    RegexObject regex;
    std::vector<Text> list;
    // A copy, because the request may rewrite the address it is given, and the next round needs
    // the original.
    Text requested = address;
    t[k++] = Now();
    // WebAccessText is these two steps; they are timed apart.
    Text cookies, returnedCookies, headers, responseHeaders;
    Bytes postBytes;
    const Bytes body = WebAccess(requested, {.method = 0,
                                             .postText = Text(),
                                             .cookies = cookies,
                                             .returnedCookies = returnedCookies,
                                             .extraHeaders = headers,
                                             .responseHeaders = responseHeaders,
                                             .noRedirect = false,
                                             .postBytes = postBytes,
                                             .proxy = Text(),
                                             .mergeCookies = false,
                                             .completeHeaders = false,
                                             .fixHeaderCase = false});
    t[k++] = Now();
    // Timed apart from the fetch, since WebAccess returns raw bytes and the conversion to the
    // program's text is a step of its own.
    Text page = Utf8ToGbkText(body);
    t[k++] = Now();
    const Text record = TextBetween(std::move(page), "<script>window.articleInfo =", ";</script>");
    t[k++] = Now();
    document.Parse(record);
    t[k++] = Now();
    Text value = document.GetValue("parts[0].content", nullptr, nullptr, false);
    t[k++] = Now();
    const Text content = document.DecodeString(std::move(value));
    // Clearing the document falls inside the decoding step's time.
    document.Clear();
    t[k++] = Now();
    const Text cleaned = BatchReplace(content, {{" ", ""}, {"\\", ""}, {"'", "\""}},
                                      {.startPosition = 1, .caseSensitive = false});
    t[k++] = Now();
    // The regex step covers cutting out the src spans, creating the regex and counting matches;
    // the count only sizes the list.
    regex.Create("src=\"(.*?)\"", QuotedValueSpans(cleaned, "src"));
    const int count = regex.MatchCount();
    t[k++] = Now();
    list.reserve(static_cast<size_t>(count));
    // Each match is the whole src="..." text, so dropping its first five characters and its last
    // leaves the group: src="a.jpg" has 11 characters and gives substr(5, 5), that is a.jpg.
    for (Text& match : regex.MatchTexts()) list.push_back(match.substr(5, match.size() - 6));
    t[k++] = Now();
    // Step s runs from stamp s to stamp s + 1.
    for (int s = 0; s < kStepCount; ++s) times[static_cast<size_t>(s)].push_back(t[s + 1] - t[s]);
    // The total runs from the first stamp to the last, so it matches the sum of the steps in the
    // same round.
    totals.push_back(t[kStepCount] - t[0]);
    pageBytes = body.size();
    pictures = list.size();
  }
  std::printf("main window, address typed to count shown: %zu pictures in %.1f ms (median of %d)\n",
              windowPictures, Median(window) * 1e3, rounds);
  std::printf("extraction steps, medians of %d rounds (%zu page bytes, %zu pictures):\n", rounds,
              pageBytes, pictures);
  for (int s = 0; s < kStepCount; ++s) {
    std::printf("  %-12s %8.1f ms\n", kSteps[s], Median(times[static_cast<size_t>(s)]) * 1e3);
  }
  std::printf("  %-12s %8.1f ms\n", "all steps", Median(totals) * 1e3);
  // The window is destroyed before returning, which also runs its destroy handler.
  form->Destroy();
  return 0;
}
