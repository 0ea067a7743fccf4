#pragma once
// The close mark of a title bar, shared by the engine's captions and the program's own title bands
// so that both look alike. Drawn as lines, so no symbol font is needed.
#include <windows.h>

#include "win/Scoped.h"

// A cross of `strokes`-pixel strokes (two at 96 dots per inch) centred in `box`, a quarter of the
// box's height from its middle.
inline void DrawCloseGlyph(HDC dc, const RECT& box, COLORREF colour, int strokes = 2) {
  const int size = (box.bottom - box.top) / 4;
  const int cx = (box.left + box.right) / 2 - (strokes - 2) / 2, cy = (box.top + box.bottom) / 2;
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, colour));
  SelectedObject withPen(dc, pen.get());
  for (int d = 0; d < strokes; ++d) {
    MoveToEx(dc, cx - size + d, cy - size, nullptr);
    LineTo(dc, cx + size + 1 + d, cy + size + 1);
    MoveToEx(dc, cx + size - 1 + d, cy - size, nullptr);
    LineTo(dc, cx - size - 2 + d, cy + size + 1);
  }
}
