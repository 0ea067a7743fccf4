// The start button's job: every picture of the list as a numbered file, the failed ones empty.
#include <algorithm>

#include "tests/app/article_flow_fixture.h"

namespace article_flow {
namespace {

TEST_F(ArticleFlowTest, DownloadsEveryPictureAsANumberedFile) {
  std::string html;
  for (int i = 1; i <= 3; ++i) {
    // The last address carries a fragment, which is not sent.
    html += ServePicture("/p/" + std::to_string(i) + ".jpg",
                         Answer::Ok(PictureBytes(i, 70000 + static_cast<size_t>(i)), "image/jpeg"),
                         i == 3 ? "#top" : "");
  }
  Type(ServeArticle(301, {html}));
  ASSERT_EQ((*form_)["标签3"].GetText(), "发现图片3");
  ASSERT_TRUE(DownloadAll());

  EXPECT_TRUE(ShowsLatestOf(recorder_.captions, std::vector<Text>{"下载开始1/3", "下载开始2/3",
                                                                  "下载开始3/3", "下载完毕"}));
  EXPECT_TRUE(ShowsLatestOf(recorder_.positions, std::vector<int>{33, 66, 100}));
  EXPECT_EQ((*form_)["高级选择夹1"].GetCurrentPage(), 0);
  EXPECT_EQ((*form_)["进度条1"].GetPosition(), 100);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(ReadFileBytes(FileName(i)), PictureBytes(i, 70000 + static_cast<size_t>(i))) << i;
  }
  // The picture requests are plain HTTP/1.0 GETs with their own agent and no cookies.
  const RecordedRequest last = server_.LastRequest();
  EXPECT_EQ(last.requestLine, "GET /p/3.jpg HTTP/1.0");
  EXPECT_EQ(last.Header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
  EXPECT_EQ(last.Header("Accept"), "*/*");
  EXPECT_FALSE(last.HasHeader("Cookie"));
  EXPECT_FALSE(last.HasHeader("Referer"));

  // Again over existing files: overwritten without a question.
  server_.Serve("/p/1.jpg", Answer::Ok(PictureBytes(9, 10), "image/jpeg"));
  ASSERT_TRUE(DownloadAll());
  EXPECT_EQ(ReadFileBytes(FileName(1)), PictureBytes(9, 10));
}

TEST_F(ArticleFlowTest, FailedPicturesKeepTheirNumbersAndTheJobGoesOn) {
  Type(ServeArticle(401, {"<img src=\\\"no-scheme/x.jpg\\\">" +
                          ServePicture("/p/missing.jpg", Answer::Status(404, "Not Found", "<h1>gone</h1>")) +
                          ServePicture("/p/ok.jpg", Answer::Ok(PictureBytes(1, 5000), "image/jpeg")) +
                          "<img src=\\\"http://127.0.0.1:1/closed.jpg\\\">"}));
  ASSERT_EQ(ImageAddressList->size(), 4u);
  ASSERT_TRUE(DownloadAll());
  EXPECT_TRUE(FileExists(FileName(1)));
  EXPECT_TRUE(ReadFileBytes(FileName(1)).empty());  // no scheme: an empty file
  const Bytes errorPage = ReadFileBytes(FileName(2));
  EXPECT_EQ(std::string(errorPage.begin(), errorPage.end()), "<h1>gone</h1>");
  EXPECT_EQ(ReadFileBytes(FileName(3)), PictureBytes(1, 5000));
  EXPECT_TRUE(FileExists(FileName(4)));
  EXPECT_TRUE(ReadFileBytes(FileName(4)).empty());
  EXPECT_TRUE(ShowsLatestOf(recorder_.positions, std::vector<int>{25, 50, 75, 100}));

  // A folder that does not exist: nothing written, no message, the job still ends, and the
  // pictures are still asked for as before.
  (*form_)["编辑框2"].SetText(folder_ + "\\missing\\deeper");
  server_.ClearRequests();
  ASSERT_TRUE(DownloadAll());
  EXPECT_FALSE(FileExists(folder_ + "\\missing\\deeper\\1.jpg"));
  EXPECT_EQ(server_.RequestCount(), 2u);
  EXPECT_EQ(recorder_.captions.back(), "下载完毕");
}

TEST_F(ArticleFlowTest, AnEmptyListEndsAtOnceAndLeavesTheProgressBar) {
  Type(ServeArticle(501, {"<p>nothing</p>"}));
  ASSERT_TRUE(ImageAddressList->empty());
  const int before = (*form_)["进度条1"].GetPosition();
  ASSERT_TRUE(DownloadAll());
  EXPECT_EQ(recorder_.captions, (std::vector<Text>{"下载完毕"}));
  EXPECT_TRUE(recorder_.positions.empty());
  EXPECT_EQ((*form_)["进度条1"].GetPosition(), before);
  EXPECT_EQ((*form_)["高级选择夹1"].GetCurrentPage(), 0);
  EXPECT_FALSE(FileExists(FileName(1)));
}

TEST_F(ArticleFlowTest, AJobKeepsTheListItStartedWith) {
  std::string html;
  for (int i = 1; i <= 3; ++i) {
    Answer slow = Answer::Ok(PictureBytes(i, 3000), "image/jpeg");
    slow.delayMs = 150;
    html += ServePicture("/slow/" + std::to_string(i) + ".jpg", slow);
  }
  Type(ServeArticle(601, {html}));
  ASSERT_EQ(ImageAddressList->size(), 3u);
  Start();
  // While the job runs, another article with a single picture replaces the list.
  Type(ServeArticle(602, {"<img src=\\\"http://127.0.0.1:1/other.jpg\\\">"}));
  ASSERT_EQ(ImageAddressList->size(), 1u);
  ASSERT_TRUE(WaitForTheEnd());
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(ReadFileBytes(FileName(i)), PictureBytes(i, 3000)) << i;
  EXPECT_NE(std::find(recorder_.captions.begin(), recorder_.captions.end(), "下载开始3/3"),
            recorder_.captions.end());
}

TEST_F(ArticleFlowTest, AJobNeverWaitsForABusyWindow) {
  std::string html;
  for (int i = 1; i <= 3; ++i) {
    html += ServePicture("/busy/" + std::to_string(i) + ".jpg", Answer::Ok(PictureBytes(i, 2000), "image/jpeg"));
  }
  Type(ServeArticle(701, {html}));
  server_.ClearRequests();
  Start();
  // The window's thread handles no message now; the job still fetches every picture.
  for (int i = 0; i < 1000 && server_.RequestCount() < 3; ++i) Sleep(10);
  EXPECT_EQ(server_.RequestCount(), 3u);
  ASSERT_TRUE(WaitForTheEnd());
  // Only the latest value of each control was waiting for the window.
  EXPECT_EQ(recorder_.captions.back(), "下载完毕");
  EXPECT_EQ(recorder_.positions.back(), 100);
  EXPECT_EQ((*form_)["高级选择夹1"].GetCurrentPage(), 0);
}

TEST_F(ArticleFlowTest, AFolderChangedDuringAJobTakesTheLaterPictures) {
  std::string html;
  for (int i = 1; i <= 3; ++i) {
    Answer answer = Answer::Ok(PictureBytes(i, 2000), "image/jpeg");
    if (i == 2) answer.delayMs = 300;
    html += ServePicture("/move/" + std::to_string(i) + ".jpg", answer);
  }
  Type(ServeArticle(801, {html}));
  server_.ClearRequests();
  Start();
  // Once the second picture is asked for, its file name is made; the third goes elsewhere.
  for (int i = 0; i < 1000 && server_.RequestCount() < 2; ++i) {
    ProcessPendingEvents();
    Sleep(5);
  }
  ASSERT_EQ(server_.RequestCount(), 2u);
  const Text moved = folder_ + "\\later";
  CreateDirectoryW(WideFromText(moved).c_str(), nullptr);
  (*form_)["编辑框2"].SetText(moved);
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(ReadFileBytes(FileName(2)), PictureBytes(2, 2000));
  EXPECT_FALSE(FileExists(FileName(3)));
  EXPECT_EQ(ReadFileBytes(moved + "\\3.jpg"), PictureBytes(3, 2000));
}

}  // namespace
}  // namespace article_flow
