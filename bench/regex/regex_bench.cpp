// The picture pattern over a 2 MB article page with 5,000 pictures, run as the extraction runs it
// (Create, MatchCount, SubMatchText for every match), on the system component and on the
// in-process engine; then a 10 MB single-line subject on the in-process engine.
//   scripts/wine-run build/win64/bench/regex/regex_bench.exe
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/BenchClock.h"
#include "text/regex/RegexObject.h"

namespace {

// The lazy group stops at the first closing quote, so each match yields one src address without
// the quotes.
const char kPattern[] = "src=\"(.*?)\"";

// Before picture n, filler is appended while it still fits under per * n bytes. For 5000 pictures
// in 2 MB, per is 419, so the image tags are spaced evenly. The page ends one tag past the last
// filler, which is why 256 bytes are reserved beyond size.
Text ArticlePage(int pictures, size_t size) {
  Text page;
  page.reserve(size + 256);
  const Text filler = "<p>这是一段文章的正文，用来填满页面。Some text in between, with <b>markup</b>.</p>\n";
  size_t per = size / static_cast<size_t>(pictures);
  for (int n = 1; n <= pictures; ++n) {
    size_t target = per * static_cast<size_t>(n);
    while (page.size() + filler.size() < target) page += filler;
    page += "<img class=\"pic\" src=\"http://img.example.test/article/" + std::to_string(n) + ".jpg\" alt=\"图\">\n";
  }
  return page;
}

struct Figure {
  double seconds;
  int matches;
  size_t bytes;
};

// Each figure times engine creation, matching and reading group 1 of every match, numbered from 1
// as the loop shows. The summed address bytes let the two engines' output be compared.
Figure Extract(RegexEngineChoice choice, const Text& page) {
  double start = Now();
  RegexObject regex(choice);
  regex.Create(kPattern, page);
  int n = regex.MatchCount();
  size_t bytes = 0;
  for (int i = 1; i <= n; ++i) bytes += regex.SubMatchText(i, 1).size();
  double s = Now() - start;
  return {s, n, bytes};
}

// The sorted times give the best and the median (for 5 runs, the third). The match and byte counts
// printed are those of the last run.
void Report(const char* name, RegexEngineChoice choice, const Text& page, int runs) {
  std::vector<double> times;
  Figure f{};
  for (int k = 0; k < runs; ++k) {
    f = Extract(choice, page);
    times.push_back(f.seconds);
  }
  std::sort(times.begin(), times.end());
  std::printf("%-28s %d matches, %zu address bytes: best %.3f s, median %.3f s (%d runs)\n", name,
              f.matches, f.bytes, times.front(), times[times.size() / 2], runs);
}

}  // namespace

int main() {
  Text page = ArticlePage(5000, 2 * 1024 * 1024);
  std::printf("page: %zu bytes\n", page.size());
  Report("system component", RegexEngineChoice::Component, page, 5);
  Report("in-process engine", RegexEngineChoice::InProcess, page, 5);

  // The quotes sit only at the two ends, so the single lazy match has to stretch over the whole 10
  // MB line.
  Text line(10 * 1024 * 1024, 'a');
  line[0] = '"';
  line.back() = '"';
  double start = Now();
  RegexObject regex(RegexEngineChoice::InProcess);
  regex.Create("\"(.*?)\"", line);
  size_t length = regex.SubMatchText(1, 1).size();
  double s = Now() - start;
  std::printf("10 MB line, lazy group, in-process: group of %zu bytes in %.3f s\n", length, s);
  return 0;
}
