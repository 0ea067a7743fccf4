#pragma once
// Texts of the form tables on a finer display. Glyph widths do not grow in proportion with the
// font: each is rounded to whole pixels at its own size, so a text that just fits its box at 96
// dots per inch may come out a few pixels wider than the box scaled to 144 or 192, and break onto
// a line the box cannot show.
#include <windows.h>

// DrawTextW with the font selected into `dc`, in a box laid out at `dpi`. Where that font breaks
// the text into more lines, or runs wider than the box, where the same font at 96 did not in the
// box at 96, it is drawn a pixel or a few smaller so that it keeps the lines it has at 96. At 96
// it is DrawTextW itself.
void DrawScaledText(HDC dc, const wchar_t* text, int n, RECT rect, UINT format, UINT dpi);
