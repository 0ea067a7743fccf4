// Not a test: opens the main window, pastes an article address, starts the download and stays a
// few seconds after the job's end, while a script photographs the display.
//   download_shot ARTICLE_ADDRESS FOLDER DONE_MARKER [COUNTED_MARKER GO_MARKER]
// DONE_MARKER is a file written once the count label reads the job's end text. With the last two,
// the start button waits for the script: once the count label shows what the pasted address found,
// its text is written to COUNTED_MARKER, and the button is pressed when GO_MARKER exists.
#include <windows.h>

#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "forms/Runtime.h"

namespace {
Text folder, doneMarker, countedMarker, goMarker;
bool counted = false;

void WriteMarker(const Text& path, const Text& content) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, content.c_str(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
}

void CALLBACK Close(HWND window, UINT, UINT_PTR, DWORD) { DestroyWindow(window); }

void CALLBACK WatchForTheEnd(HWND, UINT, UINT_PTR id, DWORD) {
  Form* form = MainWindowForm();
  if (!form || (*form)["标签3"].GetText() != "下载完毕") return;
  KillTimer(nullptr, id);
  WriteMarker(doneMarker, "");
  SetTimer(form->Handle(), 1, 4000, Close);
}

void PressStart(Form& form) {
  SendMessageW(form["按钮2"].Handle(), BM_CLICK, 0, 0);
  SetTimer(nullptr, 0, 50, WatchForTheEnd);
}

// Reports the count once, then presses the start button when the script says so.
void CALLBACK WaitForTheGo(HWND, UINT, UINT_PTR id, DWORD) {
  Form* form = MainWindowForm();
  if (!form) return;
  if (!counted) {
    const Text count = (*form)["标签3"].GetText();
    if (count.rfind("发现图片", 0) != 0) return;
    WriteMarker(countedMarker, count);
    counted = true;
  }
  if (GetFileAttributesA(goMarker.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  KillTimer(nullptr, id);
  PressStart(*form);
}

void CALLBACK Start(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  Form* form = MainWindowForm();
  if (!form) return;
  (*form)["编辑框1"].SetText(__argv[1]);
  (*form)["编辑框2"].SetText(folder);
  if (goMarker.empty())
    PressStart(*form);
  else
    SetTimer(nullptr, 0, 50, WaitForTheGo);
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc != 4 && __argc != 6) return 2;
  folder = __argv[2];
  doneMarker = __argv[3];
  if (__argc == 6) {
    countedMarker = __argv[4];
    goMarker = __argv[5];
  }
  StartUp();
  if (!LoadMainWindow(Form::Mode::FirstWindow)) return 1;
  SetTimer(nullptr, 0, 1500, Start);
  return RunMessageLoop();
}
