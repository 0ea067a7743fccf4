#include "dressing/LayeredShadow.h"

#include "dressing/ShadowWindow.h"
#include "win/Scoped.h"

namespace {

HWND MakeLayeredShadowWindow(HWND host) {
  // "SysShadow" is a class the system may offer; where it does not, a plain static does the job,
  // since the layered update supplies every pixel. Made hidden: shown on creation it would become
  // the active window, and the update that follows shows it without activating it.
  const DWORD style = WS_POPUP;
  const DWORD exStyle = WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND shadow = CreateWindowExA(exStyle, "SysShadow", "", style, 0, 0, 0, 0, host, nullptr,
                                instance, nullptr);
  if (!shadow) {
    shadow = CreateWindowExA(exStyle, "Static", "", style, 0, 0, 0, 0, host, nullptr, instance,
                             nullptr);
  }
  return shadow;
}

void UpdateLayeredShadow(HWND host, int32_t visible, bool visibleGiven);

const ShadowKind kLayered{MakeLayeredShadowWindow, UpdateLayeredShadow, LayeredShadowProc,
                          SW_SHOWNA, false, DrawShadowRings};

void UpdateLayeredShadow(HWND host, int32_t visible, bool visibleGiven) {
  UpdateShadow(kLayered, host, visible, visibleGiven);
}

}  // namespace

int32_t ApplyLayeredShadow(HWND host, uint32_t colour, int32_t size, bool sizeGiven) {
  return ApplyShadow(kLayered, host, colour, size, sizeGiven);
}

void DrawShadowRings(HWND shadowWindow, HDC deviceContext, int32_t width, int32_t height) {
  GdipGraphics graphics;
  gp::GdipCreateFromHDC(deviceContext, graphics.out());
  if (!graphics) return;
  DrawShadowBand(graphics.get(), shadowWindow, width, height,
                 [](Gdiplus::GpGraphics* g, Gdiplus::GpPen* pen, float x, float y, float w, float h) {
                   gp::GdipDrawRectangle(g, pen, x, y, w, h);
                 });
}

LRESULT CALLBACK LayeredShadowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ShadowProc(UpdateLayeredShadow, window, message, wParam, lParam);
}
