/*
 * Switches the visible page of a form's tab control, both from code and from Ctrl+Tab keys seen in
 * the message loop.
 */
#include "forms/Form.h"

#include <commctrl.h>


bool Form::TranslatePageKeys(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || GetKeyState(VK_CONTROL) >= 0) return false;
  Form* form = FromHandle(msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr);
  if (!form) return false;
  for (const auto& c : form->controls_) {
    if (c->Kind() != ControlKind::Tab) continue;
    const int count = static_cast<int>(SendMessageW(c->Handle(), TCM_GETITEMCOUNT, 0, 0));
    if (count < 2) continue;
    // Adding count minus one steps back one page modulo count: with 3 pages, page 0 goes to 2.
    const int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
    form->ShowPage(*c, (c->GetCurrentPage() + step) % count);
    // Only the first tab control with two or more pages is switched.
    return true;
  }
  return false;
}

void Form::ShowPage(Control& tab, int page) {
  SendMessageW(tab.Handle(), TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  for (const auto& c : controls_) {
    if (GetParent(c->Handle()) == tab.Handle() && c->Page() >= 0) {
      ShowWindow(c->Handle(), c->Page() == page ? SW_SHOWNA : SW_HIDE);
    }
  }
}
