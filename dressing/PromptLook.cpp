#include "dressing/PromptLook.h"

#include <commctrl.h>

#include "dressing/DressingState.h"
#include "forms/Dpi.h"
#include "skinengine/CaptionGlyph.h"
#include "skinengine/SkinFormat.h"
#include "win/Scoped.h"

namespace {

// Room between the band's left edge and the title, as on the engine's captions.
constexpr int kTitleInset = 10;

struct Look {
  COLORREF band, text, hot;
  GdiObject<HFONT> titleFont;
  int bandHeight;  // in the prompt's client area, in pixels
  int ruleTop;     // the separator's top within the bottom area, in pixels
  int titleInset;
  bool closeHot = false;
};

enum SubclassId : UINT_PTR { kWindowId = 1, kBackgroundId, kTitleId, kCloseId, kBottomId };

COLORREF Blend(COLORREF a, COLORREF b, int percentOfB) {
  auto mix = [percentOfB](int x, int y) { return (x * (100 - percentOfB) + y * percentOfB) / 100; };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
             mix(GetBValue(a), GetBValue(b)));
}

// The skin the dressing last handed to the engine; false when there is none or it cannot be read.
bool RememberedSkin(Skin& skin) {
  const Bytes& bytes = DressingState.skinBytes;
  return !bytes.empty() && ParseSkin(reinterpret_cast<const char*>(bytes.data()), bytes.size(), skin);
}

// The skin's caption colours; the system's when the remembered skin cannot be read.
Look* MakeLook() {
  auto* look = new Look{GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_CAPTIONTEXT), 0, {}, 0, 0};
  Skin skin;
  if (RememberedSkin(skin)) {
    look->band = skin.captionBackground;
    look->text = skin.captionText;
  }
  look->hot = Blend(look->band, look->text, 25);
  return look;
}

// The skin's font in bold at `dpi`, else the system's face at the same size.
GdiObject<HFONT> TitleFont(UINT dpi) {
  LOGFONTW font{};
  font.lfWeight = FW_BOLD;
  font.lfCharSet = GB2312_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  const int pixelsPerInch = static_cast<int>(dpi);
  Skin skin;
  if (RememberedSkin(skin)) {
    font.lfHeight = -MulDiv(skin.fontSize, pixelsPerInch, 72);
    MultiByteToWideChar(CP_ACP, 0, skin.fontFace, -1, font.lfFaceName, LF_FACESIZE);
  } else {
    font.lfHeight = -MulDiv(9, pixelsPerInch, 72);
    lstrcpyW(font.lfFaceName, L"SimSun");
  }
  return GdiObject<HFONT>(CreateFontIndirectW(&font));
}

Look& LookOf(DWORD_PTR ref) { return *reinterpret_cast<Look*>(ref); }

RECT ClientOf(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  return r;
}

int TopIn(HWND window, HWND ancestor) {
  POINT p{0, 0};
  MapWindowPoints(window, ancestor, &p, 1);
  return p.y;
}

// Paints through `draw` between BeginPaint and EndPaint.
template <class Draw>
void Paint(HWND window, Draw draw) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc) draw(dc, ClientOf(window));
  EndPaint(window, &ps);
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

COLORREF BackOf(HWND window) {
  Form* form = Form::FromHandle(GetAncestor(window, GA_ROOT));
  Control* control = form ? form->FromChild(window) : nullptr;
  const int colour = control ? control->GetBackColour() : -1;
  return colour >= 0 ? static_cast<COLORREF>(colour) : GetSysColor(COLOR_WINDOW);
}

// The height of a caption button of the other windows: their title bar less the line under it.
int CaptionButtonHeight(UINT dpi) { return SystemMetricForDpi(SM_CYCAPTION, dpi) - 1; }

// What depends on the resolution: the title's font and inset, and where the band and the rule end
// among the controls the form has laid out.
void Measure(Look& look, Form& prompt, UINT dpi) {
  look.titleFont = TitleFont(dpi);
  look.titleInset = ScaleForDpi(kTitleInset, dpi);
  // The band reaches from the top edge down to the end of the title line.
  look.bandHeight = PromptBandHeight(prompt);
  look.ruleTop = TopIn(prompt["图片框3"].Handle(), prompt["外形框1"].Handle());
}

// Points of the band let the hit test fall through to the window, which answers "caption".
LRESULT CALLBACK LookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                          DWORD_PTR ref) {
  Look& look = LookOf(ref);
  HWND root = GetAncestor(window, GA_ROOT);
  switch (message) {
    case WM_NCHITTEST: {
      const LRESULT hit = DefSubclassProc(window, message, wParam, lParam);
      if (id == kCloseId || hit != HTCLIENT) return hit;
      POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ScreenToClient(root, &p);
      if (p.y >= look.bandHeight) return hit;
      return id == kWindowId ? HTCAPTION : HTTRANSPARENT;
    }
    case WM_ERASEBKGND:
      if (id == kWindowId) break;
      return 1;
    case WM_PAINT:
      switch (id) {
        case kBackgroundId:
          Paint(window, [&](HDC dc, RECT r) {
            Fill(dc, r, BackOf(window));
            r.bottom = look.bandHeight - TopIn(window, root);
            Fill(dc, r, look.band);
          });
          return 0;
        case kTitleId:
          Paint(window, [&](HDC dc, RECT r) {
            Fill(dc, r, look.band);
            wchar_t title[512];
            const int n = GetWindowTextW(window, title, 512);
            // Centred in the whole band, not just in the line's own box.
            const int top = TopIn(window, root);
            RECT text{look.titleInset, -top, r.right - look.titleInset, look.bandHeight - top};
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, look.text);
            SelectedObject withFont(dc, look.titleFont ? look.titleFont.get() : GetStockObject(DEFAULT_GUI_FONT));
            DrawTextW(dc, title, n, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
          });
          return 0;
        case kCloseId:
          Paint(window, [&](HDC dc, RECT r) {
            Fill(dc, r, look.closeHot ? look.hot : look.band);
            // The box of a caption button of the other windows, centred on this button.
            const UINT dpi = DpiOf(window);
            const int width = SystemMetricForDpi(SM_CXSIZE, dpi), height = CaptionButtonHeight(dpi);
            const int left = (r.right - width) / 2, top = (r.bottom - height) / 2;
            DrawCloseGlyph(dc, {left, top, left + width, top + height}, look.text, ScaleForDpi(2, dpi));
          });
          return 0;
        case kBottomId:
          // One rule only: the bottom area has no outline of its own, and its tint starts at the
          // separator line, so the line is the single edge between message and buttons.
          Paint(window, [&](HDC dc, RECT r) {
            RECT above = r;
            above.bottom = look.ruleTop;
            Fill(dc, above, BackOf(GetParent(window)));
            r.top = look.ruleTop;
            Fill(dc, r, BackOf(window));
          });
          return 0;
      }
      break;
    case WM_MOUSEMOVE:
      if (id == kCloseId && !look.closeHot) {
        look.closeHot = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        InvalidateRect(window, nullptr, FALSE);
      }
      break;
    case WM_MOUSELEAVE:
      if (id == kCloseId) {
        look.closeHot = false;
        InvalidateRect(window, nullptr, FALSE);
      }
      break;
    case WM_DPICHANGED:
      if (id == kWindowId) {
        // The form lays its controls out again for the new screen first.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (Form* prompt = Form::FromHandle(window)) Measure(look, *prompt, DpiOf(window));
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return result;
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, LookProc, id);
      if (id == kWindowId) delete &look;
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

int PromptBandHeight(Form& prompt) {
  HWND title = prompt["标签1"].Handle();
  return TopIn(title, prompt.Handle()) + ClientOf(title).bottom;
}

void DressPromptLook(Form& prompt) {
  Look* look = MakeLook();
  Measure(*look, prompt, DpiOf(prompt.Handle()));
  Control& bottom = prompt["外形框1"];
  const auto ref = reinterpret_cast<DWORD_PTR>(look);
  // The window's subclass owns the look; the children go before it.
  SetWindowSubclass(prompt.Handle(), LookProc, kWindowId, ref);
  SetWindowSubclass(prompt["图片框1"].Handle(), LookProc, kBackgroundId, ref);
  SetWindowSubclass(prompt["标签1"].Handle(), LookProc, kTitleId, ref);
  SetWindowSubclass(prompt["gb"].Handle(), LookProc, kCloseId, ref);
  SetWindowSubclass(bottom.Handle(), LookProc, kBottomId, ref);
}
