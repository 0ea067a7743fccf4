/*
 * Carries the shared workings of a window shadow: a separate layered window that surrounds its
 * host by the shadow's width. ApplyShadow records the shadow window on the host, and the colour
 * and size on the shadow, as window properties. It then subclasses the host once. ShadowProc
 * forwards each message to the previous procedure and calls the kind's update on moves, resizes
 * and show changes. UpdateShadow places the shadow around the host, and PaintShadow renders it
 * through the kind's draw routine into a 32-bit bitmap pushed with UpdateLayeredWindow.
 */
#include "dressing/ShadowWindow.h"

#include "forms/Dpi.h"
#include "win/Scoped.h"

namespace {

// Properties hold plain numbers in their handle-sized value.
void SetNumberProp(HWND window, const char* key, uintptr_t value) {
  SetPropA(window, key, reinterpret_cast<HANDLE>(value));
}

// Undoes ApplyShadow. The shadow's properties are removed before the window is destroyed. The
// host's procedure is restored only when a previous one was recorded, so on a host without a
// subclass this only clears the property.
void RemoveShadow(HWND host) {
  HWND shadow = ShadowWindowOf(host);
  if (shadow && IsWindow(shadow)) {
    RemovePropA(shadow, kShadowColourKey);
    RemovePropA(shadow, kShadowSizeKey);
    DestroyWindow(shadow);
  }
  RemovePropA(host, kShadowWindowKey);
  if (HANDLE previous = GetPropA(host, kShadowProcKey)) {
    SetWindowLongPtrW(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    RemovePropA(host, kShadowProcKey);
  }
}

// A zero width or height means the shadow window's current size is used; if that is empty too,
// nothing is painted.
void PaintShadow(ShadowDraw draw, HWND host, int32_t width, int32_t height) {
  HWND shadow = ShadowWindowOf(host);
  if (!shadow) return;
  if (width == 0 || height == 0) {
    RECT r{};
    GetWindowRect(shadow, &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
    if (width == 0 || height == 0) return;
  }

  WindowDc windowDc(shadow);
  MemoryDc memoryDc(CreateCompatibleDC(windowDc.get()));

  // Header plus one zero colour entry: 44 bytes. A positive height makes rows bottom-up.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 32 / 8;
  GdiObject<HBITMAP> bitmap(CreateDIBSection(memoryDc.get(), &info, DIB_RGB_COLORS, nullptr, nullptr, 0));
  {
    SelectedObject selected(memoryDc.get(), bitmap.get());
    draw(shadow, memoryDc.get(), width, height);

    SIZE size{width, height};
    POINT source{0, 0};
    // A constant alpha of 255 together with AC_SRC_ALPHA leaves the bitmap's per-pixel alpha to
    // decide how much of the shadow shows.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(shadow, windowDc.get(), nullptr, &size, memoryDc.get(), &source, 0,
                        &blend, ULW_ALPHA);
  }
}

}  // namespace

HWND ShadowWindowOf(HWND host) { return static_cast<HWND>(GetPropA(host, kShadowWindowKey)); }

uint32_t ShadowColourOf(HWND shadowWindow) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetPropA(shadowWindow, kShadowColourKey)));
}

int32_t ShadowSizeOf(HWND shadowWindow) {
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(GetPropA(shadowWindow, kShadowSizeKey)));
}

int32_t ShadowSizeOnScreen(HWND shadowWindow) {
  return ScaleForDpi(ShadowSizeOf(shadowWindow), DpiOf(GetWindow(shadowWindow, GW_OWNER)));
}

// Keeps the innermost ring's alpha within a byte: up to size 8 the rings reach at most 100, and
// above 8 at most 150. Example: size 5 gives a step of 20 and rings of 20 to 100; size 10 gives 15
// and rings of 15 to 150; size 0 or less gives 0.
int32_t ShadowStep(int32_t size) {
  if (size <= 0) return 0;
  return size > 8 ? 150 / size : 100 / size;
}

// Both kinds use the same property keys, so an existing shadow of either kind is reused and only
// its colour and size change.
int32_t ApplyShadow(const ShadowKind& kind, HWND host, uint32_t colour, int32_t size,
                    bool sizeGiven) {
  if (!IsWindow(host)) return 0;
  if (sizeGiven && size < 1) {
    RemoveShadow(host);
    return 0;
  }
  if (!sizeGiven) size = 5;

  HWND shadow = ShadowWindowOf(host);
  if (!shadow || !IsWindow(shadow)) {
    shadow = kind.makeWindow(host);
    if (!shadow) return 0;
    SetPropA(host, kShadowWindowKey, shadow);
  }
  SetNumberProp(shadow, kShadowColourKey, colour);
  SetNumberProp(shadow, kShadowSizeKey, static_cast<uint32_t>(size));

  // Updating without a given visibility makes the shadow follow the host's current visibility at
  // once.
  kind.update(host, 0, false);

  // One subclass per host, whichever kind put it there first.
  if (!GetPropA(host, kShadowProcKey)) {
    LONG_PTR previous =
        SetWindowLongPtrW(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(kind.procedure));
    // The previous procedure is kept as a property: ShadowProc calls through it and RemoveShadow
    // puts it back.
    SetPropA(host, kShadowProcKey, reinterpret_cast<HANDLE>(previous));
  }
  return 1;
}

void UpdateShadow(const ShadowKind& kind, HWND host, int32_t visible, bool visibleGiven) {
  HWND shadow = ShadowWindowOf(host);
  if (!shadow) return;
  if (!visibleGiven) visible = IsWindowVisible(host) ? 1 : 0;
  // A maximised or minimised host hides its shadow, and so does a visibility of 0.
  if (visible == 0 || IsZoomed(host) || IsIconic(host)) {
    ShowWindow(shadow, SW_HIDE);
    return;
  }
  if (!IsWindowVisible(shadow)) ShowWindow(shadow, kind.showCommand);

  RECT r{};
  GetWindowRect(host, &r);
  const int32_t width = r.right - r.left;
  const int32_t height = r.bottom - r.top;
  if (width == 0 || height == 0) return;

  // Example: a host of 100 x 50 at 200, 300 with an on-screen size of 5 gets a shadow of 110 x 60
  // at 195, 295.
  const int32_t s = ShadowSizeOnScreen(shadow);
  if (kind.placeWithSetWindowPos) {
    SetWindowPos(shadow, nullptr, r.left - s, r.top - s, width + 2 * s, height + 2 * s,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    MoveWindow(shadow, r.left - s, r.top - s, width + 2 * s, height + 2 * s, TRUE);
  }
  PaintShadow(kind.draw, host, width + 2 * s, height + 2 * s);
}

LRESULT ShadowProc(ShadowUpdate update, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The host's own handling runs first, so the shadow is placed from the position and size the
  // host has already taken. With no recorded procedure, DefWindowProcW is used instead.
  auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, kShadowProcKey));
  const LRESULT result = previous ? CallWindowProcW(previous, window, message, wParam, lParam)
                                  : DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_MOVE:
    case WM_SIZE:
      update(window, 0, false);
      break;
    case WM_SHOWWINDOW:
      // For WM_SHOWWINDOW, wParam is nonzero when the host is shown and zero when it is hidden,
      // and it is passed on as the given visibility.
      update(window, static_cast<int32_t>(wParam), true);
      break;
    default:
      break;
  }
  return result;
}

void DrawShadowBand(Gdiplus::GpGraphics* graphics, HWND shadowWindow, int32_t width, int32_t height,
                    ShadowRing ring) {
  const uint32_t colour = ShadowColourOf(shadowWindow);
  const int32_t s = ShadowSizeOnScreen(shadowWindow);
  const int32_t step = ShadowStep(s);
  GdiObject<HRGN> region(CreateRectRgn(s, s, width - s, height - s));
  // Exclusive-or with the inner rectangle leaves only the band outside it paintable.
  gp::GdipSetClipHrgn(graphics, region.get(), Gdiplus::CombineModeXor);
  gp::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
  // Ring i is a one-pixel outline inset by i - 1 on each side, with an alpha of step times i, so
  // the band darkens inwards. Example: a 110 x 60 window of size 5 draws ring 1 at 0, 0 of 109 x
  // 59 with alpha 20, and ring 5 at 4, 4 of 101 x 51 with alpha 100.
  for (int32_t i = 1; i <= s; ++i) {
    GdipPen pen;
    gp::GdipCreatePen1(ColourToArgb(colour, static_cast<uint32_t>(step * i)), 1.0f,
                       Gdiplus::UnitPixel, pen.out());
    // A pen that cannot be made skips its ring, and the loop goes on with the next one.
    if (!pen) continue;
    ring(graphics, pen.get(), static_cast<float>(i - 1), static_cast<float>(i - 1),
         static_cast<float>(width - 2 * i + 1), static_cast<float>(height - 2 * i + 1));
  }
  // The clip is reset so that later drawing on the same graphics is not confined to the band.
  gp::GdipResetClip(graphics);
}

// The alpha is shifted in as given, so it must be at most 255, which ShadowStep's range ensures.
// Example: 0x00332211 with alpha 100 becomes 0x64112233.
uint32_t ColourToArgb(uint32_t colour, uint32_t alpha) {
  const uint32_t red = colour & 0xFF;
  const uint32_t green = (colour >> 8) & 0xFF;
  const uint32_t blue = (colour >> 16) & 0xFF;
  return (alpha << 24) | (red << 16) | (green << 8) | blue;
}
