#pragma once
// Fonts and brushes the forms share. Each is made once and kept for the process's life: a process
// meets few resolutions and few background colours (accepted, rejected).
#include <windows.h>

// The controls' font at a display resolution.
HFONT DefaultFont(UINT dpi);
// A solid brush of a COLORREF colour.
HBRUSH SolidBrush(int colour);
