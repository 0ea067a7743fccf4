// The job under strain: huge, stalled and endlessly redirected pictures, a window closed during
// a job or too busy to keep up with it.
#include <windows.h>
#include <wininet.h>

#include "tests/app/article_flow_fixture.h"

namespace article_flow {
namespace {

TEST_F(ArticleFlowTest, AHugePictureIsWrittenAsItArrivesInBoundedMemory) {
  constexpr size_t kPiece = size_t{1} << 20, kPieces = 300;
  Answer huge;
  huge.headerLines = {"Content-Type: image/jpeg",
                      "Content-Length: " + std::to_string(kPiece * kPieces)};
  huge.bodySource = [](size_t index, std::string& piece) {
    if (index == kPieces) return false;
    piece.assign(kPiece, static_cast<char>('a' + index % 26));
    return true;
  };
  Type(ServeArticle(901, {ServePicture("/huge.jpg", huge)}));
  const size_t peakBefore = PeakWorkingSet();
  ASSERT_TRUE(DownloadAll() || WaitForTheEnd(120));
  const size_t peakAfter = PeakWorkingSet();

  ASSERT_EQ(FileSize(FileName(1)), static_cast<long long>(kPiece * kPieces));
  HANDLE f = CreateFileW(WideFromText(FileName(1)).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  for (size_t index : {size_t{0}, size_t{1}, size_t{150}, kPieces - 1}) {
    // The last byte of one piece and the first of the next.
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(index * kPiece + (index ? -1 : 0));
    SetFilePointerEx(f, at, nullptr, FILE_BEGIN);
    char bytes[2] = {};
    DWORD read = 0;
    ReadFile(f, bytes, 2, &read, nullptr);
    EXPECT_EQ(bytes[1], static_cast<char>('a' + index % 26)) << index;
    if (index) {
      EXPECT_EQ(bytes[0], static_cast<char>('a' + (index - 1) % 26)) << index;
    }
  }
  CloseHandle(f);
  // A picture held whole would take its 300 MB at least once.
  EXPECT_LT(peakAfter - peakBefore, size_t{64} << 20);
  // Nothing of it went to the internet cache either.
  DWORD size = 0;
  EXPECT_FALSE(GetUrlCacheEntryInfoA(server_.Address("/huge.jpg").c_str(), nullptr, &size));
}

TEST_F(ArticleFlowTest, StalledAndTricklingPicturesEndAsEmptyFilesWithinTheLimits) {
  RequestLimits& limits = MutableRequestLimits();
  limits.connectMs = limits.sendMs = limits.receiveMs = 400;
  limits.pictureMs = 1500;
  Answer silent = Answer::Ok(PictureBytes(1, 100), "image/jpeg");
  silent.delayMs = 6000;  // accepts the request and says nothing for longer than the limits
  Answer headersThenSilence;
  headersThenSilence.headerLines = {"Content-Length: 100"};
  headersThenSilence.pieceDelayMs = 6000;
  headersThenSilence.bodySource = [](size_t index, std::string& piece) {
    piece = index == 0 ? std::string() : std::string(100, 'x');
    return index < 2;
  };
  Answer trickle = Answer::Ok(std::string(100, 'x'), "image/jpeg");
  trickle.pieceSize = 1;  // a byte every 100 ms: never silent for long, but ten seconds in all
  trickle.pieceDelayMs = 100;
  Type(ServeArticle(902, {ServePicture("/silent.jpg", silent) +
                          ServePicture("/headers.jpg", headersThenSilence) +
                          ServePicture("/trickle.jpg", trickle) +
                          ServePicture("/fine.jpg", Answer::Ok(PictureBytes(4, 1000), "image/jpeg"))}));
  ASSERT_EQ(ImageAddressList->size(), 4u);
  ASSERT_TRUE(DownloadAll());
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(FileSize(FileName(i)), 0) << i;
  EXPECT_EQ(ReadFileBytes(FileName(4)), PictureBytes(4, 1000));
  EXPECT_EQ(recorder_.positions.back(), 100);
}

TEST_F(ArticleFlowTest, RedirectsAreFollowedTwentyTimesAtMost) {
  // A chain of k redirects under /chainK/, relative and absolute, of every redirect status.
  const int statuses[] = {301, 302, 303, 307, 308};
  auto chain = [&](int k) {
    const std::string base = "/chain" + std::to_string(k) + "/";
    for (int i = 0; i < k; ++i) {
      const std::string next = std::to_string(i + 1);
      server_.Serve(base + std::to_string(i),
                    Answer::Redirect(statuses[i % 5], i % 2 ? next : server_.Address(base + next)));
    }
    server_.Serve(base + std::to_string(k), Answer::Ok(PictureBytes(k, 500), "image/jpeg"));
    return "<img src=\\\"" + server_.Address(base + "0") + "\\\">";
  };
  Type(ServeArticle(903, {ServePicture("/loop.jpg", Answer::Redirect(302, "/loop.jpg")) + chain(20) +
                          chain(21)}));
  ASSERT_EQ(ImageAddressList->size(), 3u);
  server_.ClearRequests();
  ASSERT_TRUE(DownloadAll());
  EXPECT_EQ(FileSize(FileName(1)), 0);
  EXPECT_EQ(ReadFileBytes(FileName(2)), PictureBytes(20, 500));
  EXPECT_EQ(FileSize(FileName(3)), 0);
  // The first request and twenty redirects of each; the 21st redirect is not followed.
  EXPECT_EQ(server_.RequestCount(), 21u + 21u + 21u);
}

TEST_F(ArticleFlowTest, ClosingTheWindowDuringAJobStopsItAndCutsThePictureInProgress) {
  constexpr int kCount = 30;
  Answer slow = Answer::Ok(PictureBytes(2, 4000), "image/jpeg");
  slow.pieceSize = 100;  // about a second in all
  slow.pieceDelayMs = 25;
  std::string html = ServePicture("/close/1.jpg", Answer::Ok(PictureBytes(1, 3000), "image/jpeg")) +
                     ServePicture("/close/2.jpg", slow);
  for (int i = 3; i <= kCount; ++i) {
    html += ServePicture("/close/" + std::to_string(i) + ".jpg", Answer::Ok(PictureBytes(i, 100)));
  }
  Type(ServeArticle(904, {html}));
  ASSERT_EQ(ImageAddressList->size(), static_cast<size_t>(kCount));
  // The root of the current drive and of C:, where the names of a job without its folder end up.
  wchar_t current[MAX_PATH] = {};
  GetFullPathNameW(L"\\", MAX_PATH, current, nullptr);
  const Text roots[] = {TextFromWide(current), "C:\\"};
  for (const Text& root : roots) {
    for (int i = 1; i <= kCount; ++i) ASSERT_FALSE(FileExists(root + std::to_string(i) + ".jpg"));
  }
  server_.ClearRequests();
  Start();
  for (int i = 0; i < 1000 && !(server_.RequestCount() >= 2 && FileSize(FileName(2)) > 0); ++i) {
    ProcessPendingEvents();
    Sleep(5);
  }
  ASSERT_GT(FileSize(FileName(2)), 0);
  SendMessageW(form_->Handle(), WM_CLOSE, 0, 0);
  ASSERT_EQ(MainWindowForm(), nullptr);
  EXPECT_EQ(FileSize(FileName(2)), 0);  // cut back at once, not left half written
  // Long enough for a job that went on to fetch the rest.
  Sleep(2000);
  EXPECT_EQ(server_.RequestCount(), 2u);
  EXPECT_EQ(ReadFileBytes(FileName(1)), PictureBytes(1, 3000));
  EXPECT_EQ(FileSize(FileName(2)), 0);
  EXPECT_FALSE(FileExists(FileName(3)));
  for (const Text& root : roots) {
    for (int i = 1; i <= kCount; ++i) {
      const Text stray = root + std::to_string(i) + ".jpg";
      EXPECT_FALSE(FileExists(stray)) << stray;
      DeleteFileW(WideFromText(stray).c_str());
    }
  }
}

TEST_F(ArticleFlowTest, ABlockedWindowGetsTheJobsLatestStateAndNoBacklog) {
  constexpr size_t kCount = 3000;
  server_.Serve("/tiny.jpg", Answer::Ok(PictureBytes(1, 10), "image/jpeg"));
  StartWithList(std::vector<Text>(kCount, server_.Address("/tiny.jpg")));
  // The window's thread handles nothing until every picture has been asked for.
  for (int i = 0; i < 6000 && server_.RequestCount() < kCount; ++i) Sleep(10);
  ASSERT_EQ(server_.RequestCount(), kCount);
  Sleep(300);  // the last write and the end texts
  ASSERT_TRUE(WaitForTheEnd());
  // One update per control was waiting, holding the job's last values.
  EXPECT_EQ(recorder_.captions, std::vector<Text>{"下载完毕"});
  EXPECT_EQ(recorder_.positions, std::vector<int>{100});
  EXPECT_EQ((*form_)["高级选择夹1"].GetCurrentPage(), 0);
  EXPECT_EQ(ReadFileBytes(FileName(static_cast<int>(kCount))), PictureBytes(1, 10));
}

TEST_F(ArticleFlowTest, TheProgressOfPass29Of100Is28OnTheJobsThread) {
  server_.Serve("/p.jpg", Answer::Ok(PictureBytes(1, 10), "image/jpeg"));
  Answer held = Answer::Ok(PictureBytes(2, 10), "image/jpeg");
  held.delayMs = 1000;
  server_.Serve("/held.jpg", held);
  std::vector<Text> list(100, server_.Address("/p.jpg"));
  list[29] = server_.Address("/held.jpg");  // pass 30 waits, so pass 29's position can be read
  StartWithList(list);
  for (int i = 0; i < 2000 && server_.RequestCount() < 30; ++i) {
    ProcessPendingEvents();
    Sleep(5);
  }
  ASSERT_EQ(server_.RequestCount(), 30u);
  ProcessPendingEvents();
  EXPECT_EQ((*form_)["进度条1"].GetPosition(), 28);
  EXPECT_EQ((*form_)["标签3"].GetText(), "下载开始30/100");
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ((*form_)["进度条1"].GetPosition(), 100);
}

}  // namespace
}  // namespace article_flow
