/*
 * Draws text in a box scaled for a DPI, and shrinks the font one pixel at a time when it would lay
 * out worse than the same text does at 96. Measure gives the line count and widest line from a
 * DT_CALCRECT pass. The design measure is taken once, with the font and box unscaled to 96, and
 * every candidate size is compared against it.
 */
#include "forms/ScaledText.h"

#include <cstdlib>
#include <utility>

#include "forms/Dpi.h"
#include "win/Scoped.h"

namespace {

struct Extent {
  int lines = 0;
  int widest = 0;
};

// How the font selected into `dc` lays the text out in `width`.
Extent Measure(HDC dc, const wchar_t* text, int n, int width, UINT format) {
  RECT box{0, 0, width, 0};
  // Only the box size is wanted, so the vertical placement flags are masked off for the measuring
  // pass.
  DrawTextW(dc, text, n, &box, (format & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
  TEXTMETRICW metrics{};
  if (!GetTextMetricsW(dc, &metrics) || metrics.tmHeight <= 0) return {};
  // Lines are the box height over the font height, rounded up: a 50-pixel box with 16-pixel lines
  // gives (50+15)/16 = 4.
  return {(box.bottom - box.top + metrics.tmHeight - 1) / metrics.tmHeight, box.right - box.left};
}

bool LaysOutWorse(const Extent& scaled, int width, const Extent& design, int designWidth) {
  // Worse means more lines, or overrunning the width where the design text fitted its design
  // width.
  return scaled.lines > design.lines || (scaled.widest > width && design.widest <= designWidth);
}

}  // namespace

void DrawScaledText(HDC dc, const wchar_t* text, int n, RECT rect, UINT format, UINT dpi) {
  LOGFONTW font{};
  // At the design DPI, with no text, when only measuring, or with no readable font height, there
  // is nothing to compare, so plain DrawTextW is used.
  if (dpi == kDesignDpi || n == 0 || (format & DT_CALCRECT) ||
      !GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font) || font.lfHeight == 0) {
    DrawTextW(dc, text, n, &rect, format);
    return;
  }
  const int width = rect.right - rect.left, designWidth = UnscaleForDpi(width, dpi);
  Extent design;
  {
    LOGFONTW designFont = font;
    designFont.lfHeight = UnscaleForDpi(font.lfHeight, dpi);
    designFont.lfWidth = UnscaleForDpi(font.lfWidth, dpi);
    const GdiObject<HFONT> made(CreateFontIndirectW(&designFont));
    if (!made) {
      DrawTextW(dc, text, n, &rect, format);
      return;
    }
    const SelectedObject selected(dc, made.get());
    design = Measure(dc, text, n, designWidth, format);
  }
  if (!LaysOutWorse(Measure(dc, text, n, width, format), width, design, designWidth)) {
    DrawTextW(dc, text, n, &rect, format);
    return;
  }
  // Smaller a pixel at a time, never below the size the text has at 96.
  const int sign = font.lfHeight < 0 ? -1 : 1;
  const int designHeight = std::abs(UnscaleForDpi(font.lfHeight, dpi));
  GdiObject<HFONT> fitting;
  // Heights run from one below the current height down to the design height inclusive, and the
  // first that lays out no worse is kept.
  for (int height = std::abs(font.lfHeight) - 1; height >= designHeight; --height) {
    LOGFONTW smaller = font;
    smaller.lfHeight = sign * height;
    // A width of 0 lets the font mapper pick a width for the new height.
    smaller.lfWidth = 0;
    GdiObject<HFONT> made(CreateFontIndirectW(&smaller));
    if (!made) break;
    const SelectedObject selected(dc, made.get());
    if (!LaysOutWorse(Measure(dc, text, n, width, format), width, design, designWidth)) {
      // Moved out so the chosen font outlives the loop pass, whose selection is undone when the
      // pass ends.
      fitting = std::move(made);
      break;
    }
  }
  // Where no size fits, the text is drawn as it would be anyway.
  const SelectedObject selected(dc, fitting ? fitting.get() : GetCurrentObject(dc, OBJ_FONT));
  DrawTextW(dc, text, n, &rect, format);
}
