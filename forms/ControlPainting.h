#pragma once
// How the runtime's own control windows draw themselves.
#include <windows.h>

class Control;

// Fills `rect` with a colour (COLORREF), or with the background the parent gives its children
// when the colour is negative.
void FillBackground(HWND window, HDC dc, const RECT& rect, int colour);
// A label: its text over its background, grey when disabled.
void PaintLabel(HWND window, Control* control);
// A picture box, shape box or picture button.
void PaintContainer(HWND window, Control* control);
// Subclass procedure of a tab control holding pages (see there).
LRESULT CALLBACK TabSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR);
