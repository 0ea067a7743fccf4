/*
 * Builds a form's child windows from its description, in order. Each control gets a class and
 * styles by kind, a parent (a named earlier control, else the form), a scaled rectangle, the
 * shared font and an id counting up from 1000. It is then wrapped in a Control kept in controls_.
 * Once all exist, each tab control goes to the bottom and shows page 0, and controls outside any
 * page are shown.
 */
#include "forms/Form.h"

#include <commctrl.h>

#include "forms/CachedGdi.h"
#include "forms/ControlPainting.h"
#include "forms/Dpi.h"
#include "forms/TaskbarProgress.h"
#include "forms/WideText.h"
#include "forms/WindowClasses.h"

HWND Form::ParentFor(const ControlDescription& c) const {
  // An empty or unknown parent name falls back to the form; Find only sees controls already made,
  // so a parent must come earlier in the description.
  if (c.parent.empty()) return handle_;
  Control* parent = Find(TextFromWide(WideFromUtf8(c.parent)));
  return parent ? parent->Handle() : handle_;
}

void Form::CreateControls(const FormDescription& description) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  int id = 1000;
  for (const auto& c : description.controls) {
    // Picture, shape and picture-button kinds keep the container class.
    const wchar_t* cls = kContainerClass;
    // No WS_VISIBLE here: page controls stay hidden until ShowPage picks their page, and the rest
    // are shown at the end.
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    switch (c.kind) {
      case ControlKind::Edit:
        cls = L"EDIT";
        exStyle = WS_EX_CLIENTEDGE;
        style |= WS_TABSTOP | (c.multiline ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL
                                           : ES_AUTOHSCROLL);
        break;
      case ControlKind::Label:
      case ControlKind::TransparentLabel:
        cls = kLabelClass;
        break;
      case ControlKind::Button:
        cls = L"BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
      case ControlKind::Tab:
        cls = WC_TABCONTROLW;
        style |= WS_CLIPCHILDREN | WS_TABSTOP;
        break;
      case ControlKind::Progress:
        cls = PROGRESS_CLASSW;
        break;
      case ControlKind::Picture:
      case ControlKind::Shape:
      case ControlKind::PictureButton:
        style |= WS_CLIPCHILDREN;
        break;
    }
    const HWND parent = ParentFor(c);
    // A tab control's titles come from its page list below, not from its text.
    const std::wstring text = c.kind == ControlKind::Tab ? L"" : WideFromUtf8(c.text);
    HWND child = CreateWindowExW(exStyle, cls, text.c_str(), style, ScaleForDpi(c.left, dpi_),
                                 ScaleForDpi(c.top, dpi_), ScaleForDpi(c.width, dpi_),
                                 ScaleForDpi(c.height, dpi_), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)),
                                 instance, nullptr);
    // A window that fails to be made is skipped and gets no Control, so Find returns null for its
    // name.
    if (!child) continue;
    // A later control of the description lies over the earlier ones (the status label sits on the
    // address box).
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont(dpi_)), FALSE);
    auto control = std::make_shared<Control>(handle_, c, child);
    if (c.kind == ControlKind::Tab) {
      for (size_t i = 0; i < c.pages.size(); ++i) {
        std::wstring title = WideFromUtf8(c.pages[i]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        SendMessageW(child, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
      }
      // Hooks the tab control into TabSubclass, which paints it and swallows left clicks.
      SetWindowSubclass(child, TabSubclass, 1, 0);
    } else if (c.kind == ControlKind::Progress) {
      SendMessageW(child, PBM_SETRANGE32, static_cast<WPARAM>(c.rangeMin), c.rangeMax);
      SendMessageW(child, PBM_SETPOS, static_cast<WPARAM>(c.position), 0);
      FollowOnTaskbar(child);
    }
    controls_.push_back(std::move(control));
  }
  // Decorations laid over the tab control stay visible: the tab control goes to the bottom.
  for (const auto& c : controls_) {
    if (c->Kind() == ControlKind::Tab) {
      SetWindowPos(c->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      ShowPage(*c, 0);
    }
  }
  for (const auto& c : controls_) {
    // A negative page means the control belongs to no page; page controls were already shown or
    // hidden by ShowPage.
    if (c->Page() < 0) ShowWindow(c->Handle(), SW_SHOWNA);
  }
}
