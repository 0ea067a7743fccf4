/*
 * Mirrors a progress bar's position onto its window's taskbar button. A subclass procedure watches
 * the messages that move the bar and reads the range and position back from it. It reports them
 * through the SetTaskbarProgress pointer, which by default drives one ITaskbarList3 made on first
 * use.
 */
#include "forms/TaskbarProgress.h"

#include <commctrl.h>
#include <shobjidl.h>

#include "win/Scoped.h"

namespace {

// One taskbar list for the window thread, made at the first progress change. Like the thread's COM
// initialisation it is left to the end of the process.
ITaskbarList3* TaskbarList() {
  static ITaskbarList3* const list = [] {
    ComRef<ITaskbarList3> made;
    HRESULT hr = CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                  reinterpret_cast<void**>(made.out()));
    // When COM is not yet initialised on this thread, it is initialised as a single-threaded
    // apartment and creation is tried once more.
    if (hr == CO_E_NOTINITIALIZED && SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
      hr = CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                            reinterpret_cast<void**>(made.out()));
    }
    // A failure here leaves the list null for the rest of the process, since the static is
    // computed once, and every later progress call then returns early.
    if (FAILED(hr) || !made || FAILED(made->HrInit())) return static_cast<ITaskbarList3*>(nullptr);
    return made.release();
  }();
  return list;
}

void SystemTaskbarProgress(HWND window, TaskbarState state, int done, int total) {
  ITaskbarList3* list = TaskbarList();
  if (!list) return;
  if (state == TaskbarState::None) {
    list->SetProgressState(window, TBPF_NOPROGRESS);
    return;
  }
  list->SetProgressState(window, TBPF_NORMAL);
  list->SetProgressValue(window, static_cast<ULONGLONG>(done), static_cast<ULONGLONG>(total));
}

bool MovesPosition(UINT message) {
  return message == PBM_SETPOS || message == PBM_DELTAPOS || message == PBM_STEPIT;
}

LRESULT CALLBACK ProgressSubclass(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                  DWORD_PTR) {
  // The subclass removes itself on the bar's last message, which is still passed on below.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(bar, ProgressSubclass, id);
  // Default handling runs first so that the queries below see the new position.
  const LRESULT result = DefSubclassProc(bar, message, wParam, lParam);
  if (!MovesPosition(message)) return result;
  const int low = static_cast<int>(SendMessageW(bar, PBM_GETRANGE, TRUE, 0));
  const int high = static_cast<int>(SendMessageW(bar, PBM_GETRANGE, FALSE, 0));
  const int position = static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0));
  HWND window = GetAncestor(bar, GA_ROOT);
  // A full bar is a finished job: the button goes back to plain.
  if (high <= low || position >= high) {
    SetTaskbarProgress(window, TaskbarState::None, 0, 0);
  } else {
    SetTaskbarProgress(window, TaskbarState::Normal, position - low, high - low);
  }
  return result;
}

}  // namespace

void (*SetTaskbarProgress)(HWND window, TaskbarState state, int done, int total) = SystemTaskbarProgress;

// Only position changes made after this call reach the taskbar.
void FollowOnTaskbar(HWND progressBar) { SetWindowSubclass(progressBar, ProgressSubclass, 0x7442, 0); }
