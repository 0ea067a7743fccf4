// Label texts on finer displays keep the lines they have at 96 dots per inch.
#include <windows.h>

#include <gtest/gtest.h>

#include "forms/CachedGdi.h"
#include "forms/Dpi.h"
#include "forms/ScaledText.h"
#include "win/Scoped.h"

namespace {

struct Ink {
  int right = -1, bottom = -1;
};

// Draws `text` black on white, as a label does, in a box of the form tables' `width` at `dpi`
// with room below it for every line the text breaks into; returns where the ink ends.
Ink DrawLabelText(const wchar_t* text, int width, UINT dpi, int& lineHeight) {
  const int boxWidth = ScaleForDpi(width, dpi), boxHeight = ScaleForDpi(80, dpi);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, boxWidth, -boxHeight, 1, 32, BI_RGB};
  void* bits = nullptr;
  const GdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const MemoryDc dc(CreateCompatibleDC(nullptr));
  if (!bitmap || !dc) return {};
  const SelectedObject selectedBitmap(dc.get(), bitmap.get());
  const SelectedObject font(dc.get(), DefaultFont(dpi));
  RECT box{0, 0, boxWidth, boxHeight};
  FillRect(dc.get(), &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc.get(), TRANSPARENT);
  SetTextColor(dc.get(), RGB(0, 0, 0));
  DrawScaledText(dc.get(), text, lstrlenW(text), box, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX, dpi);
  GdiFlush();
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  lineHeight = metrics.tmHeight;
  Ink ink;
  const auto* pixels = static_cast<const DWORD*>(bits);
  for (int y = 0; y < boxHeight; ++y)
    for (int x = 0; x < boxWidth; ++x)
      if ((pixels[y * boxWidth + x] & 0xFFFFFF) != 0xFFFFFF) {
        if (x > ink.right) ink.right = x;
        ink.bottom = y;
      }
  return ink;
}

// The main window's status label: one line of exactly its 72 pixels at 96, where the Latin
// letters' widths, rounded at each size, made it wrap its last character at 144 and 192.
TEST(ScaledText, ATextThatFitsOneLineAt96FitsOneLineWhenScaled) {
  const wchar_t* status = L" \u7b49\u5f85URL\u8f93\u5165";  // " 等待URL输入"
  for (UINT dpi : {96u, 120u, 144u, 168u, 192u}) {
    SCOPED_TRACE(dpi);
    int lineHeight = 0;
    const Ink ink = DrawLabelText(status, 72, dpi, lineHeight);
    ASSERT_GE(ink.bottom, 0) << "nothing drawn";
    EXPECT_LT(ink.bottom, lineHeight) << "the text broke onto a second line";
    // Made to fit, not shrunk beyond need: it still spans nearly the whole box.
    EXPECT_GE(ink.right, ScaleForDpi(72, dpi) * 9 / 10);
  }
}

}  // namespace
