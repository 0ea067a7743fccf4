#pragma once
// What the layered and the drawn shadow share: the property record on host and shadow window,
// applying and removing, placing and repainting, the host's subclass procedure, and the rings
// both paint. Each kind fills a ShadowKind with how it makes, shows, places and paints its window.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>

namespace gp = Gdiplus::DllExports;

// Property keys shared by both shadow kinds, so a host carries at most one shadow of either kind.
inline constexpr char kShadowWindowKey[] = "Nimbo.WndShadow";       // on the host: shadow window
inline constexpr char kShadowProcKey[] = "Nimbo.WndShadow.Proc";    // on the host: previous procedure
inline constexpr char kShadowColourKey[] = "Nimbo.WndShadow.Color"; // on the shadow: 0x00BBGGRR
inline constexpr char kShadowSizeKey[] = "Nimbo.WndShadow.Size";    // on the shadow: width in pixels

using ShadowDraw = void (*)(HWND shadowWindow, HDC deviceContext, int32_t width, int32_t height);
using ShadowUpdate = void (*)(HWND host, int32_t visible, bool visibleGiven);

struct ShadowKind {
  HWND (*makeWindow)(HWND host);  // null when no shadow window can be made
  ShadowUpdate update;
  WNDPROC procedure;
  int showCommand;                // how a hidden shadow comes back
  bool placeWithSetWindowPos;     // else MoveWindow
  ShadowDraw draw;
};

HWND ShadowWindowOf(HWND host);
uint32_t ShadowColourOf(HWND shadowWindow);
int32_t ShadowSizeOf(HWND shadowWindow);
// The shadow's width in pixels as drawn: its size scaled by the resolution of its host.
int32_t ShadowSizeOnScreen(HWND shadowWindow);
// Alpha added per ring inwards.
int32_t ShadowStep(int32_t size);

// 1 when the host got its shadow, 0 otherwise. Size not given counts as 5; a given size below 1
// removes the shadow and restores the host's window procedure.
int32_t ApplyShadow(const ShadowKind& kind, HWND host, uint32_t colour, int32_t size,
                    bool sizeGiven);
// Places, shows or hides and repaints; without a given visibility the host's own is used.
void UpdateShadow(const ShadowKind& kind, HWND host, int32_t visible, bool visibleGiven);
LRESULT ShadowProc(ShadowUpdate update, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// 0x00BBGGRR plus an alpha to the 0xAARRGGBB that GDI+ draws with.
uint32_t ColourToArgb(uint32_t colour, uint32_t alpha);
// Draws one ring of a shadow: a rectangle or a rounded one at x, y of w x h.
using ShadowRing = void (*)(Gdiplus::GpGraphics* graphics, Gdiplus::GpPen* pen, float x, float y,
                            float w, float h);
// The rings of a shadow window's band outside its inner rectangle: ring i from the outside in, in
// the shadow's colour with i times its alpha step, anti-aliased.
void DrawShadowBand(Gdiplus::GpGraphics* graphics, HWND shadowWindow, int32_t width, int32_t height,
                    ShadowRing ring);
