#pragma once
// The whole road of an article through the main window: the address typed, the page fetched from
// the loopback server, the pictures counted, the start button pressed and the files on disk.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ImageAddressList.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "forms/Runtime.h"
#include "forms/WideText.h"
#include "tests/support/LoopbackServer.h"
#include "web/RequestLimits.h"

namespace article_flow {

// An article page in the site's shape; `parts` are JSON string bodies, already escaped.
inline std::string ArticlePage(const std::vector<std::string>& parts) {
  std::string record = "{\"id\":7,\"parts\":[";
  for (size_t i = 0; i < parts.size(); ++i) {
    record += (i ? "," : "") + std::string("{\"title\":\"p\",\"content\":\"") + parts[i] + "\"}";
  }
  record += "],\"title\":\"demo\"}";
  return "<html><head></head><body><script>window.articleInfo = " + record +
         ";</script><p>after</p></body></html>";
}

inline Bytes PictureBytes(int n, size_t size) {
  Bytes b(size);
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<unsigned char>((i * 31 + n * 7) & 0xFF);
  b[0] = 0;  // a zero byte early on must survive
  return b;
}

inline Bytes ReadFileBytes(const Text& name) {
  Bytes data;
  HANDLE f = CreateFileW(WideFromText(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return data;
  LARGE_INTEGER size;
  GetFileSizeEx(f, &size);
  data.resize(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!data.empty()) ReadFile(f, data.data(), static_cast<DWORD>(data.size()), &read, nullptr);
  CloseHandle(f);
  return data;
}

inline bool FileExists(const Text& name) {
  return GetFileAttributesW(WideFromText(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// -1 when there is no such file.
inline long long FileSize(const Text& name) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(WideFromText(name).c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

inline size_t PeakWorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return counters.PeakWorkingSetSize;
}

// Whether `seen` is `written` with some values left out but the last one kept: a window that is
// slower than the job shows only the latest of the values written meanwhile.
template <typename T>
bool ShowsLatestOf(const std::vector<T>& seen, const std::vector<T>& written) {
  if (seen.empty() || written.empty() || seen.back() != written.back()) return false;
  size_t at = 0;
  for (const T& value : seen) {
    while (at < written.size() && written[at] != value) ++at;
    if (at++ == written.size()) return false;
  }
  return true;
}

// Records every caption written to the count label and every progress position, in order.
struct Recorder {
  std::vector<Text> captions;
  std::vector<int> positions;

  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
    auto* r = reinterpret_cast<Recorder*>(self);
    if (m == WM_SETTEXT) r->captions.push_back(TextFromWide(reinterpret_cast<const wchar_t*>(lp)));
    if (m == PBM_SETPOS) r->positions.push_back(static_cast<int>(wp));
    return DefSubclassProc(w, m, wp, lp);
  }
};

class ArticleFlowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartUp(); }

  void SetUp() override {
    savedLimits_ = CurrentRequestLimits();
    ASSERT_TRUE(server_.Running());
    form_ = LoadMainWindow(Form::Mode::Modeless);
    ASSERT_NE(form_, nullptr);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // A folder with Chinese characters and a space: the files go through the wide functions.
    folder_ = TextFromWide(temp) + "tessapic " + std::to_string(GetTickCount()) + " 图片";
    CreateDirectoryW(WideFromText(folder_).c_str(), nullptr);
    (*form_)["编辑框2"].SetText(folder_);
    SetWindowSubclass((*form_)["标签3"].Handle(), Recorder::Proc, 1,
                      reinterpret_cast<DWORD_PTR>(&recorder_));
    SetWindowSubclass((*form_)["进度条1"].Handle(), Recorder::Proc, 1,
                      reinterpret_cast<DWORD_PTR>(&recorder_));
  }

  void TearDown() override {
    if (MainWindowForm()) MainWindowForm()->Destroy();
    ProcessPendingEvents();
    MutableRequestLimits() = savedLimits_;
  }

  std::string Article(int n) const {
    return server_.Address("/www.artisite.example/a/ac" + std::to_string(n));
  }
  std::string ServeArticle(int n, const std::vector<std::string>& parts) {
    server_.Serve("/www.artisite.example/a/ac" + std::to_string(n), Answer::Ok(ArticlePage(parts)));
    return Article(n);
  }
  // Serves a picture and gives its tag as an article part holds it; `suffix` follows the address.
  std::string ServePicture(const std::string& path, Answer answer, const std::string& suffix = "") {
    server_.Serve(path, std::move(answer));
    return "<img src=\\\"" + server_.Address(path) + suffix + "\\\">";
  }
  void Type(const std::string& address) { (*form_)["编辑框1"].SetText(address); }
  Text FileName(int n) const { return folder_ + "\\" + std::to_string(n) + ".jpg"; }

  // Presses the start button, recording afresh.
  void Start() {
    recorder_.captions.clear();
    recorder_.positions.clear();
    SendMessageW((*form_)["按钮2"].Handle(), BM_CLICK, 0, 0);
  }

  // Presses the start button and keeps the window alive until the job says it is done.
  bool DownloadAll() {
    Start();
    return WaitForTheEnd();
  }

  // Starts a job over a list given as it is, without an article page.
  void StartWithList(std::vector<Text> list) {
    *ImageAddressList = std::move(list);
    (*form_)["按钮2"].SetDisabled(false);
    server_.ClearRequests();
    Start();
  }

  // The label may still read "下载完毕" from an earlier job: what counts is this job's own end.
  bool WaitForTheEnd(int seconds = 15) {
    for (int i = 0; i < seconds * 200; ++i) {
      ProcessPendingEvents();
      if (!recorder_.captions.empty() && recorder_.captions.back() == "下载完毕") return true;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return false;
  }

  RequestLimits savedLimits_;
  LoopbackServer server_;
  Form* form_ = nullptr;
  Text folder_;
  Recorder recorder_;
};

}  // namespace article_flow
