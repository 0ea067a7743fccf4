/*
 * Paints the skin's look for push buttons, tab controls, progress bars, edit borders and scroll
 * bars, and title bars, scaling 96-dots-per-inch lengths to each window's resolution. The button,
 * tab and progress painters paint a whole client area into the device context they are given,
 * which the engine's painting supplies through DrawBuffered. The edit and caption painters take
 * the whole-window device context and clip out the client area, so they touch only the non-client
 * edge.
 */
#include "skinengine/Draw.h"

#include <commctrl.h>

#include "skinengine/CaptionGlyph.h"

namespace {

// Fills through an opaque, empty text output, so no brush is made; the DC keeps that background
// colour afterwards.
void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// RoundRect takes the corner ellipse's width and height, so a radius of 4 becomes 8 by 8; both
// calls leave out r's right and bottom edges.
void RoundBox(HDC dc, const RECT& r, int radius, COLORREF face, COLORREF border) {
  GdiObject<HBRUSH> brush(CreateSolidBrush(face));
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, border));
  SelectedObject withBrush(dc, brush.get()), withPen(dc, pen.get());
  if (radius > 0)
    RoundRect(dc, r.left, r.top, r.right, r.bottom, 2 * radius, 2 * radius);
  else
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

// A length of the 96-dots-per-inch design at `dpi`.
int Scaled(int value, UINT dpi) { return dpi == 96 ? value : MulDiv(value, int(dpi), 96); }

int MetricFor(int index, UINT dpi) {
  using ForDpi = int(WINAPI*)(int, UINT);
  // Looked up once: the per-resolution metric where user32 offers it, else the system-wide one.
  static const auto forDpi = reinterpret_cast<ForDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  return forDpi ? forDpi(index, dpi) : GetSystemMetrics(index);
}

HFONT FontOf(HWND window, const Theme& theme) {
  // A control without a font of its own answers null and gets the theme's font.
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  return font ? font : theme.font.get();
}

// Text over what is already drawn, in that font and colour; n -1 for a zero-ended text.
void DrawLabel(HDC dc, const wchar_t* text, int n, RECT r, COLORREF colour, UINT format, HFONT font) {
  SelectedObject withFont(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  DrawTextW(dc, text, n, &r, format);
}

void Caption(HWND window, HDC dc, RECT r, COLORREF colour, UINT format, const Theme& theme) {
  wchar_t text[256];
  // At most 255 characters; the count returned is the length drawn.
  const int n = GetWindowTextW(window, text, 256);
  DrawLabel(dc, text, n, r, colour, format, FontOf(window, theme));
}

}  // namespace

void DrawPushButton(HWND button, HDC dc, const Theme& theme, ButtonState state, bool focused, bool isDefault) {
  const Skin& s = theme.skin;
  const ButtonLook& look = state == ButtonState::Hot       ? s.buttonHot
                           : state == ButtonState::Pressed  ? s.buttonPressed
                           : state == ButtonState::Disabled ? s.buttonDisabled
                                                            : s.buttonNormal;
  RECT r;
  GetClientRect(button, &r);
  FillSolid(dc, r, s.windowBackground);  // the corners outside the rounding
  const int radius = Scaled(s.buttonRadius, DpiOfWindow(button));
  // A focused or default enabled button gets the focus colour as its border; focus also adds a
  // second ring one pixel inside, drawn hollow so the face stays.
  const bool ring = state != ButtonState::Disabled && (focused || isDefault);
  RoundBox(dc, r, radius, look.face, ring ? s.buttonFocus : look.border);
  if (ring && focused) {
    RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    SelectedObject noFill(dc, GetStockObject(NULL_BRUSH));
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, s.buttonFocus));
    SelectedObject withPen(dc, pen.get());
    RoundRect(dc, inner.left, inner.top, inner.right, inner.bottom, 2 * radius, 2 * radius);
  }
  if (state == ButtonState::Pressed) OffsetRect(&r, 1, 1);
  Caption(button, dc, r, look.text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, theme);
}

void DrawTabControl(HWND tab, HDC dc, const Theme& theme) {
  const Skin& s = theme.skin;
  RECT client;
  GetClientRect(tab, &client);
  FillSolid(dc, client, s.tabBackground);
  RECT page = client;
  // With FALSE the rectangle becomes the display area below the tab strip, so page.top marks where
  // the strip ends.
  TabCtrl_AdjustRect(tab, FALSE, &page);
  const UINT dpi = DpiOfWindow(tab);
  RECT frame{client.left, page.top - Scaled(3, dpi), client.right, client.bottom};
  RoundBox(dc, frame, 0, s.windowBackground, s.tabBorder);

  const int count = TabCtrl_GetItemCount(tab);
  const int selected = TabCtrl_GetCurSel(tab);
  for (int i = 0; i < count; ++i) {
    RECT item;
    if (!TabCtrl_GetItemRect(tab, i, &item)) continue;
    const bool on = i == selected;
    // Unselected tabs start two design pixels lower and stop at the frame; the selected one starts
    // at the item's top and reaches one row lower, onto the frame's top line.
    RECT box{item.left, item.top + (on ? 0 : Scaled(2, dpi)), item.right, frame.top + (on ? 1 : 0)};
    RoundBox(dc, box, 0, on ? s.tabSelectedFace : s.tabFace, s.tabBorder);
    if (on) {  // an accent line along the top of the page in front
      RECT accent{box.left, box.top, box.right, box.top + Scaled(2, dpi)};
      FillSolid(dc, accent, s.progressBar);
    }
    // Zero-filled so a failed read leaves an empty label.
    wchar_t text[128] = {};
    TCITEMW info{};
    info.mask = TCIF_TEXT;
    info.pszText = text;
    info.cchTextMax = 128;
    SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&info));
    DrawLabel(dc, text, -1, box, on ? s.tabSelectedText : s.tabText,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, FontOf(tab, theme));
  }
}

void DrawProgressBar(HWND bar, HDC dc, const Theme& theme) {
  const Skin& s = theme.skin;
  RECT r;
  GetClientRect(bar, &r);
  FillSolid(dc, r, s.windowBackground);
  const int radius = Scaled(s.progressRadius, DpiOfWindow(bar));
  RoundBox(dc, r, radius, s.progressTrack, s.progressBorder);
  const int low = int(SendMessageW(bar, PBM_GETRANGE, TRUE, 0));
  const int high = int(SendMessageW(bar, PBM_GETRANGE, FALSE, 0));
  const int position = int(SendMessageW(bar, PBM_GETPOS, 0, 0));
  // An empty or reversed range, or a position at or below the low end, leaves only the track.
  if (high <= low || position <= low) return;
  const int inner = r.right - r.left - 2;
  // Fill width over the inner width in 64 bits: width 202 gives inner 200, and range 0..100 at 25
  // gives 200 * 25 / 100 = 50 pixels; any position at or past high fills all 200.
  const long long done = position >= high ? inner : (long long)inner * (position - low) / (high - low);
  if (done <= 0) return;
  RECT fill{r.left + 1, r.top + 1, r.left + 1 + int(done), r.bottom - 1};
  // One pixel less rounding keeps the fill's corners inside the track's.
  RoundBox(dc, fill, radius > 1 ? radius - 1 : 0, s.progressBar, s.progressBar);
}

void DrawEditFrame(HWND edit, const Theme& theme) {
  const DWORD ex = DWORD(GetWindowLongPtrW(edit, GWL_EXSTYLE));
  const bool bordered = (ex & WS_EX_CLIENTEDGE) || (GetWindowLongPtrW(edit, GWL_STYLE) & WS_BORDER);
  if (!bordered) return;
  WindowDc windowDc(edit, GetWindowDC(edit));
  HDC dc = windowDc.get();
  if (!dc) return;
  RECT r, client;
  GetWindowRect(edit, &r);
  GetClientRect(edit, &client);
  // The client corners go to screen coordinates, then both rectangles are shifted to the window's
  // origin, the space of a whole-window DC.
  MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -r.left, -r.top);
  OffsetRect(&r, -r.left, -r.top);
  // Rings as thick as the resolution asks, but only ever over the border, never over the text.
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  const int border = client.left > 1 ? client.left : 1;
  const int thickness = Scaled(1, DpiOfWindow(edit));
  // Outline rings take the smaller of thickness and border: at 96 dpi with a two-pixel sunken edge
  // that is one outline ring and one field ring; at 144 dpi Scaled(1) is 2, giving two outline
  // rings and none for the field.
  const int outlineRings = thickness < border ? thickness : border;
  const COLORREF outline = GetFocus() == edit ? theme.skin.editFocusBorder : theme.skin.editBorder;
  GdiObject<HBRUSH> outer(CreateSolidBrush(outline));
  // Each pass frames r and then shrinks it a pixel, so rings stack inward.
  for (int i = 0; i < outlineRings; ++i, InflateRect(&r, -1, -1)) FrameRect(dc, &r, outer.get());
  if (ex & WS_EX_CLIENTEDGE) {  // the inner rings of a sunken edge take the field's colour
    const int fieldRings = thickness < border - outlineRings ? thickness : border - outlineRings;
    for (int i = 0; i < fieldRings; ++i, InflateRect(&r, -1, -1)) FrameRect(dc, &r, theme.editBrush.get());
  }
}

namespace {

// An arrow of the scroll bar: a small filled triangle pointing up or down, centred in `box`.
void Arrow(HDC dc, const RECT& box, bool up, COLORREF colour) {
  // For a 16-pixel-wide box half is 4: an up arrow's tip sits 3 above the centre and its 8-pixel
  // base 4 below the tip.
  const int half = (box.right - box.left) / 4;
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  const int tip = up ? cy - half / 2 - 1 : cy + half / 2 + 1, base = up ? tip + half : tip - half;
  const POINT points[3] = {{cx - half, base}, {cx + half, base}, {cx, tip}};
  GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, colour));
  SelectedObject withBrush(dc, brush.get()), withPen(dc, pen.get());
  Polygon(dc, points, 3);
}

}  // namespace

void DrawEditScrollBar(HWND edit, const Theme& theme) {
  if (!(GetWindowLongPtrW(edit, GWL_STYLE) & WS_VSCROLL)) return;
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  if (!GetScrollBarInfo(edit, OBJID_VSCROLL, &info) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE)) return;
  RECT window;
  GetWindowRect(edit, &window);
  RECT bar = info.rcScrollBar;
  OffsetRect(&bar, -window.left, -window.top);
  if (bar.right <= bar.left || bar.bottom <= bar.top) return;
  WindowDc windowDc(edit, GetWindowDC(edit));
  HDC dc = windowDc.get();
  if (!dc) return;
  const Skin& s = theme.skin;
  // rgstate[0] describes the bar as a whole; a disabled bar or edit gets dimmed arrows and no
  // thumb.
  const bool usable = !(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) && IsWindowEnabled(edit);
  FillSolid(dc, bar, s.editBackground);
  // dxyLineButton is each arrow button's height; the track lies between them.
  const int arrow = info.dxyLineButton;
  RECT track{bar.left, bar.top + arrow, bar.right, bar.bottom - arrow};
  FillSolid(dc, track, s.progressTrack);
  const COLORREF glyph = usable ? s.buttonNormal.face : s.buttonDisabled.text;
  Arrow(dc, {bar.left, bar.top, bar.right, bar.top + arrow}, true, glyph);
  Arrow(dc, {bar.left, bar.bottom - arrow, bar.right, bar.bottom}, false, glyph);
  if (usable && info.xyThumbBottom > info.xyThumbTop) {
    // rgstate[3] is the thumb's state, so a dragged thumb takes the pressed look.
    const bool pressed = info.rgstate[3] & STATE_SYSTEM_PRESSED;
    const ButtonLook& look = pressed ? s.buttonPressed : s.buttonNormal;
    const UINT dpi = DpiOfWindow(edit);
    const int side = Scaled(2, dpi), end = Scaled(1, dpi), rounding = Scaled(s.buttonRadius, dpi);
    // The thumb's offsets count from the bar's top; it is inset by side on left and right and by
    // end at each end.
    RECT thumb{bar.left + side, bar.top + info.xyThumbTop + end, bar.right - side, bar.top + info.xyThumbBottom - end};
    const int radius = (thumb.right - thumb.left) / 2 < rounding ? (thumb.right - thumb.left) / 2 : rounding;
    RoundBox(dc, thumb, radius, look.face, look.border);
  }
}

namespace {

COLORREF Mix(COLORREF a, COLORREF b) {
  // Channel-by-channel average, e.g. white and black give RGB(127, 127, 127); used for dimmed
  // glyphs.
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

// The caption glyphs are drawn as lines, so no symbol font is needed.
void Glyph(HDC dc, const RECT& box, int kind, COLORREF colour, UINT dpi) {
  const int size = (box.bottom - box.top) / 4;
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, Scaled(1, dpi), colour));
  SelectedObject withPen(dc, pen.get()), noFill(dc, GetStockObject(NULL_BRUSH));
  switch (kind) {
    case 0:
      DrawCloseGlyph(dc, box, colour, Scaled(2, dpi));
      break;
    case 1:  // maximise
      // A square of side 2 * size + 1 with a second line under its top edge for a thicker top.
      Rectangle(dc, cx - size, cy - size, cx + size + 1, cy + size + 1);
      MoveToEx(dc, cx - size, cy - size + 1, nullptr);
      LineTo(dc, cx + size, cy - size + 1);
      break;
    default:  // minimise
      MoveToEx(dc, cx - size, cy + size - 1, nullptr);
      LineTo(dc, cx + size + 1, cy + size - 1);
      MoveToEx(dc, cx - size, cy + size, nullptr);
      LineTo(dc, cx + size + 1, cy + size);
  }
}

}  // namespace

void DrawCaptionFrame(HWND window, Theme& theme, bool active) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  // Only windows with a full caption, no menu bar and not minimised get the painted title bar.
  if ((style & WS_CAPTION) != WS_CAPTION || GetMenu(window) || IsIconic(window)) return;
  RECT outer, client;
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -outer.left, -outer.top);
  OffsetRect(&outer, -outer.left, -outer.top);
  const int border = client.left;
  if (border < 0 || client.top <= border) return;
  WindowDc windowDc(window, GetWindowDC(window));
  HDC dc = windowDc.get();
  if (!dc) return;
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);

  const Skin& s = theme.skin;
  const COLORREF bar = active ? s.captionBackground : s.captionInactive;
  // The whole window is filled in the border colour first, then the band is laid over it, leaving
  // only the border ring showing.
  FillSolid(dc, outer, s.captionBorder);
  RECT caption{border, border, outer.right - border, client.top};
  FillSolid(dc, caption, bar);
  RECT edge{border, client.top - 1, outer.right - border, client.top};  // a line between bar and client
  FillSolid(dc, edge, s.captionBorder);
  caption.bottom -= 1;

  const UINT dpi = DpiOfWindow(window);
  const int height = caption.bottom - caption.top;
  const int iconSize = Scaled(16, dpi);
  int textLeft = caption.left + Scaled(6, dpi);
  HICON icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL2, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM));
  // The icon needs a band at least 16 design pixels tall; drawing it moves the title 22 design
  // pixels further right.
  if (icon && height >= iconSize) {
    DrawIconEx(dc, textLeft, caption.top + (height - iconSize) / 2, icon, iconSize, iconSize, 0, nullptr,
               DI_NORMAL);
    textLeft += Scaled(22, dpi);
  }

  // Buttons from the right, where the system hit-tests them: close, then maximise and minimise.
  const int button = MetricFor(SM_CXSIZE, dpi);
  RECT box{caption.right - button, caption.top, caption.right, caption.bottom};
  const COLORREF glyph = active ? s.captionText : Mix(s.captionText, bar);
  if (style & WS_SYSMENU) {
    Glyph(dc, box, 0, glyph, dpi);
    // Maximise and minimise are both drawn when either style is set, the absent one dimmed by a
    // second Mix toward the bar.
    if (style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) {
      OffsetRect(&box, -button, 0);
      Glyph(dc, box, 1, style & WS_MAXIMIZEBOX ? glyph : Mix(glyph, bar), dpi);
      OffsetRect(&box, -button, 0);
      Glyph(dc, box, 2, style & WS_MINIMIZEBOX ? glyph : Mix(glyph, bar), dpi);
    }
  }

  wchar_t title[256];
  const int n = GetWindowTextW(window, title, 256);
  HFONT titleFont = CaptionFontFor(theme, dpi);
  // The title stops four design pixels left of the last button box, which stays the rightmost one
  // when no buttons are drawn; a null caption font falls back to the theme's.
  DrawLabel(dc, title, n, {textLeft, caption.top, box.left - Scaled(4, dpi), caption.bottom}, glyph,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS,
            titleFont ? titleFont : theme.font.get());
}
