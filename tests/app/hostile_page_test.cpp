// The main window against article servers that stall, trickle, never end, bomb or redirect without
// end: the count ends at 0 within the time limits, and the window answers and repaints all along.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/ImageAddressList.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "forms/Runtime.h"
#include "forms/WideText.h"
#include "tests/support/HostileAnswers.h"
#include "tests/support/LoopbackServer.h"
#include "web/RequestLimits.h"

namespace {

constexpr DWORD kPatienceMs = 2000;  // far beyond what a window that answers ever takes

// From another thread, over and over until stopped: asks the window for an answer and for a
// repaint, and counts the times it got neither within kPatienceMs.
class WindowProbe {
public:
  explicit WindowProbe(HWND window) : window_(window), thread_([this] { Run(); }) {}
  ~WindowProbe() { Stop(); }

  // Keeps the calling window thread answering while the probe finishes its last round.
  void Stop() {
    stop_ = true;
    while (!finished_) {
      ProcessPendingEvents();
      Sleep(5);
    }
    if (thread_.joinable()) thread_.join();
  }
  int Probes() const { return probes_; }
  int Unanswered() const { return unanswered_; }
  int RepaintsMissed() const { return repaintsMissed_; }

private:
  void Run() {
    while (!stop_) {
      DWORD_PTR result = 0;
      if (!SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, &result)) ++unanswered_;
      RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE);
      const ULONGLONG asked = GetTickCount64();
      while (GetUpdateRect(window_, nullptr, FALSE) && GetTickCount64() - asked < kPatienceMs) Sleep(10);
      if (GetUpdateRect(window_, nullptr, FALSE)) ++repaintsMissed_;
      ++probes_;
      Sleep(50);
    }
    finished_ = true;
  }

  HWND window_;
  std::atomic<bool> stop_{false}, finished_{false};
  std::atomic<int> probes_{0}, unanswered_{0}, repaintsMissed_{0};
  std::thread thread_;
};

// Records every caption written to the count label.
LRESULT CALLBACK RecordCaptions(HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR list) {
  if (m == WM_SETTEXT) reinterpret_cast<std::vector<Text>*>(list)->push_back(TextFromWide(reinterpret_cast<const wchar_t*>(lp)));
  return DefSubclassProc(w, m, wp, lp);
}

class HostilePageTest : public testing::Test {
protected:
  static void SetUpTestSuite() { StartUp(); }

  void SetUp() override {
    ASSERT_TRUE(server_.Running());
    saved_ = CurrentRequestLimits();
    ShortenRequestLimits();
    form_ = LoadMainWindow(Form::Mode::Modeless);
    ASSERT_NE(form_, nullptr);
    SetWindowSubclass((*form_)["标签3"].Handle(), RecordCaptions, 1, reinterpret_cast<DWORD_PTR>(&captions_));
  }

  void TearDown() override {
    if (MainWindowForm()) MainWindowForm()->Destroy();
    ProcessPendingEvents();
    MutableRequestLimits() = saved_;
  }

  std::string Path(int n) const { return "/www.artisite.example/a/ac" + std::to_string(n); }
  std::string ArticleWith(int pictures) const {
    std::string content;
    for (int i = 0; i < pictures; ++i) content += "<img src=\\\"p" + std::to_string(i) + ".jpg\\\">";
    return "<script>window.articleInfo = {\"parts\":[{\"content\":\"" + content + "\"}]};</script>";
  }

  LoopbackServer server_;
  RequestLimits saved_;
  Form* form_ = nullptr;
  std::vector<Text> captions_;
};

TEST_F(HostilePageTest, CountEndsAtZeroInTimeAndTheWindowAnswersMeanwhile) {
  const Hostile kinds[] = {Hostile::NeverAnswers, Hostile::HeadersThenSilence, Hostile::Trickle,
                           Hostile::EndlessBody,  Hostile::GzipBomb,           Hostile::RedirectLoop,
                           Hostile::RedirectChain50};
  int n = 0;
  for (Hostile kind : kinds) {
    SCOPED_TRACE(NameOf(kind));
    ServeHostile(server_, Path(++n), kind);
    ImageAddressList->assign(3, "left from before");
    WindowProbe probe(form_->Handle());
    const ULONGLONG start = GetTickCount64();
    (*form_)["编辑框1"].SetText(server_.Address(Path(n)));
    const ULONGLONG took = GetTickCount64() - start;
    probe.Stop();
    EXPECT_EQ((*form_)["标签3"].GetText(), "发现图片0");
    EXPECT_TRUE(ImageAddressList->empty());
    EXPECT_LT(took, CurrentRequestLimits().overallMs + 5000u);
    EXPECT_EQ(probe.Unanswered(), 0) << "of " << probe.Probes();
    EXPECT_EQ(probe.RepaintsMissed(), 0) << "of " << probe.Probes();
  }
}

// Twenty redirections before the article page are still followed to its pictures.
TEST_F(HostilePageTest, TwentyRedirectionsStillReachTheArticle) {
  ServeRedirectChain(server_, Path(1), 20, Answer::Ok(ArticleWith(4)));
  (*form_)["编辑框1"].SetText(server_.Address(Path(1)));
  EXPECT_EQ((*form_)["标签3"].GetText(), "发现图片4");
  EXPECT_EQ(server_.RequestCount(), 21u);
}

// Typed input waits until the page is in; a text set from another thread meanwhile is taken up after
// the running extraction has shown its count, never on top of it.
TEST_F(HostilePageTest, ChangesDuringAFetchWaitForIt) {
  Answer slow = Answer::Ok(ArticleWith(2));
  slow.delayMs = 600;  // within the receive limit
  server_.Serve(Path(1), slow);
  server_.Serve(Path(2), Answer::Ok(ArticleWith(3)));
  HWND edit = (*form_)["编辑框1"].Handle();
  const std::wstring second = WideFromText(server_.Address(Path(2)));
  std::thread other([&] {
    Sleep(200);
    PostMessageW(edit, WM_CHAR, L'9', 0);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(second.c_str()), SMTO_NORMAL, kPatienceMs, &result);
  });
  (*form_)["编辑框1"].SetText(server_.Address(Path(1)));
  other.join();

  EXPECT_EQ((*form_)["编辑框1"].GetText(), server_.Address(Path(2)));  // the typed 9 still waits
  ASSERT_EQ(server_.RequestCount(), 2u);
  EXPECT_EQ(server_.Requests()[0].path, Path(1));
  EXPECT_EQ(server_.Requests()[1].path, Path(2));
  const std::vector<Text> counts(std::find(captions_.begin(), captions_.end(), "发现图片2"), captions_.end());
  EXPECT_EQ(counts, (std::vector<Text>{"发现图片2", "发现图片3"}));
  EXPECT_EQ(ImageAddressList->size(), 3u);
}

}  // namespace
