#pragma once
// The notifications a child window hands on to its form, where the controls' events live.
#include <windows.h>

bool IsForwarded(UINT message);
// Sends the message to the window's top-level form; 0 when the window is itself the top.
LRESULT ForwardToForm(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
