/*
 * Builds a skin's brushes and fonts once and hands out the font that matches a window's display
 * resolution. MakeTheme creates both brushes and a body and bold caption font at the screen's
 * resolution. FontFor and CaptionFontFor return that first pair for its own resolution or for 0.
 * For any other resolution they fill the next free slot of `other` through OtherFonts, and fall
 * back to the first pair when no slot can be filled. IsThemeFont looks only at body fonts.
 */
#include "skinengine/Theme.h"

Theme* currentTheme = nullptr;

namespace {

GdiObject<HFONT> MakeFont(const Skin& skin, UINT dpi, int weight) {
  // A negative height asks for the character height in pixels, so points scale with dpi: a 9-point
  // skin gives -12 at 96 dpi and -18 at 144.
  return GdiObject<HFONT>(CreateFontA(-MulDiv(skin.fontSize, int(dpi), 72), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                                      GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                      DEFAULT_PITCH | FF_SWISS, skin.fontFace));
}

// The fonts for `dpi` other than the theme's first ones, made on first use; null when every
// place is taken.
ThemeFonts* OtherFonts(Theme& theme, UINT dpi) {
  for (ThemeFonts& fonts : theme.other) {
    if (fonts.dpi == dpi) return &fonts;
    // Slots fill in order, so the first slot with dpi 0 ends the search, because every slot before
    // it was already compared.
    if (fonts.dpi == 0) {
      fonts.font = MakeFont(theme.skin, dpi, theme.skin.fontWeight);
      if (!fonts.font) return nullptr;
      fonts.captionFont = MakeFont(theme.skin, dpi, FW_BOLD);
      // The dpi is set only after the body font exists, so a failed attempt leaves the slot free
      // to try again.
      fonts.dpi = dpi;
      return &fonts;
    }
  }
  return nullptr;
}

UINT ScreenDpi() {
  WindowDc screen(nullptr);
  // Falls back to 96 when the screen DC cannot be had or reports a value that is not positive.
  const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
  return dpi > 0 ? UINT(dpi) : 96;
}

}  // namespace

UINT DpiOfWindow(HWND window) {
  using ForWindow = UINT(WINAPI*)(HWND);
  // The function is looked up at run time and only once. A null result means the system lacks it.
  static const auto forWindow = reinterpret_cast<ForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (const UINT dpi = forWindow && window ? forWindow(window) : 0) return dpi;
  return ScreenDpi();
}

Theme* MakeTheme(const Skin& skin) {
  auto* theme = new Theme{skin};
  theme->windowBrush.reset(CreateSolidBrush(skin.windowBackground));
  theme->editBrush.reset(CreateSolidBrush(skin.editBackground));
  theme->fontDpi = ScreenDpi();
  theme->font = MakeFont(skin, theme->fontDpi, skin.fontWeight);
  // The caption font is made after this check, so its failure does not stop the theme.
  if (!theme->windowBrush || !theme->editBrush || !theme->font) {
    delete theme;
    return nullptr;
  }
  theme->captionFont = MakeFont(skin, theme->fontDpi, FW_BOLD);
  return theme;
}

HFONT FontFor(Theme& theme, UINT dpi) {
  // A dpi of 0 means the resolution is unknown and takes the first font.
  if (dpi == theme.fontDpi || dpi == 0) return theme.font.get();
  const ThemeFonts* fonts = OtherFonts(theme, dpi);
  return fonts ? fonts->font.get() : theme.font.get();
}

HFONT CaptionFontFor(Theme& theme, UINT dpi) {
  // With no first caption font, other resolutions are not tried either.
  if (dpi == theme.fontDpi || dpi == 0 || !theme.captionFont) return theme.captionFont.get();
  const ThemeFonts* fonts = OtherFonts(theme, dpi);
  return fonts ? fonts->captionFont.get() : theme.captionFont.get();
}

bool IsThemeFont(const Theme& theme, HFONT font) {
  if (!font) return false;
  if (font == theme.font.get()) return true;
  for (const ThemeFonts& fonts : theme.other)
    if (fonts.dpi && font == fonts.font.get()) return true;
  return false;
}
