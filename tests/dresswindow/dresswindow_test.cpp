// DressWindow: which skin reaches the engine, what DressingState keeps, and that a missing engine
// only takes the skin away.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "dressing/BuiltinSkins.h"
#include "dressing/DressWindow.h"
#include "dressing/SkinEngineModule.h"

namespace {

// Each test gets its own hidden popup. The engine module is shared across tests, so SetUp loads it
// only when it is missing or has been freed, as MissingEngineSkipsOnlyTheSkin leaves it.
class DressWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    window = CreateWindowExW(0, L"Static", L"dressed", WS_POPUP, 10, 10, 200, 100, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    if (!(SkinEngineModule && SkinEngineModule->Handle())) {
      ASSERT_TRUE(LoadSkinEngine());
    }
  }
  void TearDown() override { DestroyWindow(window); }
  HWND window = nullptr;
};

TEST_F(DressWindowTest, ChoosesTheSkinAndKeepsTheRawNumber) {
  // A built-in blob passed as data under number 4, so that case shows given data winning over the
  // number.
  const Bytes custom(BuiltinSkin(7, 1));
  // Param fields left as {} are not given. Numbers outside the built-in range (0, 12, -3) fall
  // back to skin 1, and a variant of 0 or none falls back to 2. skinNumber keeps the number as
  // passed, so 12 stores 12 while dressing with skin 1 variant 1.
  struct Case {
    Param<int32_t> number, variant;
    Param<Bytes> data;
    Bytes expected;
  } cases[] = {
      {9, 1, {}, BuiltinSkin(9, 1)},
      {9, 2, {}, BuiltinSkin(9, 2)},
      {0, 1, {}, BuiltinSkin(1, 1)},
      {12, 1, {}, BuiltinSkin(1, 1)},
      {-3, 2, {}, BuiltinSkin(1, 2)},
      {3, 0, {}, BuiltinSkin(3, 2)},
      {3, {}, {}, BuiltinSkin(3, 2)},
      {{}, {}, {}, BuiltinSkin(1, 2)},
      {4, 1, custom, custom},
      {4, 1, Bytes{}, BuiltinSkin(4, 1)},  // empty data does not count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DressWindow(window, {.skinData = c.data, .skinNumber = c.number,
                                   .skinVariant = c.variant}),
              1)
        << c.number.value;
    EXPECT_EQ(DressingState.skinBytes, c.expected) << c.number.value << "/" << c.variant.value;
    EXPECT_EQ(DressingState.skinNumber, c.number.value);
  }
}

// A visible window of a class of the test's own, whose background the engine paints from the
// skin's window colour.
HWND MakePaintedWindow() {
  // The class is registered once per process. A second registration of the same name would fail,
  // so the result is kept in a static.
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"DressedTestWindow";
    return RegisterClassW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, L"DressedTestWindow", L"painted", WS_POPUP | WS_VISIBLE, 30, 30, 200, 120,
                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

COLORREF BackgroundOf(HWND painted) {
  // Repaints synchronously, then drains the queue so any posted paint work is done before the
  // pixel at (150,90) is read; that point lies inside the 200×120 client area.
  RedrawWindow(painted, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  HDC dc = GetDC(painted);
  const COLORREF c = GetPixel(dc, 150, 90);
  ReleaseDC(painted, dc);
  return c;
}

// Tolerates one unit per channel, so a green of 0xB2 still matches the 0xB3 expected in the
// brightness case.
bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= 1 && std::abs(GetGValue(a) - GetGValue(b)) <= 1 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 1;
}

// The three adjustments reach the engine in their places: hue, saturation, brightness.
TEST_F(DressWindowTest, EngineResultAndAdjustmentsPassThrough) {
  // One byte the engine cannot read gives 0, yet skinBytes still records it, so the state is kept
  // whatever the engine's result.
  EXPECT_EQ(DressWindow(window, {.skinData = Bytes{'x'}}), 0);  // the engine cannot read it
  EXPECT_EQ(DressingState.skinBytes, Bytes{'x'});

  // Skin 2 with its window background set to #3366CC (hue 220, saturation 0.6, lightness 0.5), so
  // each adjustment moves it somewhere of its own.
  const Bytes builtin = BuiltinSkin(2, 1);
  std::string skin(builtin.begin(), builtin.end());
  // Searches from the [window] section so an earlier background line is left alone. 14 is the
  // length of "background = #", which leaves the six hex digits to replace.
  const size_t at = skin.find("background = #", skin.find("[window]"));
  ASSERT_NE(at, std::string::npos);
  skin.replace(at + 14, 6, "3366CC");
  const Bytes blue(skin.begin(), skin.end());

  HWND painted = MakePaintedWindow();
  ASSERT_NE(painted, nullptr);
  // Worked values for #3366CC. Hue 180 gives the complement, each channel 0xFF minus the old one.
  // Saturation -100 leaves grey at lightness 0.5, which is 0x80. Brightness -100 gives black.
  // Brightness 50 goes halfway to white, e.g. red 0x33 + (0xFF - 0x33) / 2 = 0x99.
  const struct {
    int32_t hue, saturation, brightness;
    COLORREF expected;
  } cases[] = {
      {0, 0, 0, RGB(0x33, 0x66, 0xCC)},    {180, 0, 0, RGB(0xCC, 0x99, 0x33)},
      {0, -100, 0, RGB(0x80, 0x80, 0x80)}, {0, 0, -100, RGB(0x00, 0x00, 0x00)},
      {0, 0, 50, RGB(0x99, 0xB3, 0xE6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hue << "," << c.saturation << "," << c.brightness);
    EXPECT_EQ(DressWindow(painted, {.skinData = blue, .skinNumber = 2, .skinVariant = 1,
                                    .skinAdjust1 = c.hue, .skinAdjust2 = c.saturation,
                                    .skinAdjust3 = c.brightness}),
              1);
    const COLORREF seen = BackgroundOf(painted);
    EXPECT_TRUE(Near(seen, c.expected)) << std::hex << seen << " not " << c.expected;
  }
  DestroyWindow(painted);
}

TEST(BuiltinSkins, SizesOfTheEighteenBlobs) {
  const size_t sizes[9][2] = {{4343, 4349}, {5784, 5798}, {11295, 11299}, {7606, 7613}, {5179, 5176},
                              {3553, 3525}, {4219, 4228}, {3687, 3691},   {7573, 7579}};
  for (int n = 1; n <= 9; ++n)
    for (int v = 1; v <= 2; ++v) EXPECT_EQ(BuiltinSkin(n, v).size(), sizes[n - 1][v - 1]) << n << "-" << v;
  // BuiltinSkin itself returns nothing out of range; the fallback to skin 1 seen above happens in
  // DressWindow.
  EXPECT_TRUE(BuiltinSkin(0, 1).empty());
  EXPECT_TRUE(BuiltinSkin(1, 3).empty());
}

TEST_F(DressWindowTest, ShadowSettingsAndDefaults) {
  // Defaults of RGB(120,120,120) and size 4 appear when a shadow is asked for, either at start or
  // as kind 1 or 2. With no shadow, or with kind 5, colour and size are stored as passed, 0 when
  // not given. In every case here the kind is stored as passed.
  struct Case {
    const char* what;
    Param<int32_t> atStart, kind;
    Param<uint32_t> colour;
    Param<int32_t> size;
    uint32_t storedColour;
    int32_t storedSize;
  } cases[] = {
      {"layered at start, defaults", 1, {}, {}, {}, RGB(120, 120, 120), 4},
      {"drawn, colour given", {}, 2, 0x00112233u, {}, 0x00112233u, 4},
      {"layered twice, size given", 1, 1, {}, 9, RGB(120, 120, 120), 9},
      {"no shadow keeps raw values", {}, {}, 0x00445566u, {}, 0x00445566u, 0},
      {"unknown kind keeps raw values", {}, 5, {}, 7, 0, 7},
  };
  for (const Case& c : cases) {
    DressWindow(window, {.skinNumber = 9, .skinVariant = 1, .shadowAtStart = c.atStart,
                         .shadowKind = c.kind, .shadowColour = c.colour, .shadowSize = c.size});
    EXPECT_EQ(DressingState.shadowColour, c.storedColour) << c.what;
    EXPECT_EQ(DressingState.shadowSize, c.storedSize) << c.what;
    EXPECT_EQ(DressingState.shadowKind, c.kind.value) << c.what;
  }
  EXPECT_EQ(DressingState.shadowsOn, 1);  // set by the first call, never reset since
  // Kept to compare after another call that asks for a shadow at start.
  const ULONG_PTR token = DressingState.dressingGdiplusToken;
  EXPECT_NE(token, 0u);
  DressWindow(window, {.skinNumber = 9, .skinVariant = 1, .shadowAtStart = 1});
  EXPECT_EQ(DressingState.dressingGdiplusToken, token);  // started once
}

TEST_F(DressWindowTest, MissingEngineSkipsOnlyTheSkin) {
  // With the engine freed, DressWindow returns 0 but still records the chosen skin and the shadow
  // settings.
  ASSERT_TRUE(SkinEngineModule->Free());
  EXPECT_EQ(DressWindow(window, {.skinNumber = 5, .skinVariant = 1, .shadowKind = 2,
                                .shadowColour = 0x00ABCDEFu, .shadowSize = 6}),
            0);
  EXPECT_EQ(DressingState.skinBytes, BuiltinSkin(5, 1));
  EXPECT_EQ(DressingState.shadowKind, 2);
  EXPECT_EQ(DressingState.shadowColour, 0x00ABCDEFu);
  EXPECT_EQ(DressingState.shadowSize, 6);
  MemoryModule notTheEngine;  // a module without the export behaves the same
  EXPECT_EQ(notTheEngine.FindExport("SkinEngine_Attach"), nullptr);
  // Reloaded so the lookups below, and later tests, have the engine again.
  ASSERT_TRUE(LoadSkinEngine());
  // Export lookup is case-sensitive.
  EXPECT_EQ(SkinEngineModule->FindExport("skinengine_attach"), nullptr);
  EXPECT_NE(SkinEngineModule->FindExport("SkinEngine_Attach"), nullptr);
}

TEST_F(DressWindowTest, PromptSoundOnlyWithTheRedirection) {
  // promptSound changes only when redirectMessageBoxes is 1. The second call, with 0, leaves the 1
  // from the first, and the third resets it.
  DressWindow(window, {.skinNumber = 9, .skinVariant = 1, .redirectMessageBoxes = 1,
                       .promptSound = 1});
  EXPECT_EQ(DressingState.promptSound, 1);
  DressWindow(window, {.skinNumber = 9, .skinVariant = 1, .redirectMessageBoxes = 0,
                       .promptSound = 0});
  EXPECT_EQ(DressingState.promptSound, 1);
  DressWindow(window, {.skinNumber = 9, .skinVariant = 1, .redirectMessageBoxes = 1,
                       .promptSound = 0});
  EXPECT_EQ(DressingState.promptSound, 0);
}

}  // namespace
