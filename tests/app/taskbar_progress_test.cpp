// The main window's taskbar button follows the download's progress bar, seen through the
// runtime's taskbar seam (Wine draws no taskbar).
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "forms/Runtime.h"
#include "forms/TaskbarProgress.h"
#include "forms/WideText.h"
#include "tests/support/LoopbackServer.h"

namespace {

struct TaskbarCall {
  HWND window;
  TaskbarState state;
  int done, total;
  bool operator==(const TaskbarCall& o) const {
    return window == o.window && state == o.state && done == o.done && total == o.total;
  }
};
std::vector<TaskbarCall> calls;

void Record(HWND window, TaskbarState state, int done, int total) {
  calls.push_back({window, state, done, total});
}

class TaskbarProgressTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartUp(); }

  void SetUp() override {
    ASSERT_TRUE(server_.Running());
    SetTaskbarProgress = Record;
    calls.clear();
    form_ = LoadMainWindow(Form::Mode::Modeless);
    ASSERT_NE(form_, nullptr);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    (*form_)["编辑框2"].SetText(TextFromWide(temp) + "tessapic taskbar " + std::to_string(GetTickCount()));
    CreateDirectoryW(WideFromText((*form_)["编辑框2"].GetText()).c_str(), nullptr);
  }

  void TearDown() override {
    if (MainWindowForm()) MainWindowForm()->Destroy();
    ProcessPendingEvents();
  }

  // Types the address of an article of `pictures` pictures, presses start, waits for the end.
  bool Download(int article, int pictures) {
    std::string html;
    for (int i = 1; i <= pictures; ++i) {
      const std::string path = "/t/" + std::to_string(article) + "-" + std::to_string(i) + ".jpg";
      server_.Serve(path, Answer::Ok(std::string(100, 'x'), "image/jpeg"));
      html += "<img src=\\\"" + server_.Address(path) + "\\\">";
    }
    const std::string page = "/www.artisite.example/a/ac" + std::to_string(article);
    server_.Serve(page, Answer::Ok("<script>window.articleInfo = {\"parts\":[{\"content\":\"" + html +
                                   "\"}]};</script>"));
    (*form_)["编辑框1"].SetText(server_.Address(page));
    (*form_)["标签3"].SetText("");
    SendMessageW((*form_)["按钮2"].Handle(), BM_CLICK, 0, 0);
    for (int i = 0; i < 3000; ++i) {
      ProcessPendingEvents();
      if ((*form_)["标签3"].GetText() == "下载完毕") return true;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return false;
  }

  LoopbackServer server_;
  Form* form_ = nullptr;
};

TEST_F(TaskbarProgressTest, FillsWithTheProgressBarAndClearsWhenTheJobEnds) {
  // The design-time position of the bar is no job: nothing shows at creation.
  EXPECT_TRUE(calls.empty());
  ASSERT_TRUE(Download(801, 3));
  const HWND w = form_->Handle();
  // A window slower than the job shows only the latest position it was given, so the button may
  // skip a step, but it fills in order and always ends cleared.
  const std::vector<TaskbarCall> steps{{w, TaskbarState::Normal, 33, 100}, {w, TaskbarState::Normal, 66, 100}};
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), (TaskbarCall{w, TaskbarState::None, 0, 0}));
  const std::vector<TaskbarCall> filled(calls.begin(), calls.end() - 1);
  EXPECT_TRUE(std::includes(steps.begin(), steps.end(), filled.begin(), filled.end(),
                            [](const TaskbarCall& a, const TaskbarCall& b) { return a.done < b.done; }))
      << "the button fills by the bar's positions, in order";
  for (const TaskbarCall& call : filled) EXPECT_TRUE(call.window == w && call.state == TaskbarState::Normal && call.total == 100);
  // The bar itself still shows the job as before.
  EXPECT_EQ((*form_)["进度条1"].GetPosition(), 100);
}

TEST_F(TaskbarProgressTest, AJobWithoutPicturesLeavesTheButtonAlone) {
  ASSERT_TRUE(Download(802, 0));
  EXPECT_TRUE(calls.empty());
}

}  // namespace
