/*
 * Looks up fonts and brushes in static maps; operator[] inserts a null handle for a new key, which
 * the first call fills and every later call returns.
 */
#include "forms/CachedGdi.h"

#include <map>

#include "forms/Dpi.h"

HFONT DefaultFont(UINT dpi) {
  static std::map<UINT, HFONT> fonts;
  HFONT& font = fonts[dpi];
  if (!font) {
    LOGFONTW lf{};
    // A negative height sets the character height rather than the cell height: 12 at 96 dpi
    // becomes 18 at 144.
    lf.lfHeight = -ScaleForDpi(12, dpi);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    lstrcpyW(lf.lfFaceName, L"SimSun");
    font = CreateFontIndirectW(&lf);
  }
  return font;
}

HBRUSH SolidBrush(int colour) {
  static std::map<int, HBRUSH> brushes;
  HBRUSH& brush = brushes[colour];
  if (!brush) brush = CreateSolidBrush(static_cast<COLORREF>(colour));
  return brush;
}
