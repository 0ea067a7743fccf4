#pragma once
// The skin in force, with the GDI objects made from it once for every window that draws with it.
#include <windows.h>

#include "skinengine/SkinFormat.h"
#include "win/Scoped.h"

struct Theme {
  Skin skin;
  GdiObject<HBRUSH> windowBrush;
  GdiObject<HBRUSH> editBrush;
  GdiObject<HFONT> font;
  GdiObject<HFONT> captionFont;  // the font in bold for window titles; null when it cannot be made
  UINT fontDpi = 0;              // the resolution the fonts above are made for
  // The title font for a window on a screen of another resolution, made when first wanted.
  UINT otherDpi = 0;
  GdiObject<HFONT> otherCaptionFont;
};

// The title font for a window drawn at `dpi`; null when it cannot be made.
HFONT CaptionFontFor(Theme& theme, UINT dpi);

// Null when the GDI objects cannot be made. The theme is freed with delete.
Theme* MakeTheme(const Skin& skin);

// The theme windows draw with now; null before the first skin that parsed.
extern Theme* currentTheme;
