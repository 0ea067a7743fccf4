/*
 * Registers and implements the form, container and label window classes. FormProc hands each
 * message to the Form stored on the window and, on WM_NCDESTROY, detaches and deletes it.
 * ContainerProc paints containers and labels itself and keeps their font in a window property. It
 * also turns a captured click on a picture button into BN_CLICKED and forwards child notifications
 * to the form.
 */
#include "forms/WindowClasses.h"

#include <commctrl.h>

#include "forms/ControlPainting.h"
#include "forms/Dpi.h"
#include "forms/Form.h"
#include "forms/Forwarding.h"

namespace {

constexpr wchar_t kFontProperty[] = L"Tessapic.Font";

// Looks the control up through the root window's Form, and gives null when the root has no Form.
Control* FindControl(HWND window) {
  Form* form = Form::FromHandle(GetAncestor(window, GA_ROOT));
  return form ? form->FromChild(window) : nullptr;
}

}  // namespace

LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsForwarded(message)) return ForwardToForm(window, message, wParam, lParam);
  wchar_t cls[32] = {};
  switch (message) {
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased, which leaves all drawing to WM_PAINT.
      return 1;
    case WM_PAINT: {
      GetClassNameW(window, cls, 32);
      if (lstrcmpW(cls, kLabelClass) == 0) {
        PaintLabel(window, FindControl(window));
      } else {
        PaintContainer(window, FindControl(window));
      }
      return 0;
    }
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcW(window, message, wParam, lParam);
      // Repainted because the caption is drawn by the paint routines, not by the default
      // procedure.
      InvalidateRect(window, nullptr, TRUE);
      return r;
    }
    case WM_SETFONT:
      // The default procedure keeps no font, so the font sent here is stored in a property for
      // WM_GETFONT to return.
      SetPropW(window, kFontProperty, reinterpret_cast<HANDLE>(wParam));
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(GetPropW(window, kFontProperty));
    case WM_LBUTTONDOWN:
      if (Control* c = FindControl(window); c && c->Kind() == ControlKind::PictureButton) {
        SetCapture(window);
      }
      return 0;
    case WM_LBUTTONUP: {
      // Only a press that took the capture counts, and only picture buttons take it.
      if (GetCapture() != window) return 0;
      ReleaseCapture();
      // The short casts keep negative coordinates when the mouse is released left of or above the
      // control.
      POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      RECT rect;
      GetClientRect(window, &rect);
      // Releasing outside the control cancels the click.
      if (PtInRect(&rect, p)) {
        SendMessageW(GetParent(window), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED), reinterpret_cast<LPARAM>(window));
      }
      return 0;
    }
    case WM_NCDESTROY:
      RemovePropW(window, kFontProperty);
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Form* form = Form::FromHandle(window);
  if (form) {
    bool handled = false;
    LRESULT result = form->Handle(message, wParam, lParam, handled);
    if (handled) return result;
  }
  // Reached only when the form's Handle did not mark WM_NCDESTROY as handled.
  if (message == WM_NCDESTROY && form) {
    RemovePropW(window, kFormProperty);
    SetFormDpi(window, 0);
    // The window is going away, so the Form's handle is cleared before the Form is deleted.
    form->handle_ = nullptr;
    delete form;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterFormClasses() {
  // Every call after the first returns at once.
  static bool done = false;
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TAB_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpfnWndProc = FormProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
  if (!wc.hIcon) wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.lpszClassName = kFormClass;
  RegisterClassExW(&wc);
  // Containers and labels share one procedure and have no icon or background brush, since
  // WM_ERASEBKGND is answered in ContainerProc instead.
  wc.hIcon = nullptr;
  wc.hbrBackground = nullptr;
  wc.lpfnWndProc = ContainerProc;
  wc.lpszClassName = kContainerClass;
  RegisterClassExW(&wc);
  wc.lpszClassName = kLabelClass;
  RegisterClassExW(&wc);
}
