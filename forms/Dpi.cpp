/*
 * Finds the resolution a window is drawn at. It calls the per-window and per-resolution user32
 * functions where the system has them, and otherwise falls back to the screen's device context. A
 * form records its resolution as a property of its window, and DpiOf reads it through the root of
 * any descendant before asking the system.
 */
#include "forms/Dpi.h"

#include "win/Scoped.h"

namespace {

constexpr wchar_t kDpiProperty[] = L"Tessapic.Dpi";

// The per-window functions arrived with later systems than the program supports, so they are
// looked up rather than imported.
template <class F>
F User32Function(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT ScreenDpi() {
  const WindowDc screen(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  // A screen context that cannot be made, or that reports no resolution, gives 96.
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

}  // namespace

UINT SystemDpi() {
  static const auto forSystem = User32Function<UINT(WINAPI*)()>("GetDpiForSystem");
  const UINT dpi = forSystem ? forSystem() : 0;
  // A 0 from the system function counts as no answer.
  return dpi ? dpi : ScreenDpi();
}

UINT DpiOf(HWND window) {
  if (HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr) {
    if (const auto recorded = reinterpret_cast<UINT_PTR>(GetPropW(root, kDpiProperty))) {
      return static_cast<UINT>(recorded);
    }
  }
  const UINT dpi = WindowDpi(window);
  return dpi ? dpi : SystemDpi();
}

UINT WindowDpi(HWND window) {
  static const auto forWindow = User32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  return forWindow && window ? forWindow(window) : 0;
}

void SetFormDpi(HWND form, UINT dpi) {
  if (dpi == 0) {
    RemovePropW(form, kDpiProperty);
    return;
  }
  // The resolution is stored in the property's handle value itself, so nothing is allocated.
  SetPropW(form, kDpiProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(dpi)));
}

int SystemMetricForDpi(int index, UINT dpi) {
  static const auto forDpi = User32Function<int(WINAPI*)(int, UINT)>("GetSystemMetricsForDpi");
  return forDpi ? forDpi(index, dpi) : GetSystemMetrics(index);
}
