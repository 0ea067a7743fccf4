#pragma once
// The taskbar button follows a form's progress bar while it moves: it fills as the bar does and
// clears when the bar is full. Where the system has no taskbar object nothing changes.
#include <windows.h>

enum class TaskbarState { None, Normal };

// Shows `state` and, for Normal, `done` of `total` on the taskbar button of `window`. The system's
// taskbar list unless replaced (tests watch the calls here).
extern void (*SetTaskbarProgress)(HWND window, TaskbarState state, int done, int total);

// Makes later position changes of the progress bar show on its window's taskbar button. Call on the
// bar's own thread, after its design-time position is set.
void FollowOnTaskbar(HWND progressBar);
