/*
 * Drives a prompt or system message box from inside its modal loop and records what it showed.
 * Drive stores the wanted press, the target PromptSeen and a zeroed attempt count in globals, then
 * arms a 20 ms thread timer before calling show, because show does not return until the box
 * closes. Tick then polls for the visible prompt window or a visible system dialog on this thread.
 * It notes texts, positions and pixels read back from the window, then presses the button. A drag
 * measures the move in a second timer and closes with gb.
 */
#include "tests/dressing/PromptDriver.h"

#include "dressing/ShadowWindow.h"
#include "dressing/PromptWindow.h"

namespace {

Press pending;
// Points at the caller's PromptSeen only while a Drive is under way; Tick and DragDone write
// through it.
PromptSeen* seenNow = nullptr;
int attempts = 0;

BOOL CALLBACK TakeSystemBox(HWND w, LPARAM out) {
  char cls[16] = {};
  // Longer class names are cut to 15 characters, so only an exact "#32770" matches.
  GetClassNameA(w, cls, sizeof(cls));
  if (lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(w)) {
    *reinterpret_cast<HWND*>(out) = w;
    return FALSE;
  }
  return TRUE;
}

HWND FindSystemBox() {
  HWND found = nullptr;
  // Only this thread's windows: the message box runs its modal loop on the calling thread.
  EnumThreadWindows(GetCurrentThreadId(), TakeSystemBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

void ClickPictureButton(HWND button) {
  // Imitates a left click at client point (5, 5) with the press and release messages themselves,
  // without moving the real mouse.
  SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

// Counts the rows of a column that differ from both their neighbours.
int OnePixelLines(HDC dc, int x, int top, int bottom) {
  int lines = 0;
  // The first and last rows are skipped, as each row needs both neighbours; for top 150 and bottom
  // 234 the rows checked are 151 to 232.
  for (int y = top + 1; y < bottom - 1; ++y) {
    const COLORREF c = GetPixel(dc, x, y);
    if (c != GetPixel(dc, x, y - 1) && c != GetPixel(dc, x, y + 1)) ++lines;
  }
  return lines;
}

void NoteLook(Form& form, PromptSeen& seen) {
  HWND window = form.Handle();
  // Repaints synchronously so that GetPixel reads the current drawing.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HDC dc = GetDC(window);
  seen.bandTop = GetPixel(dc, 200, 2);
  seen.bandUnderTitle = GetPixel(dc, 200, 30);
  seen.message = GetPixel(dc, 200, 60);
  while (seen.bandHeight < 400 && GetPixel(dc, 200, seen.bandHeight) == seen.bandTop) ++seen.bandHeight;
  for (int x = 0; x < 100 && seen.titleLeft < 0; ++x) {
    for (int y = 0; y < 33; ++y) {
      if (GetPixel(dc, x, y) != seen.bandTop) {
        seen.titleLeft = x;
        break;
      }
    }
  }
  seen.rules = OnePixelLines(dc, 340, 150, 234);
  Control& close = form["gb"];
  RECT box{close.Left(), close.Top(), close.Left() + close.Width(), close.Top() + close.Height()};
  // The cross is drawn in the title's colour: the colour at the middle of the cross.
  seen.closeMarkWidth = WidthOfColour(dc, box, GetPixel(dc, (box.left + box.right) / 2, (box.top + box.bottom) / 2));
  ReleaseDC(window, dc);
}

RECT dragStart;

void SendMouse(DWORD flags, POINT at) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute input is scaled to 0..65535; at 1920 pixels wide, x = 960 gives MulDiv(960, 65535,
  // 1919) = 32785.
  input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  SendInput(1, &input, sizeof input);
}

void CALLBACK DragDone(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  Form* form = PromptWindowForm();
  // If the prompt has already closed, moved stays {0, 0}.
  if (!form) return;
  RECT now;
  GetWindowRect(form->Handle(), &now);
  seenNow->moved = {now.left - dragStart.left, now.top - dragStart.top};
  ClickPictureButton((*form)["gb"].Handle());
}

// Presses on the title line, away from the text, and lets go 40 right and 30 lower.
void Drag(Form& form) {
  GetWindowRect(form.Handle(), &dragStart);
  const POINT from{dragStart.left + 200, dragStart.top + 12};
  SendMouse(0, from);
  SendMouse(MOUSEEVENTF_LEFTDOWN, from);
  // Steps of 10 across and 7 down, with 2 more on the fourth, end at (40, 30), the release point.
  for (int step = 1; step <= 4; ++step) SendMouse(0, {from.x + 10 * step, from.y + 7 * step + (step == 4 ? 2 : 0)});
  SendMouse(MOUSEEVENTF_LEFTUP, {from.x + 40, from.y + 30});
  // Measured later, since the injected input is handled only once the modal loop reads it.
  SetTimer(nullptr, 0, 400, DragDone);
}

}  // namespace

int WidthOfColour(HDC dc, const RECT& box, COLORREF colour) {
  // Starting with left past right makes a box without the colour give 0.
  int left = box.right, right = box.left - 1;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      if (GetPixel(dc, x, y) != colour) continue;
      if (x < left) left = x;
      if (x > right) right = x;
    }
  }
  return right >= left ? right - left + 1 : 0;
}

namespace {

void Note(Form& form, PromptSeen& seen) {
  NoteLook(form, seen);
  seen.prompt = true;
  seen.caption = form["标签1"].GetText();
  Control& text = form["提示文本"];
  seen.text = text.GetText();
  seen.textTop = text.Top();
  seen.textHeight = text.Height();
  seen.confirmLeft = form["按钮1"].Left();
  seen.cancelLeft = form["按钮2"].Left();
  seen.focus = GetFocus();
  seen.confirm = form["按钮1"].Handle();
  seen.barShown = form["图片框2"].IsVisible();
  seen.lineShown = form["图片框3"].IsVisible();
  HWND shadow = static_cast<HWND>(GetPropA(form.Handle(), kShadowWindowKey));
  seen.shadowShown = shadow && IsWindowVisible(shadow);
  seen.procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(form.Handle(), GWLP_WNDPROC));
}

void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
  PromptSeen& seen = *seenNow;
  // The creation handler lets pending events run while it lays the text out; act only once the
  // prompt is up.
  Form* form = PromptWindowForm();
  if (form && IsWindowVisible(form->Handle())) {
    KillTimer(nullptr, id);
    // Sent before Note, so the look recorded is the one after the form lays itself out again at
    // 192 dpi for a rectangle twice the size.
    if (pending == Press::MoveToFinerScreen) {
      RECT place;
      GetWindowRect(form->Handle(), &place);
      place.right = place.left + 2 * (place.right - place.left);
      place.bottom = place.top + 2 * (place.bottom - place.top);
      SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&place));
    }
    Note(*form, seen);
    switch (pending) {
      case Press::Confirm: SendMessageW((*form)["按钮1"].Handle(), BM_CLICK, 0, 0); break;
      case Press::Cancel: SendMessageW((*form)["按钮2"].Handle(), BM_CLICK, 0, 0); break;
      case Press::Drag: Drag(*form); break;
      // Close and MoveToFinerScreen end here, and so do SystemNo and SystemOk when the prompt
      // shows instead of a system box.
      default: ClickPictureButton((*form)["gb"].Handle()); break;
    }
    return;
  }
  if (HWND box = FindSystemBox()) {
    KillTimer(nullptr, id);
    seen.systemBox = true;
    char caption[256] = {};
    GetWindowTextA(box, caption, sizeof(caption));
    seen.caption = caption;
    // Only SystemNo answers IDNO; every other press answers IDOK.
    PostMessageW(box, WM_COMMAND, pending == Press::SystemNo ? IDNO : IDOK, 0);
    return;
  }
  // 200 ticks of 20 ms give about four seconds before giving up.
  if (++attempts > 200) KillTimer(nullptr, id);  // nothing came up; the test fails on `seen`
}

}  // namespace

int Drive(Press press, PromptSeen& seen, const std::function<int()>& show) {
  pending = press;
  seenNow = &seen;
  attempts = 0;
  SetTimer(nullptr, 0, 20, Tick);
  return show();
}
