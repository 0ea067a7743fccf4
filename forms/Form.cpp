/*
 * Runs a form's window. Load creates it at the system resolution, records the Form as a window
 * property for FromHandle and builds the controls. It lays the window out again if the window's
 * own resolution differs, then shows it, and in Modal mode runs a message loop until the window is
 * gone. Handle gets each message from the window procedure and reports through handled whether it
 * answered; it routes child notifications to controls, applies the private messages from other
 * threads and rescales on resolution changes.
 */
#include "forms/Form.h"

#include <commctrl.h>

#include "forms/CachedGdi.h"
#include "forms/Dpi.h"
#include "forms/FormMessages.h"
#include "forms/Runtime.h"
#include "forms/WideText.h"
#include "forms/WindowClasses.h"

using form_messages::kApplyPending;
using form_messages::kDestroy;
using form_messages::kSetPage;

Form* Form::FromHandle(HWND window) {
  return window ? static_cast<Form*>(GetPropW(window, kFormProperty)) : nullptr;
}

// Lookup is a linear search by exact name; with duplicate names the first control wins.
Control* Form::Find(const Text& name) const { return Share(name).get(); }

Control& Form::operator[](const Text& name) const { return *Find(name); }

std::shared_ptr<Control> Form::Share(const Text& name) const {
  for (const auto& c : controls_) {
    if (c->Name() == name) return c;
  }
  return nullptr;
}

Control* Form::FromChild(HWND child) const {
  for (const auto& c : controls_) {
    if (c->Handle() == child) return c.get();
  }
  return nullptr;
}

Text Form::GetTitle() const { return WindowTextOf(handle_); }

void Form::SetTitle(const Text& title) { SetWindowTextW(handle_, WideFromText(title).c_str()); }

void Form::Destroy() {
  if (!handle_) return;
  // Off the form's thread, kDestroy is sent so that DestroyWindow runs on the thread that owns the
  // window; the caller waits until that thread has handled it.
  if (GetWindowThreadProcessId(handle_, nullptr) == GetCurrentThreadId()) {
    DestroyWindow(handle_);
  } else {
    SendMessageW(handle_, kDestroy, 0, 0);
  }
}

LRESULT Form::Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  switch (message) {
    case WM_COMMAND: {
      Control* c = FromChild(reinterpret_cast<HWND>(lParam));
      if (!c) break;
      const UINT code = HIWORD(wParam);
      // The copy other threads read is refreshed before the handler runs.
      if (code == EN_CHANGE && c->Kind() == ControlKind::Edit) {
        c->TextChanged();
        if (c->onTextChanged) c->onTextChanged();
      } else if (code == BN_CLICKED && c->onClick) {
        c->onClick();
      }
      return 0;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      Control* c = FromChild(header->hwndFrom);
      if (c && c->Kind() == ControlKind::Tab && header->code == TCN_SELCHANGE) {
        // The selection has already changed when TCN_SELCHANGE arrives, so the new current page is
        // shown.
        ShowPage(*c, c->GetCurrentPage());
        return 0;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
      Control* c = FromChild(reinterpret_cast<HWND>(lParam));
      // Negative colours leave the message unhandled.
      if (c && c->GetBackColour() >= 0) {
        SetBkColor(reinterpret_cast<HDC>(wParam), static_cast<COLORREF>(c->GetBackColour()));
        return reinterpret_cast<LRESULT>(SolidBrush(c->GetBackColour()));
      }
      break;
    }
    case WM_ACTIVATE: {
      // Like a dialog, the form keeps the control that had the focus across (de)activation;
      // without this the default handling moves the focus to the form itself whenever the
      // activation arrives, which on some systems is after the creation handler set it.
      const HWND focus = GetFocus();
      const bool ours = focus && focus != handle_ && IsChild(handle_, focus);
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (ours) focusedChild_ = focus;
        return 0;
      }
      if (ours) return 0;
      // The remembered child may since have been destroyed or moved, hence the checks.
      if (focusedChild_ && IsWindow(focusedChild_) && IsChild(handle_, focusedChild_)) {
        SetFocus(focusedChild_);
        return 0;
      }
      break;
    }
    case kSetPage:
      if (Control* c = FromChild(reinterpret_cast<HWND>(wParam))) ShowPage(*c, static_cast<int>(lParam));
      return 0;
    case kApplyPending:
      if (Control* c = FromChild(reinterpret_cast<HWND>(wParam))) c->ApplyPending();
      return 0;
    case kDestroy:
      DestroyWindow(handle_);
      return 0;
    case WM_DPICHANGED:
      // LOWORD of wParam is the new resolution; lParam points to the rectangle the system suggests
      // for the window.
      Rescale(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DESTROY:
      // The handler runs while the window and its controls still exist.
      if (onDestroyed) onDestroyed(*this);
      // Only the first window ends the thread's message loop when it closes.
      if (mode_ == Mode::FirstWindow) PostQuitMessage(0);
      break;
  }
  handled = false;
  return 0;
}

void Form::Rescale(UINT dpi, const RECT& suggested) {
  const UINT old = dpi_;
  // A zero or unchanged resolution leaves the layout as it is.
  if (dpi == 0 || dpi == old) return;
  dpi_ = dpi;
  SetFormDpi(handle_, dpi);
  // Every length goes back to the form table's and out again at the new resolution, so repeated
  // moves between screens gather no rounding.
  auto rescale = [old, dpi](LONG value) { return ScaleForDpi(UnscaleForDpi(value, old), dpi); };
  for (const auto& c : controls_) {
    HWND child = c->Handle();
    RECT r;
    GetWindowRect(child, &r);
    // Each rectangle is taken relative to the child's own parent, since page controls sit inside
    // the tab control.
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    const int left = rescale(r.left), top = rescale(r.top);
    MoveWindow(child, left, top, rescale(r.right) - left, rescale(r.bottom) - top, FALSE);
    // Only children still using the old default font are switched; a control given another font
    // keeps it.
    if (SendMessageW(child, WM_GETFONT, 0, 0) == reinterpret_cast<LRESULT>(DefaultFont(old))) {
      SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont(dpi)), FALSE);
    }
  }
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont(dpi)), FALSE);
  SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

Form* Form::Load(const FormDescription& description, Mode mode,
                 const std::function<void(Form&)>& onCreated) {
  RegisterFormClasses();
  auto* form = new Form();
  form->mode_ = mode;
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  // Laid out for the resolution of the start screen; a window that lands on a screen of another
  // resolution is told so (WM_DPICHANGED) and lays itself out again.
  const UINT dpi = SystemDpi();
  form->dpi_ = dpi;
  form->handle_ = CreateWindowExW(0, kFormClass, WideFromUtf8(description.title).c_str(), style,
                                  ScaleForDpi(description.left, dpi), ScaleForDpi(description.top, dpi),
                                  ScaleForDpi(description.width, dpi),
                                  ScaleForDpi(description.height, dpi), nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
  if (!form->handle_) {
    delete form;
    return nullptr;
  }
  SetPropW(form->handle_, kFormProperty, form);
  SetFormDpi(form->handle_, dpi);
  SendMessageW(form->handle_, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont(dpi)), FALSE);
  form->CreateControls(description);
  // Placed on a screen whose resolution differs from the start screen's (a second monitor, or
  // scaling changed since sign-in): laid out again for it, keeping the top left corner.
  if (const UINT own = WindowDpi(form->handle_); own && own != dpi) {
    RECT r;
    GetWindowRect(form->handle_, &r);
    form->Rescale(own, {r.left, r.top, r.left + MulDiv(r.right - r.left, own, dpi),
                        r.top + MulDiv(r.bottom - r.top, own, dpi)});
  }

  HWND window = form->handle_;
  std::vector<HWND> disabled;
  // The other windows are disabled before onCreated runs and are re-enabled only after the loop
  // ends.
  if (mode == Mode::Modal) disabled = DisableOtherWindows(window);
  if (onCreated) onCreated(*form);
  // onCreated may have destroyed the window, and the Form is then already deleted, so only the
  // saved handle is checked.
  if (!IsWindow(window)) return nullptr;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  if (mode != Mode::Modal) return form;

  RunMessageLoop(window);
  ReenableWindows(disabled);
  return nullptr;
}
