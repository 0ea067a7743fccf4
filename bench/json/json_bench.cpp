// Reads generated article records of 100 KB, 1 MB and 10 MB the way the picture extraction does
// (Parse, GetValue("parts[0].content"), DecodeString) and times a reference DOM parse of the same
// bytes in the same run. Prints MB/s, the ratio to the reference and the 10 MB / 1 MB time ratio,
// which must stay at or below 12 for the reader to count as linear.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "json/JsonDocument.h"

namespace {

using Clock = std::chrono::steady_clock;

// One record: a long HTML body with escaped quotes, slashes, line breaks and \u escapes in its
// first part, then many small members, until the record is `size` bytes long.
Text ArticleRecord(size_t size) {
  Text html;
  const size_t htmlSize = size * 6 / 10;
  for (int n = 0; html.size() < htmlSize; ++n) {
    html += "<p>\\u6587\\u7ae0 paragraph " + std::to_string(n) +
            " with <b>bold<\\/b> text and an image:<\\/p>\\n"
            "<p><img src=\\\"https:\\/\\/pic.example.test\\/i" + std::to_string(n) +
            ".jpg\\\" alt=\\\"\\\"><\\/p>\\r\\n";
  }
  Text record = "{\"articleId\":123456,\"title\":\"T\\u6807\\u9898\",\"isOriginal\":true,"
                "\"parts\":[{\"title\":\"p1\",\"content\":\"" + html + "\"}],\"comments\":[";
  for (int n = 0; record.size() + 2 < size; ++n) {
    if (n > 0) record += ",";
    record += "{\"id\":" + std::to_string(n) + ",\"user\":\"u" + std::to_string(n % 977) +
              "\",\"likes\":" + std::to_string(n % 31) +
              ",\"top\":false,\"reply\":null,\"t\":\"ok\"}";
  }
  record += "]}";
  return record;
}

template <class F>
double Seconds(F&& run) {
  const Clock::time_point t0 = Clock::now();
  run();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main() {
  const std::vector<size_t> sizes = {size_t{100} << 10, size_t{1} << 20, size_t{10} << 20};
  std::vector<Text> records;
  for (size_t size : sizes) records.push_back(ArticleRecord(size));

  // Rounds over all sizes, each size once per round with both readers in turn, so that every
  // figure sees the same machine conditions; the medians count.
  std::vector<std::vector<double>> oursRuns(sizes.size()), referenceRuns(sizes.size());
  size_t sink = 0;
  const Clock::time_point start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  for (int round = 0; round < 9 || (round < 99 && elapsed() < 15.0); ++round) {
    for (size_t k = 0; k < sizes.size(); ++k) {
      const Text& record = records[k];
      oursRuns[k].push_back(Seconds([&] {
        JsonDocument doc;
        doc.Parse(record);
        sink += doc.DecodeString(doc.GetValue("parts[0].content")).size();
      }));
      referenceRuns[k].push_back(Seconds([&] {
        rapidjson::Document dom;
        dom.Parse(record.data(), record.size());
        sink += dom.HasParseError() ? 0 : dom.MemberCount();
      }));
    }
  }
  std::vector<double> ours, reference;
  for (size_t k = 0; k < sizes.size(); ++k) {
    ours.push_back(Median(oursRuns[k]));
    reference.push_back(Median(referenceRuns[k]));
  }

  std::printf("medians of %zu alternating rounds\n", oursRuns[0].size());
  std::printf("%-8s %10s %10s %10s %10s %8s\n", "record", "ours ms", "ours MB/s", "ref ms",
              "ref MB/s", "ours/ref");
  for (size_t k = 0; k < sizes.size(); ++k) {
    const double megabytes = static_cast<double>(records[k].size()) / (1024.0 * 1024.0);
    const Text name = sizes[k] >= 1024 * 1024 ? std::to_string(sizes[k] >> 20) + "MB"
                                               : std::to_string(sizes[k] >> 10) + "KB";
    std::printf("%-8s %10.2f %10.1f %10.2f %10.1f %8.2f\n", name.c_str(), ours[k] * 1e3,
                megabytes / ours[k], reference[k] * 1e3, megabytes / reference[k],
                ours[k] / reference[k]);
  }
  std::printf("10MB / 1MB time: ours %.2f, reference %.2f (linear would be 10; the bar is 12)\n",
              ours[2] / ours[1], reference[2] / reference[1]);
  // A check that the work was done, so that no optimiser drops it.
  std::printf("decoded bytes seen: %zu\n", sink);
  return 0;
}
