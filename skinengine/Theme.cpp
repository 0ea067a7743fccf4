#include "skinengine/Theme.h"

Theme* currentTheme = nullptr;

Theme* MakeTheme(const Skin& skin) {
  auto* theme = new Theme{skin};
  theme->windowBrush.reset(CreateSolidBrush(skin.windowBackground));
  theme->editBrush.reset(CreateSolidBrush(skin.editBackground));
  {
    WindowDc screen(nullptr);
    theme->fontDpi = UINT(GetDeviceCaps(screen.get(), LOGPIXELSY));
  }
  const int height = -MulDiv(skin.fontSize, int(theme->fontDpi), 72);
  theme->font.reset(CreateFontA(height, 0, 0, 0, skin.fontWeight, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                DEFAULT_PITCH | FF_SWISS, skin.fontFace));
  if (!theme->windowBrush || !theme->editBrush || !theme->font) {
    delete theme;
    return nullptr;
  }
  LOGFONTW bold{};
  GetObjectW(theme->font.get(), sizeof bold, &bold);
  bold.lfWeight = FW_BOLD;
  theme->captionFont.reset(CreateFontIndirectW(&bold));
  return theme;
}

HFONT CaptionFontFor(Theme& theme, UINT dpi) {
  if (dpi == theme.fontDpi || !theme.captionFont) return theme.captionFont.get();
  if (dpi != theme.otherDpi) {
    LOGFONTW bold{};
    GetObjectW(theme.captionFont.get(), sizeof bold, &bold);
    bold.lfHeight = -MulDiv(theme.skin.fontSize, int(dpi), 72);
    theme.otherCaptionFont.reset(CreateFontIndirectW(&bold));
    theme.otherDpi = dpi;
  }
  return theme.otherCaptionFont.get();
}
