#pragma once
// Display resolution. The form tables, fonts and drawings of the program are laid out for 96 dots
// per inch; on a finer display they are scaled by the resolution of the window they belong to,
// and at 96 nothing changes.
#include <windows.h>

constexpr UINT kDesignDpi = 96;

// The resolution of the screen the program starts on (where the system has a resolution per
// window, the one new windows get before they are placed).
UINT SystemDpi();
// The resolution `window` is drawn at: its form's, else the window's own, else the system's.
UINT DpiOf(HWND window);
// The system's own resolution for the window; 0 where the system has none per window.
UINT WindowDpi(HWND window);
// Records the resolution a form's window is laid out for; its children inherit it. 0 forgets it.
void SetFormDpi(HWND form, UINT dpi);

// A length of the form tables at `dpi`, and back.
inline int ScaleForDpi(int value, UINT dpi) { return dpi == kDesignDpi ? value : MulDiv(value, dpi, kDesignDpi); }
inline int UnscaleForDpi(int value, UINT dpi) { return dpi == kDesignDpi ? value : MulDiv(value, kDesignDpi, dpi); }

// GetSystemMetrics for a resolution, where the system can answer per resolution.
int SystemMetricForDpi(int index, UINT dpi);
