// The about window driven as a user would, and the message box redirection its opening starts.
#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "app/AboutWindow.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "dressing/MessageBoxRedirect.h"
#include "dressing/ShadowWindow.h"
#include "dressing/SkinEngineModule.h"
#include "forms/Runtime.h"
#include "services/Browser.h"
#include "tests/dressing/PromptDriver.h"

namespace {

std::vector<Text> opened;
void RecordPage(const Text& address) { opened.push_back(address); }

// Every test starts without windows and with the system's own message box, and leaves it so
// however it ends.
class AboutWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartUp();
    OpenAboutPage = RecordPage;
  }
  static void TearDownTestSuite() { OpenAboutPage = OpenInBrowser; }
  void SetUp() override { LiftMessageBoxRedirect(); }
  void TearDown() override {
    if (AboutWindowForm()) AboutWindowForm()->Destroy();
    if (MainWindowForm()) MainWindowForm()->Destroy();
    ProcessPendingEvents();
    LiftMessageBoxRedirect();
  }
  static void Click(Form& form, const char* button) {
    SendMessageW(form[button].Handle(), BM_CLICK, 0, 0);
  }
};

// Once the about window has opened, the redirection stays after it has closed.
TEST_F(AboutWindowTest, OpeningItTurnsMessageBoxesIntoThePrompt) {
  PromptSeen before;
  EXPECT_EQ(Drive(Press::SystemOk, before, [] { return MessageBoxA(nullptr, "前", "之前", MB_OK); }),
            IDOK);
  EXPECT_TRUE(before.systemBox);
  EXPECT_FALSE(before.prompt);

  Form* about = LoadAboutWindow();
  ASSERT_NE(about, nullptr);
  PromptSeen update;
  Drive(Press::Confirm, update, [about] {
    Click(*about, "按钮1");
    return 0;
  });
  EXPECT_TRUE(update.prompt);
  EXPECT_FALSE(update.systemBox);
  EXPECT_EQ(update.caption, "啊呜~出问题了~");
  EXPECT_EQ(update.text, "自动更新已关闭-请联系作者");
  EXPECT_TRUE(update.shadowShown);

  about->Destroy();
  ProcessPendingEvents();
  PromptSeen after;
  EXPECT_EQ(Drive(Press::Cancel, after, [] { return MessageBoxA(nullptr, "后", "之后", MB_YESNO); }),
            IDNO);
  EXPECT_TRUE(after.prompt);
  EXPECT_EQ(after.caption, "之后");
}

TEST_F(AboutWindowTest, ShowsNameVersionAndNoticeAsDesigned) {
  Form* about = LoadAboutWindow();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->GetTitle(), "关于本软件");
  RECT r{};
  GetWindowRect(about->Handle(), &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right - r.left, 309);
  EXPECT_EQ(r.bottom - r.top, 200);

  const Text notice =
      "服务器拒绝了(本应用)的更新请求\r\n\r\n详询请访问 https://www.vellacut.example/\r\n\r\n"
      "联系作者Q:100200301 反馈交流Q群:100200300";
  const struct {
    const char* name;
    int left, top, width, height;
    Text text;
  } controls[] = {
      {"透明标签1", 8, 8, 288, 32, "关于<Vellacut>"},
      {"透明标签2", 8, 48, 112, 24, "当前版本<1.0>"},
      {"按钮1", 94, 48, 64, 20, "检查更新"},
      {"按钮2", 164, 48, 64, 20, "意见反馈"},
      {"按钮6", 235, 48, 64, 20, "反馈Q群"},
      {"编辑框1", 8, 72, 288, 64, notice},
      {"透明标签3", 8, 144, 48, 24, "联系作者"},
      {"按钮3", 66, 144, 72, 20, "  QQ"},
      {"按钮4", 146, 144, 72, 20, "  微信"},
      {"按钮5", 226, 144, 72, 20, "  BliBli"},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    Control& control = (*about)[c.name];
    EXPECT_EQ(control.Left(), c.left);
    EXPECT_EQ(control.Top(), c.top);
    EXPECT_EQ(control.Width(), c.width);
    EXPECT_EQ(control.Height(), c.height);
    EXPECT_EQ(control.GetText(), c.text);
    EXPECT_TRUE(control.IsVisible());
  }
}

TEST_F(AboutWindowTest, LinkButtonsOpenTheirPages) {
  Form* about = LoadAboutWindow();
  ASSERT_NE(about, nullptr);
  const struct {
    const char* button;
    const char* page;
  } links[] = {{"按钮2", "https://www.vellacut.example/feedback/tessapic"},
               {"按钮3", "https://chat.vellacut.example/contact?uin=100200301"},
               {"按钮4", "https://www.vellacut.example/"},
               {"按钮5", "https://video.vellacut.example/space/100200301"},
               {"按钮6", "https://group.vellacut.example/join?group=100200300"}};
  for (const auto& link : links) {
    SCOPED_TRACE(link.button);
    opened.clear();
    Click(*about, link.button);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], link.page);
  }
}

// A click as the mouse gives it, through the input queue, in the middle of a control.
void RealClick(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof(INPUT));
}

Form* WaitForAboutWindow() {
  for (int i = 0; i < 200 && !AboutWindowForm(); ++i) {
    ProcessPendingEvents();
    Sleep(10);
  }
  ProcessPendingEvents();
  return AboutWindowForm();
}

// Set while the click that opens the about window has not come back: a modal window would keep
// it inside its own loop, where this timer closes it so that the test ends.
bool clickPending = false;
bool heldByTheWindow = false;
void CALLBACK CloseAModalAboutWindow(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (clickPending && AboutWindowForm()) {
    heldByTheWindow = true;
    AboutWindowForm()->Destroy();
  }
}

TEST_F(AboutWindowTest, MainWindowsAboutButtonOpensItModelessWithoutAnOwner) {
  Form* main = LoadMainWindow(Form::Mode::Modeless);
  ASSERT_NE(main, nullptr);
  clickPending = true;
  SetTimer(nullptr, 0, 3000, CloseAModalAboutWindow);
  SendMessageW((*main)["按钮3"].Handle(), BM_CLICK, 0, 0);
  clickPending = false;
  EXPECT_FALSE(heldByTheWindow);
  Form* about = AboutWindowForm();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(IsWindowVisible(about->Handle()));
  EXPECT_EQ(GetWindow(about->Handle(), GW_OWNER), nullptr);
  EXPECT_EQ(GetAncestor(about->Handle(), GA_PARENT), GetDesktopWindow());
  EXPECT_TRUE(IsWindowEnabled(main->Handle()));
  about->Destroy();
  ProcessPendingEvents();
  main->Destroy();
  ProcessPendingEvents();
}

// The window a click opens is the active one, never its shadow, also after a maximise and a
// restore: a shadow taking activation drew both title bars inactive.
TEST_F(AboutWindowTest, ClickedOpenItIsTheActiveWindowNotItsShadow) {
  Form* main = LoadMainWindow(Form::Mode::Modeless);
  ASSERT_NE(main, nullptr);
  for (int round = 1; round <= 8; ++round) {
    SCOPED_TRACE(round);
    SetForegroundWindow(main->Handle());
    ProcessPendingEvents();
    RealClick((*main)["按钮3"].Handle());
    Form* about = WaitForAboutWindow();
    ASSERT_NE(about, nullptr);
    HWND shadow = static_cast<HWND>(GetPropA(about->Handle(), kShadowWindowKey));
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(GetActiveWindow(), about->Handle());
    EXPECT_EQ(GetForegroundWindow(), about->Handle());
    ShowWindow(about->Handle(), SW_MAXIMIZE);
    ProcessPendingEvents();
    ShowWindow(about->Handle(), SW_RESTORE);
    ProcessPendingEvents();
    EXPECT_TRUE(IsWindowVisible(shadow));
    EXPECT_EQ(GetActiveWindow(), about->Handle());
    about->Destroy();
    ProcessPendingEvents();
  }
  main->Destroy();
  ProcessPendingEvents();
}

}  // namespace

namespace {

// The colours of a scroll bar part, read back from the edit box's frame: the thumb's middle and
// the middle of the track beside it.
struct ScrollBarSeen {
  COLORREF thumb = 0, arrowFace = 0;
  int thumbTop = 0;
};

ScrollBarSeen LookAtScrollBar(HWND edit) {
  RedrawWindow(edit, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  ProcessPendingEvents();
  ScrollBarSeen seen;
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  if (!GetScrollBarInfo(edit, OBJID_VSCROLL, &info)) return seen;
  RECT window;
  GetWindowRect(edit, &window);
  RECT bar = info.rcScrollBar;
  OffsetRect(&bar, -window.left, -window.top);
  HDC dc = GetWindowDC(edit);
  const int middle = (bar.left + bar.right) / 2;
  seen.thumb = GetPixel(dc, middle, bar.top + (info.xyThumbTop + info.xyThumbBottom) / 2);
  // A corner of the up arrow's box, away from its glyph.
  seen.arrowFace = GetPixel(dc, bar.left + 1, bar.top + 1);
  seen.thumbTop = info.xyThumbTop;
  ReleaseDC(edit, dc);
  return seen;
}

}  // namespace

TEST_F(AboutWindowTest, TheNoticeScrollBarTakesTheSkinsLookAlsoAfterScrolling) {
  Form* about = LoadAboutWindow();
  ASSERT_NE(about, nullptr);
  HWND edit = (*about)["编辑框1"].Handle();
  // Skin 9: thumbs like its buttons (#1677FF), arrows on the field's colour (#FCFDFE).
  const COLORREF thumb = RGB(0x16, 0x77, 0xFF), field = RGB(0xFC, 0xFD, 0xFE);
  const ScrollBarSeen first = LookAtScrollBar(edit);
  EXPECT_EQ(first.thumb, thumb);
  EXPECT_EQ(first.arrowFace, field);

  SendMessageW(edit, WM_VSCROLL, SB_BOTTOM, 0);
  const ScrollBarSeen scrolled = LookAtScrollBar(edit);
  EXPECT_GT(scrolled.thumbTop, first.thumbTop);
  EXPECT_EQ(scrolled.thumb, thumb);
}

namespace {

struct Laid {
  RECT window, button, shadow;
  int buttonLeft, buttonWidth;  // as the program reads them
  LONG fontHeight;
};

Laid LayoutOf(Form& form) {
  Laid laid{};
  GetWindowRect(form.Handle(), &laid.window);
  Control& button = form["按钮1"];
  GetWindowRect(button.Handle(), &laid.button);
  OffsetRect(&laid.button, -laid.button.left, -laid.button.top);
  laid.buttonLeft = button.Left();
  laid.buttonWidth = button.Width();
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(button.Handle(), WM_GETFONT, 0, 0)), sizeof font, &font);
  laid.fontHeight = font.lfHeight;
  HWND shadow = static_cast<HWND>(GetPropA(form.Handle(), "Nimbo.WndShadow"));
  if (shadow) GetWindowRect(shadow, &laid.shadow);
  return laid;
}

void MoveToScreenOf(Form& form, UINT dpi, RECT suggested) {
  SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  ProcessPendingEvents();
}

}  // namespace

// A window moved to a screen of another resolution lays itself out again: controls, fonts and the
// shadow grow with it, the program still reads the form table's lengths, and coming back restores
// every pixel.
TEST_F(AboutWindowTest, LaysItselfOutAgainOnAScreenOfAnotherResolution) {
  Form* about = LoadAboutWindow();
  ASSERT_NE(about, nullptr);
  const Laid at96 = LayoutOf(*about);
  EXPECT_EQ(at96.button.right, 64);
  EXPECT_EQ(at96.fontHeight, -12);

  MoveToScreenOf(*about, 144, {75, 75, 75 + 464, 75 + 300});
  const Laid at144 = LayoutOf(*about);
  EXPECT_EQ(at144.window.right - at144.window.left, 464);
  EXPECT_EQ(at144.window.bottom - at144.window.top, 300);
  EXPECT_EQ(at144.button.right, 96);
  EXPECT_EQ(at144.button.bottom, 30);
  EXPECT_EQ(at144.buttonLeft, 94);
  EXPECT_EQ(at144.buttonWidth, 64);
  EXPECT_EQ(at144.fontHeight, -18);
  // The 4-pixel shadow is 6 pixels wide now, on every side.
  EXPECT_EQ(at144.shadow.left, at144.window.left - 6);
  EXPECT_EQ(at144.shadow.bottom, at144.window.bottom + 6);

  MoveToScreenOf(*about, 96, at96.window);
  const Laid back = LayoutOf(*about);
  EXPECT_TRUE(EqualRect(&back.window, &at96.window));
  EXPECT_TRUE(EqualRect(&back.button, &at96.button));
  EXPECT_TRUE(EqualRect(&back.shadow, &at96.shadow));
  EXPECT_EQ(back.fontHeight, -12);
}
