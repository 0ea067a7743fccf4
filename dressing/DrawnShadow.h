#pragma once
// The second shadow kind: the layered shadow's window and subclassing, with its own window class,
// rounded rings, and for a black shadow of width 5 or 10 a built-in picture cut in nine slices.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>

// As ApplyLayeredShadow; 0 with the host untouched when the class or the window cannot be made.
int32_t ApplyDrawnShadow(HWND host, uint32_t colour, int32_t size, bool sizeGiven);
void DrawDrawnShadow(HWND shadowWindow, HDC deviceContext, int32_t width, int32_t height);
LRESULT CALLBACK DrawnShadowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A new path with the rounded rectangle; radius 0 or less gives a plain, unclosed rectangle.
Gdiplus::GpPath* RoundedRectPath(float x, float y, float w, float h, float radius);
// Stretches a picture over a whole W x H bitmap in nine slices: corners as the picture has them
// (enlarged alike on a display finer than 96 dots per inch), edges along their length, the middle
// over the rest.
void DrawNineSlice(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, int32_t width,
                   int32_t height, UINT dpi);
