#pragma once
// Soft drop shadow: a layered, click-through popup owned by the host, as large as the host plus
// the shadow width on every side, painted as rings that fade outwards around a transparent middle.
// A subclass procedure on the host keeps its place, size and visibility in step.
#include <windows.h>

#include <cstdint>

// As ApplyShadow (dressing/ShadowWindow.h) for this kind.
int32_t ApplyLayeredShadow(HWND host, uint32_t colour, int32_t size, bool sizeGiven);
void DrawShadowRings(HWND shadowWindow, HDC deviceContext, int32_t width, int32_t height);
LRESULT CALLBACK LayeredShadowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
