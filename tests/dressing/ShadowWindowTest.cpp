// The shadow window's life beside its host, for both kinds: creation, properties, subclassing,
// reuse, removal and following the host through moves, sizes and show states.
#include <windows.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "dressing/DrawnShadow.h"
#include "dressing/LayeredShadow.h"
#include "dressing/ShadowWindow.h"
#include "forms/Runtime.h"
#include "tests/dressing/ShadowProbe.h"

namespace {

// One shadow kind, used as the suite's parameter. apply takes the host, colour, size and whether
// the size was given, and returns 1 when a shadow is in place and 0 otherwise. procedure is what
// that kind installs as the host's window procedure.
struct Kind {
  const char* name;
  int32_t (*apply)(HWND, uint32_t, int32_t, bool);
  WNDPROC procedure;
};

const Kind kLayered{"Layered", ApplyLayeredShadow, LayeredShadowProc};
const Kind kDrawn{"Drawn", ApplyDrawnShadow, DrawnShadowProc};

// apply stores the shadow's handle on the host under kShadowWindowKey, and the removal test
// expects that property to be gone.
HWND ShadowOf(HWND host) { return static_cast<HWND>(GetPropA(host, kShadowWindowKey)); }
// Colour and size live as integers in the property's handle slot, so the raw value compares
// straight against RGB(...) or a count such as 4u.
uintptr_t Prop(HWND window, const char* key) {
  return reinterpret_cast<uintptr_t>(GetPropA(window, key));
}
WNDPROC ProcOf(HWND window) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
}
std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof(name));
  return name;
}
// Rectangles as text, so a mismatch reads plainly.
std::string Show(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}
// The shadow is expected to stand out by `by` on every side. For example, a host at
// (100,100)-(400,300) with size 4 gives (96,96)-(404,304).
std::string Grown(HWND host, int by) {
  RECT r{};
  GetWindowRect(host, &r);
  InflateRect(&r, by, by);
  return Show(r);
}
std::string RectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return Show(r);
}

// The host must keep answering through its own procedure once subclassed.
std::wstring RoundTripText(HWND host, const wchar_t* text) {
  // WM_SETTEXT and WM_GETTEXT both pass through the subclass procedure, so a broken chain to the
  // stored original shows as text that does not come back.
  SetWindowTextW(host, text);
  wchar_t back[64] = {};
  GetWindowTextW(host, back, 64);
  return back;
}

class ShadowWindow : public ::testing::TestWithParam<Kind> {};

TEST_P(ShadowWindow, AppliesAroundHostAsOwnedClickThroughPopup) {
  const Kind& kind = GetParam();
  TestHost host;
  // Read before applying, to check that the subclass keeps exactly this procedure under
  // kShadowProcKey.
  const WNDPROC original = ProcOf(host.get());

  ASSERT_EQ(kind.apply(host.get(), RGB(120, 120, 120), 4, true), 1);
  // Lets the messages from the shadow's creation, placement and showing run before anything is
  // checked.
  ProcessPendingEvents();
  HWND shadow = ShadowOf(host.get());
  ASSERT_TRUE(IsWindow(shadow));
  EXPECT_EQ(GetWindow(shadow, GW_OWNER), host.get());
  EXPECT_TRUE(IsWindowVisible(shadow));
  EXPECT_EQ(RectOf(shadow), Grown(host.get(), 4));
  EXPECT_EQ(Prop(shadow, kShadowColourKey), RGB(120, 120, 120));
  EXPECT_EQ(Prop(shadow, kShadowSizeKey), 4u);
  EXPECT_EQ(ProcOf(host.get()), kind.procedure);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(Prop(host.get(), kShadowProcKey)), original);
  // Non-ASCII text checks that wide strings survive the subclass chain unchanged.
  EXPECT_EQ(RoundTripText(host.get(), L"宿主"), L"宿主");

  const LONG style = GetWindowLongW(shadow, GWL_STYLE);
  const LONG exStyle = GetWindowLongW(shadow, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_TRUE(exStyle & WS_EX_LAYERED);
  EXPECT_TRUE(exStyle & WS_EX_TRANSPARENT);
  // Only the drawn kind has a fixed class and is made disabled and non-activating. The layered
  // kind's class is accepted under either of two names, compared case-insensitively.
  if (kind.procedure == DrawnShadowProc) {
    EXPECT_EQ(ClassOf(shadow), "Nimbo.Shadow");
    EXPECT_TRUE(style & WS_DISABLED);
    EXPECT_TRUE(exStyle & WS_EX_NOACTIVATE);
  } else {
    const std::string cls = ClassOf(shadow);
    EXPECT_TRUE(_stricmp(cls.c_str(), "SysShadow") == 0 || _stricmp(cls.c_str(), "Static") == 0)
        << cls;
  }
}

TEST_P(ShadowWindow, ApplyingAgainReusesWindowAndSubclassesOnce) {
  const Kind& kind = GetParam();
  TestHost host;
  const WNDPROC original = ProcOf(host.get());
  ASSERT_EQ(kind.apply(host.get(), RGB(120, 120, 120), 4, true), 1);
  HWND first = ShadowOf(host.get());

  // A second request with a new colour and size must update the same window rather than make
  // another.
  ASSERT_EQ(kind.apply(host.get(), RGB(0, 0, 255), 7, true), 1);
  ProcessPendingEvents();
  EXPECT_EQ(ShadowOf(host.get()), first);
  EXPECT_EQ(Prop(first, kShadowColourKey), RGB(0, 0, 255));
  EXPECT_EQ(Prop(first, kShadowSizeKey), 7u);
  EXPECT_EQ(RectOf(first), Grown(host.get(), 7));
  // Stored twice, the previous procedure would be our own and every message would loop.
  EXPECT_EQ(reinterpret_cast<WNDPROC>(Prop(host.get(), kShadowProcKey)), original);
  EXPECT_EQ(RoundTripText(host.get(), L"again"), L"again");
}

TEST_P(ShadowWindow, SizeNotGivenIsFive) {
  TestHost host;
  // Size 0 with the given-flag false means no size was given, so the default of 5 applies.
  ASSERT_EQ(GetParam().apply(host.get(), RGB(120, 120, 120), 0, false), 1);
  ProcessPendingEvents();
  HWND shadow = ShadowOf(host.get());
  EXPECT_EQ(Prop(shadow, kShadowSizeKey), 5u);
  EXPECT_EQ(RectOf(shadow), Grown(host.get(), 5));
}

TEST_P(ShadowWindow, SizeBelowOneRemovesShadowAndRestoresHost) {
  // Both zero and a negative size count as removal, and removal returns 0.
  for (int32_t removal : {0, -3}) {
    SCOPED_TRACE(removal);
    TestHost host;
    const WNDPROC original = ProcOf(host.get());
    ASSERT_EQ(GetParam().apply(host.get(), RGB(120, 120, 120), 4, true), 1);
    HWND shadow = ShadowOf(host.get());

    EXPECT_EQ(GetParam().apply(host.get(), 0, removal, true), 0);
    EXPECT_FALSE(IsWindow(shadow));
    EXPECT_EQ(GetPropA(host.get(), kShadowWindowKey), nullptr);
    EXPECT_EQ(GetPropA(host.get(), kShadowProcKey), nullptr);
    EXPECT_EQ(ProcOf(host.get()), original);
    EXPECT_EQ(RoundTripText(host.get(), L"bare"), L"bare");

    // Removing again, from a host without any shadow, is harmless.
    EXPECT_EQ(GetParam().apply(host.get(), 0, 0, true), 0);
    EXPECT_EQ(ProcOf(host.get()), original);
  }
}

TEST_P(ShadowWindow, NoWindowNoShadow) {
  TestHost host;
  HWND gone = host.get();
  DestroyWindow(gone);
  // A null handle and a destroyed one are both refused with 0.
  for (HWND notAWindow : {static_cast<HWND>(nullptr), gone}) {
    EXPECT_EQ(GetParam().apply(notAWindow, 0, 4, true), 0);
  }
}

TEST_P(ShadowWindow, FollowsHostThroughMovesSizesAndShowStates) {
  TestHost host;
  ASSERT_EQ(GetParam().apply(host.get(), RGB(120, 120, 120), 6, true), 1);
  HWND shadow = ShadowOf(host.get());

  struct Step {
    const char* what;
    void (*act)(HWND);
    bool shadowShown;
  };
  // Minimising and maximising hide the shadow. Its rectangle is compared only in the shown steps,
  // where it must again surround the host by 6.
  const Step steps[] = {
      {"move", [](HWND h) { SetWindowPos(h, nullptr, 220, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
       true},
      {"resize", [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 410, 330, SWP_NOMOVE | SWP_NOZORDER); },
       true},
      {"minimise", [](HWND h) { ShowWindow(h, SW_MINIMIZE); }, false},
      {"restore", [](HWND h) { ShowWindow(h, SW_RESTORE); }, true},
      {"maximise", [](HWND h) { ShowWindow(h, SW_MAXIMIZE); }, false},
      {"restore", [](HWND h) { ShowWindow(h, SW_RESTORE); }, true},
      {"hide", [](HWND h) { ShowWindow(h, SW_HIDE); }, false},
      {"show", [](HWND h) { ShowWindow(h, SW_SHOW); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(host.get());
    ProcessPendingEvents();
    EXPECT_EQ(IsWindowVisible(shadow) != 0, step.shadowShown);
    if (step.shadowShown) {
      EXPECT_EQ(RectOf(shadow), Grown(host.get(), 6));
    }
  }
}

// A shadow that became the active window would draw both title bars inactive and take the
// keyboard from its host: not when it is made, nor when it comes back after a maximise or a
// minimise.
TEST_P(ShadowWindow, NeverTakesTheActiveWindowFromItsHost) {
  TestHost host;
  // The host is made active first. The ASSERT below stops the test when activation is refused,
  // since the later checks mean nothing without it.
  SetForegroundWindow(host.get());
  SetActiveWindow(host.get());
  ProcessPendingEvents();
  ASSERT_EQ(GetActiveWindow(), host.get());

  ASSERT_EQ(GetParam().apply(host.get(), RGB(120, 120, 120), 4, true), 1);
  ProcessPendingEvents();
  HWND shadow = ShadowOf(host.get());
  EXPECT_EQ(GetActiveWindow(), host.get());
  EXPECT_TRUE(GetWindowLongW(shadow, GWL_EXSTYLE) & WS_EX_NOACTIVATE);

  const struct {
    const char* what;
    int show;
  } steps[] = {{"maximise", SW_MAXIMIZE}, {"restore", SW_RESTORE}, {"minimise", SW_MINIMIZE},
               {"restore", SW_RESTORE},   {"maximise", SW_MAXIMIZE}, {"restore", SW_RESTORE}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    ShowWindow(host.get(), step.show);
    ProcessPendingEvents();
    // Each step is checked on its own, so a step that hands activation to the shadow fails even if
    // a later restore takes it back.
    EXPECT_NE(GetActiveWindow(), shadow);
    EXPECT_NE(GetForegroundWindow(), shadow);
  }
  EXPECT_TRUE(IsWindowVisible(shadow));
  EXPECT_EQ(GetActiveWindow(), host.get());
}

// A popup host has a known rectangle. Making it zero wide must leave the shadow's last placement
// untouched.
TEST_P(ShadowWindow, HostOfZeroSizeLeavesShadowWhereItIs) {
  TestHost host(100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
  ASSERT_EQ(GetParam().apply(host.get(), RGB(120, 120, 120), 4, true), 1);
  HWND shadow = ShadowOf(host.get());
  const std::string before = RectOf(shadow);
  SetWindowPos(host.get(), nullptr, 0, 0, 0, 200, SWP_NOMOVE | SWP_NOZORDER);
  ProcessPendingEvents();
  EXPECT_EQ(RectOf(shadow), before);
}

// The name generator turns each parameter into Layered or Drawn in the test names.
INSTANTIATE_TEST_SUITE_P(BothKinds, ShadowWindow, ::testing::Values(kLayered, kDrawn),
                         [](const auto& info) { return std::string(info.param.name); });

// Both kinds keep their state under the same keys: a request of the other kind reuses the window
// and leaves the first kind's subclass procedure in charge.
TEST(ShadowKinds, RequestOfOtherKindReusesWindowAndSubclass) {
  // firstClass is null for the layered kind, whose class varies, so its class is not compared.
  const struct {
    Kind first, second;
    const char* firstClass;
  } cases[] = {{kLayered, kDrawn, nullptr}, {kDrawn, kLayered, "Nimbo.Shadow"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first.name);
    TestHost host;
    ASSERT_EQ(c.first.apply(host.get(), RGB(120, 120, 120), 4, true), 1);
    HWND shadow = ShadowOf(host.get());
    // The second kind's request with size 5 returns 1 on the same window, while the host keeps the
    // first kind's procedure.
    ASSERT_EQ(c.second.apply(host.get(), 0, 5, true), 1);
    EXPECT_EQ(ShadowOf(host.get()), shadow);
    EXPECT_EQ(ProcOf(host.get()), c.first.procedure);
    EXPECT_EQ(Prop(shadow, kShadowSizeKey), 5u);
    if (c.firstClass) {
      EXPECT_EQ(ClassOf(shadow), c.firstClass);
    }
    // Moving the host checks that the first kind's procedure now places the shadow with the second
    // request's size.
    SetWindowPos(host.get(), nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ProcessPendingEvents();
    EXPECT_EQ(RectOf(shadow), Grown(host.get(), 5));
  }
}

}  // namespace
