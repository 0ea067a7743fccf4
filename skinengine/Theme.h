#pragma once
// The skin in force, with the GDI objects made from it once for every window that draws with it.
#include <windows.h>

#include "skinengine/SkinFormat.h"
#include "win/Scoped.h"

// The skin's font and its bold title font for one display resolution.
struct ThemeFonts {
  UINT dpi = 0;
  GdiObject<HFONT> font;
  GdiObject<HFONT> captionFont;  // null when it cannot be made
};

struct Theme {
  Skin skin;
  GdiObject<HBRUSH> windowBrush;
  GdiObject<HBRUSH> editBrush;
  GdiObject<HFONT> font;
  GdiObject<HFONT> captionFont;  // the font in bold for window titles; null when it cannot be made
  UINT fontDpi = 0;              // the resolution the fonts above are made for
  // The fonts for windows on screens of other resolutions, made when first wanted and kept while
  // the theme lives, since controls hold them.
  ThemeFonts other[8];
};

// The resolution a window is drawn at: its own where the system knows it per window (every
// screen its own), else the screen's.
UINT DpiOfWindow(HWND window);

// The skin's font for a window drawn at `dpi`; the theme's first font when no other can be made.
HFONT FontFor(Theme& theme, UINT dpi);
// The title font for a window drawn at `dpi`; null when it cannot be made.
HFONT CaptionFontFor(Theme& theme, UINT dpi);
// Whether `font` is one of the theme's fonts, at any resolution.
bool IsThemeFont(const Theme& theme, HFONT font);

// Null when the GDI objects cannot be made. The theme is freed with delete.
Theme* MakeTheme(const Skin& skin);

// The theme windows draw with now; null before the first skin that parsed.
extern Theme* currentTheme;
