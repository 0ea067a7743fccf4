#pragma once
// The thread's side of the window runtime: the message loop, threads, and disabling the other
// windows while a modal one is up.
#include <windows.h>

#include <functional>
#include <vector>

#include "text/Text.h"

// Runs the thread's message loop until the first window is gone (the quit message); returns the
// quit code. Given a window (a modal one), it returns as soon as that window is gone, and a quit
// that comes first ends it too and is posted again for the loop outside.
int RunMessageLoop(HWND until = nullptr);
// Handles the messages already waiting, then returns.
void ProcessPendingEvents();
// Starts a thread running `routine`, which it owns and destroys when done; nobody waits for it.
bool StartThread(std::function<void()> routine);
// A modal window's doing: disables the calling thread's other visible, enabled top-level windows
// and returns them, for ReenableWindows once the modal window is gone.
std::vector<HWND> DisableOtherWindows(HWND except);
void ReenableWindows(const std::vector<HWND>& windows);
