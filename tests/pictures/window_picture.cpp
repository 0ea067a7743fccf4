// Not a test on its own: shows one window as a user first sees it, for check-pictures to photograph.
//   window_picture main | about | prompt      (prompt: the prompt over the about window)
// Stays until it is ended, or for a minute at most so that a broken run leaves nothing behind.
#include <windows.h>

#include <cstring>

#include "app/AboutWindow.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "forms/Runtime.h"

namespace {
void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) { ExitProcess(3); }
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
  // The pointer away from every window, so no control shows itself hovered.
  SetCursorPos(0, 0);
  // A white backdrop: the grey shadow hardly shows on the compositor's grey root.
  CreateWindowExW(WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0,
                  GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                  nullptr, nullptr);
  StartUp();
  SetTimer(nullptr, 0, 60000, GiveUp);
  if (std::strcmp(arguments, "main") == 0) {
    if (!LoadMainWindow(Form::Mode::FirstWindow)) return 1;
  } else {
    Form* about = LoadAboutWindow(Form::Mode::FirstWindow);
    if (!about) return 1;
    // The update button only says that updating is off, in the prompt.
    if (std::strcmp(arguments, "prompt") == 0) PostMessageW((*about)["按钮1"].Handle(), BM_CLICK, 0, 0);
  }
  return RunMessageLoop();
}
