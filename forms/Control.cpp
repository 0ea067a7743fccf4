/*
 * Reads and writes one child window's properties from any thread. On the window's own thread each
 * call goes straight to the window. On another thread, text, position and page writes are stored
 * in pending_ under lock_ and a kApplyPending message is posted, which the form answers by calling
 * ApplyPending. Text reads from another thread return shownText_, the copy that TextChanged
 * refreshes on the window's thread.
 */
#include "forms/Control.h"

#include <commctrl.h>

#include "forms/Dpi.h"
#include "forms/FormMessages.h"
#include "forms/WideText.h"

Control::Control(HWND form, const ControlDescription& description, HWND handle)
    : form_(form),
      handle_(handle),
      kind_(description.kind),
      name_(TextFromWide(WideFromUtf8(description.name))),
      page_(description.page),
      backColour_(description.backColour) {
  // Seeds the copy that other threads read, so it holds the creation text before any change
  // notification arrives.
  shownText_ = WideWindowTextOf(handle_);
}

Text Control::GetText() const {
  if (OnWindowThread()) return WindowTextOf(handle_);
  return TextFromWide(GetWideText());
}

std::wstring Control::GetWideText() const {
  if (OnWindowThread()) return WideWindowTextOf(handle_);
  // Off the window's thread the stored copy is returned instead of asking the window.
  std::lock_guard<std::mutex> lock(lock_);
  return shownText_;
}

void Control::TextChanged() {
  // The window is read before the lock is taken, so the lock is never held while the window
  // answers.
  std::wstring text = WideWindowTextOf(handle_);
  std::lock_guard<std::mutex> lock(lock_);
  shownText_ = std::move(text);
}

bool Control::OnWindowThread() const {
  // Compares the thread that made the window with the caller's; a destroyed handle yields 0, so
  // this is then false on every thread.
  return GetWindowThreadProcessId(handle_, nullptr) == GetCurrentThreadId();
}

void Control::SetText(const Text& text) {
  if (OnWindowThread()) {
    SetWideText(WideFromText(text));
    return;
  }
  std::lock_guard<std::mutex> lock(lock_);
  // Writes made before the message is handled overwrite textValue, so only the latest text is
  // shown.
  pending_.text = true;
  pending_.textValue = text;
  PostPending();
}

void Control::SetWideText(const std::wstring& text) {
  SetWindowTextW(handle_, text.c_str());
  TextChanged();
}

void Control::PostPending() {
  // A failed post (the form is gone, or its queue is full) leaves the values for the next write.
  if (!pending_.posted) {
    // Once a post succeeds, posted stays true until ApplyPending resets pending_, so later writes
    // only update the values.
    pending_.posted = PostMessageW(form_, form_messages::kApplyPending,
                                   reinterpret_cast<WPARAM>(handle_), 0) != FALSE;
  }
}

void Control::ApplyPending() {
  Pending taken;
  {
    std::lock_guard<std::mutex> lock(lock_);
    // The values are swapped out under the lock and applied after it is released, so other threads
    // keep writing meanwhile; a write arriving now posts a new message, because posted was reset.
    taken = std::move(pending_);
    pending_ = Pending();
  }
  if (taken.text) SetWideText(WideFromText(taken.textValue));
  if (taken.position) SendMessageW(handle_, PBM_SETPOS, static_cast<WPARAM>(taken.positionValue), 0);
  if (taken.page) {
    SendMessageW(form_, form_messages::kSetPage, reinterpret_cast<WPARAM>(handle_), taken.pageValue);
  }
}

void Control::SetBackColour(int colour) {
  backColour_ = colour;
  InvalidateRect(handle_, nullptr, TRUE);
}

bool Control::IsDisabled() const { return !IsWindowEnabled(handle_); }

void Control::SetDisabled(bool disabled) {
  EnableWindow(handle_, disabled ? FALSE : TRUE);
  InvalidateRect(handle_, nullptr, TRUE);
}

bool Control::IsVisible() const { return (GetWindowLongW(handle_, GWL_STYLE) & WS_VISIBLE) != 0; }

void Control::SetVisible(bool visible) { ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE); }

int Control::GetCurrentPage() const {
  return static_cast<int>(SendMessageW(handle_, TCM_GETCURSEL, 0, 0));
}

void Control::SetCurrentPage(int page) {
  // Page switches run on the form's thread, which shows and hides the page's controls.
  if (OnWindowThread()) {
    SendMessageW(form_, form_messages::kSetPage, reinterpret_cast<WPARAM>(handle_), page);
    return;
  }
  std::lock_guard<std::mutex> lock(lock_);
  pending_.page = true;
  pending_.pageValue = page;
  PostPending();
}

int Control::GetPosition() const { return static_cast<int>(SendMessageW(handle_, PBM_GETPOS, 0, 0)); }

void Control::SetPosition(int position) {
  if (OnWindowThread()) {
    SendMessageW(handle_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    return;
  }
  std::lock_guard<std::mutex> lock(lock_);
  pending_.position = true;
  pending_.positionValue = position;
  PostPending();
}

// In the form table's lengths, whatever the resolution the window is laid out for.
RECT Control::BoundsInParent() const {
  RECT r;
  GetWindowRect(handle_, &r);
  // Both corners are mapped from screen to parent coordinates and then unscaled: at 144 dpi, a
  // left edge of 30 pixels reads as 20.
  MapWindowPoints(HWND_DESKTOP, GetParent(handle_), reinterpret_cast<POINT*>(&r), 2);
  const UINT dpi = DpiOf(handle_);
  return {UnscaleForDpi(r.left, dpi), UnscaleForDpi(r.top, dpi), UnscaleForDpi(r.right, dpi),
          UnscaleForDpi(r.bottom, dpi)};
}

int Control::Left() const { return BoundsInParent().left; }
int Control::Top() const { return BoundsInParent().top; }
int Control::Width() const { return BoundsInParent().right - BoundsInParent().left; }
int Control::Height() const { return BoundsInParent().bottom - BoundsInParent().top; }

void Control::Move(int left, int top, int width, int height) {
  const UINT dpi = DpiOf(handle_);
  const int x = ScaleForDpi(left, dpi), y = ScaleForDpi(top, dpi);
  // The right and bottom edges are scaled on their own and the size is their difference, so
  // neighbours stay flush: at 144 dpi, left 1 and width 1 give x 2 and width 1, and a neighbour at
  // left 2 starts at 3.
  MoveWindow(handle_, x, y, ScaleForDpi(left + width, dpi) - x, ScaleForDpi(top + height, dpi) - y, TRUE);
}

void Control::SetPicture(const unsigned char* data, size_t size) {
  picture_.assign(data, data + size);
  InvalidateRect(handle_, nullptr, TRUE);
}
