// The body as text: UTF-8 pages turned into code page 936, large and compressed ones included.
#include "web/WebAccess.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Compress.h"
#include "tests/support/LoopbackServer.h"
#include "tests/web/WebAccessFixture.h"
#include "text/CodePage.h"
#include "web/RequestLimits.h"

namespace {

PROCESS_MEMORY_COUNTERS MemoryCounters() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters;
}

TEST_F(WebAccessTest, Utf8ToGbkText) {
  const struct {
    const char* name;
    std::string utf8;
    Text expected;
  } cases[] = {
      {"ASCII", "plain letters", "plain letters"},
      {"Chinese", reinterpret_cast<const char*>(u8"发现图片"), "发现图片"},
      {"zero byte ends the text", std::string(reinterpret_cast<const char*>(u8"中\0文"), 7), "中"},
      {"unmappable character", reinterpret_cast<const char*>(u8"a\u0E01b"), "a?b"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToGbkText(ToBytes(c.utf8)), c.expected) << c.name;
  // Code page 936 bytes are not UTF-8: they come out as replacement or default characters.
  Text gbk = "图片";
  Text decoded = Utf8ToGbkText(ToBytes(gbk));
  EXPECT_NE(decoded, gbk);
  EXPECT_FALSE(decoded.empty());
}

// A large page is converted in slices; the text is the same as the body converted in one go, with
// characters, cut sequences and stray bytes falling on every side of the slice ends.
TEST_F(WebAccessTest, Utf8ToGbkTextOfALargePage) {
  const std::string unit = std::string(reinterpret_cast<const char*>(u8"图a\u00e9\U0001F600")) + "\xC3" + "\x80" +
                           "\xE4\xB8" + "b" + "\xF0\x9F\x98" + "\xE5";
  std::string page;
  while (page.size() < (size_t{9} << 17)) page += unit;
  std::vector<std::string> bodies;
  // Shifted by every offset within the repeated unit, a slice end meets each of its bytes.
  for (size_t shift = 0; shift < unit.size(); ++shift) bodies.push_back(std::string(shift, 'y') + page);
  std::string strays = page;
  strays.insert(size_t{1} << 20, std::string(100, '\x80'));
  bodies.push_back(strays);
  bodies.push_back(page.substr(0, 1100000) + '\0' + page);
  for (const std::string& body : bodies) {
    const Bytes bytes = ToBytes(body);
    const Text whole = Utf8ToGbk(bytes);
    EXPECT_GT(whole.size(), size_t{1} << 19);
    EXPECT_TRUE(Utf8ToGbkText(bytes) == whole) << body.size();
  }
}

// A page near the inflation limit costs its size once on its way out of the request's thread, not
// twice: in a 32-bit process two such copies would be most of what the process can hold.
TEST_F(WebAccessTest, ALargeInflatedBodyIsHeldOnce) {
  const RequestLimits saved = CurrentRequestLimits();
  constexpr size_t kSize = size_t{64} << 20;
  MutableRequestLimits().inflatedBytes = kSize;
  Answer large;
  large.headerLines = {"Content-Type: text/html", "Content-Encoding: gzip", "Connection: close"};
  large.bodySource = GzipOfZeros(kSize);
  server.Serve("/a/large", large);
  Text address = server.Address("/a/large");
  const size_t before = MemoryCounters().WorkingSetSize;
  const Bytes body = WebAccess(address, {.method = 0});
  const size_t peak = MemoryCounters().PeakWorkingSetSize;
  MutableRequestLimits() = saved;
  EXPECT_EQ(body.size(), kSize);
  EXPECT_EQ(static_cast<size_t>(std::count(body.begin(), body.end(), 0)), kSize);
  EXPECT_LT(peak - before, kSize + kSize / 2);
}

TEST_F(WebAccessTest, TextOfCompressedUtf8Page) {
  const std::string page = reinterpret_cast<const char*>(u8"<script>window.articleInfo = {\"title\":\"文章\"};</script>");
  server.Serve("/a/ac7", Answer::Ok(Compress(page, Wrapping::Gzip), "text/html").With("Content-Encoding: gzip"));
  Text address = server.Address("/a/ac7");
  EXPECT_EQ(WebAccessText(address, {.method = 0}),
            "<script>window.articleInfo = {\"title\":\"文章\"};</script>");
}

}  // namespace
