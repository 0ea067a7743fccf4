/*
 * Runs the window thread's message loops and starts detached threads that own their routine. It
 * also disables, and later re-enables, the thread's other windows around a modal one. A loop given
 * a window nests inside the outer loop and posts the quit it swallows again, so the outer loop
 * ends too.
 */
#include "forms/Runtime.h"

#include <memory>
#include <new>

#include "forms/Form.h"
#include "win/Scoped.h"

int RunMessageLoop(HWND until) {
  MSG msg{};
  while (!until || IsWindow(until)) {
    // GetMessageW returns 0 on WM_QUIT and -1 on failure, and either one ends the loop.
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
      if (until) PostQuitMessage(static_cast<int>(msg.wParam));
      return static_cast<int>(msg.wParam);
    }
    if (Form::TranslatePageKeys(msg)) continue;
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    // IsDialogMessageW on the root window gives child controls Tab moves and default-button
    // handling.
    if (root && IsDialogMessageW(root, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

void ProcessPendingEvents() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Posted again so the loop that called in here still receives the quit.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

namespace {
DWORD WINAPI ThreadStart(LPVOID routine) {
  const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(routine));
  (*owned)();
  return 0;
}
}  // namespace

bool StartThread(std::function<void()> routine) {
  using Routine = std::function<void()>;
  std::unique_ptr<Routine> held(new (std::nothrow) Routine(std::move(routine)));
  if (!held) return false;
  const KernelHandle thread(CreateThread(nullptr, 0, ThreadStart, held.get(), 0, nullptr));
  if (!thread) return false;
  // On a failed CreateThread the unique_ptr still frees the routine; after a successful one,
  // ThreadStart deletes it once it has run.
  held.release();  // the thread owns it now
  return true;
}

namespace {
BOOL CALLBACK CollectEnabled(HWND window, LPARAM list) {
  if (IsWindowVisible(window) && IsWindowEnabled(window)) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  }
  return TRUE;
}
}  // namespace

std::vector<HWND> DisableOtherWindows(HWND except) {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&windows));
  std::erase(windows, except);
  for (HWND w : windows) EnableWindow(w, FALSE);
  return windows;
}

void ReenableWindows(const std::vector<HWND>& windows) {
  for (HWND w : windows) {
    // Windows destroyed while the modal window was up are skipped.
    if (IsWindow(w)) EnableWindow(w, TRUE);
  }
}
