#pragma once
// The system message box.
#include <windows.h>

#include "text/Text.h"

// MessageBoxA, so that a redirection of it applies here too.
int SystemMessageBox(const Text& text, const Text& caption, UINT style, HWND owner = nullptr);
