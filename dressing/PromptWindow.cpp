/*
 * Builds and opens the modal prompt form that takes the place of the system message box.
 * OpenPromptWindow parses the form description carried in the program and loads it modally. The
 * load callback runs Created, which dresses the form, fills title and message from the redirection
 * record, lays out the buttons and text, and shows it. The buttons write their choice to the
 * result cell in DressingState and then destroy the form. promptForm tracks the open form from its
 * creation to its destruction.
 */
#include "dressing/PromptWindow.h"

#include <climits>
#include <string>

#include "dressing/DrawnShadow.h"
#include "dressing/DressingState.h"
#include "dressing/LayeredShadow.h"
#include "dressing/PromptLook.h"
#include "forms/Dpi.h"
#include "forms/FormDescription.h"
#include "forms/FramelessForm.h"
#include "forms/Runtime.h"
#include "services/Sound.h"

#include "EmbeddedResources.h"

// This is a replaceable pointer that starts as PlayMemorySound, so the prompt's sound can be
// routed elsewhere without changing Created.
bool (*PlayPromptSound)(const unsigned char* wave, size_t size) = PlayMemorySound;

namespace {

// Set in Created and cleared by the form's destroy handler, so it is non-null only while a prompt
// is open.
Form* promptForm = nullptr;

// Where the message sits for its length in bytes: shorter texts lower down, longer ones higher
// and taller. A length on a boundary (35, 70, 120, 150, 200) goes with the shorter texts.
struct Placement {
  size_t longest;
  int top;
  int height;  // 0: as designed
};
// PlaceText searches these in order and takes the first entry whose longest is not below the
// length. The SIZE_MAX entry matches every length, so the text is always moved. Example: 100 bytes
// skips 35 and 70 and takes 120, giving top 84 with the height unchanged; 180 bytes takes 200,
// giving top 65 and height 110.
constexpr Placement kPlacements[] = {
    {35, 98, 0}, {70, 90, 0}, {120, 84, 0}, {150, 78, 0}, {200, 65, 110}, {SIZE_MAX, 58, 120},
};

// The confirm button writes 5 and the cancel button 6: the redirection hands back the cell plus
// one (IDYES, IDNO), and an untouched cell gives IDOK.
void CloseWith(Form& form, int32_t cellValue) {
  // A value of 0, as sent by the close mark, leaves the cell untouched, and a missing cell is
  // skipped.
  if (cellValue != 0 && DressingState.promptResultCell) *DressingState.promptResultCell = cellValue;
  form.Destroy();
}

void ApplyShadows(HWND window) {
  if (DressingState.shadowsOn != 1) return;
  const uint32_t colour = DressingState.shadowColour;
  const int32_t size = DressingState.shadowSize;
  if (DressingState.shadowKind == 1) {
    ApplyLayeredShadow(window, colour, size, true);
  } else if (DressingState.shadowKind == 2) {
    ApplyDrawnShadow(window, colour, size, true);
  }
  ApplyLayeredShadow(window, colour, size, true);
}

void PlaceText(Control& text, size_t n) {
  for (const Placement& p : kPlacements) {
    if (n > p.longest) continue;
    text.Move(text.Left(), p.top, text.Width(), text.Height());
    ProcessPendingEvents();
    if (p.height) {
      text.Move(text.Left(), text.Top(), text.Width(), p.height);
      ProcessPendingEvents();
    }
    return;
  }
}

// The frame and the look's subclasses go on before ApplyShadows, as DressPromptLook requires. The
// text's length is taken after SetText, from what the control holds.
void Created(Form& form) {
  promptForm = &form;
  form.onDestroyed = [](Form&) { promptForm = nullptr; };
  MakeFormFrameless(form);
  DressPromptLook(form);
  Form* self = &form;
  form["按钮1"].onClick = [self] { CloseWith(*self, 5); };
  form["按钮2"].onClick = [self] { CloseWith(*self, 6); };
  form["gb"].onClick = [self] { CloseWith(*self, 0); };

  form["标签1"].SetText(MessageBoxRedirect.promptCaption);
  Control& text = form["提示文本"];
  text.SetText(MessageBoxRedirect.promptText);
  const size_t n = text.GetText().size();

  RECT outer{};
  GetWindowRect(form.Handle(), &outer);
  Control& confirm = form["按钮1"];
  Control& cancel = form["按钮2"];
  // The outer width in pixels is unscaled by the form's DPI before it is combined with the
  // buttons' widths. The pair is then centred with a 10-unit gap: a width of 400 and an 80-wide
  // confirm button put confirm at 115 and cancel at 205.
  const int width = UnscaleForDpi(outer.right - outer.left, DpiOf(form.Handle()));
  const int confirmLeft = width / 2 - confirm.Width() - 5;
  confirm.Move(confirmLeft, confirm.Top(), confirm.Width(), confirm.Height());
  cancel.Move(confirmLeft + confirm.Width() + 10, cancel.Top(), cancel.Width(), cancel.Height());

  ApplyShadows(form.Handle());
  if (DressingState.promptSound == 1) PlayPromptSound(kPromptSound, kPromptSound_size);
  PlaceText(text, n);

  // Skin number 4 shows 图片框2 and hides 图片框3; every other skin does the reverse.
  const bool bar = DressingState.skinNumber == 4;
  form["图片框2"].SetVisible(bar);
  form["图片框3"].SetVisible(!bar);

  // The form is shown only after everything is placed, and the confirm button then takes the
  // focus.
  ShowWindow(form.Handle(), SW_SHOW);
  SetFocus(confirm.Handle());
}

}  // namespace

// Returns true once the load callback has run, that is, once the form was created. If loading
// stops before that, opened stays false and the caller falls back to the system message box.
bool OpenPromptWindow() {
  const std::string description(reinterpret_cast<const char*>(kPromptForm), kPromptForm_size);
  bool opened = false;
  Form::Load(ParseFormDescription(description), Form::Mode::Modal, [&opened](Form& form) {
    opened = true;
    Created(form);
  });
  return opened;
}

// Null when no prompt is open.
Form* PromptWindowForm() { return promptForm; }
