#include "forms/ControlPainting.h"

#include <commctrl.h>

#include "forms/CachedGdi.h"
#include "forms/Control.h"
#include "forms/Dpi.h"
#include "forms/Forwarding.h"
#include "forms/PictureDrawing.h"
#include "forms/ScaledText.h"
#include "win/Scoped.h"

void FillBackground(HWND window, HDC dc, const RECT& rect, int colour) {
  if (colour >= 0) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    FillRect(dc, &rect, SolidBrush(colour));
    return;
  }
  // The parent (or whoever dresses it) decides the default background.
  HWND parent = GetParent(window);
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(parent ? parent : window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(window)));
  POINT origin{0, 0};
  MapWindowPoints(window, parent, &origin, 1);
  SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
  FillRect(dc, &rect, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
}

void PaintLabel(HWND window, Control* control) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT rect;
  GetClientRect(window, &rect);
  const bool transparent = control && control->Kind() == ControlKind::TransparentLabel;
  FillBackground(window, dc, rect, transparent || !control ? -1 : control->GetBackColour());
  wchar_t buffer[4096];
  int n = GetWindowTextW(window, buffer, 4096);
  SetBkMode(dc, TRANSPARENT);
  // Asking the parent for the background also set the text colour (the skin's, when dressed).
  if (!IsWindowEnabled(window)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  {
    const SelectedObject font(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    DrawScaledText(dc, buffer, n, rect, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX, DpiOf(window));
  }
  EndPaint(window, &ps);
}

void PaintContainer(HWND window, Control* control) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT rect;
  GetClientRect(window, &rect);
  if (control) {
    FillBackground(window, dc, rect, control->GetBackColour());
    if (control->Kind() == ControlKind::Shape) {
      FrameRect(dc, &rect, GetSysColorBrush(COLOR_3DSHADOW));
    }
    DrawPictureBytes(dc, rect, control->Picture());
    if (control->Kind() == ControlKind::PictureButton && control->Picture().empty()) {
      // A close cross for a picture button that carries no picture.
      SetBkMode(dc, TRANSPARENT);
      const SelectedObject font(dc, DefaultFont(DpiOf(window)));
      DrawTextW(dc, L"\u00d7", 1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
  EndPaint(window, &ps);
}

// Page containers: the form lays its controls over the whole area of the tab control (page
// positions are relative to its corner), so the page titles are not drawn; the pages are switched
// by the program and by Ctrl+Tab / Ctrl+Shift+Tab (see Form::TranslatePageKeys).
LRESULT CALLBACK TabSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR) {
  if (IsForwarded(message)) return ForwardToForm(window, message, wParam, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PAINTSTRUCT ps;
      HDC dc = message == WM_PAINT ? BeginPaint(window, &ps) : reinterpret_cast<HDC>(wParam);
      RECT rect;
      GetClientRect(window, &rect);
      FillBackground(window, dc, rect, -1);
      DrawEdge(dc, &rect, EDGE_ETCHED, BF_RECT);
      if (message == WM_PAINT) EndPaint(window, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return 0;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}
