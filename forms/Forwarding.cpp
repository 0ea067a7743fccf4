/*
 * Lets child windows pass form-level notifications up to their root window. IsForwarded picks the
 * messages, and ForwardToForm sends them to the top-level ancestor.
 */
#include "forms/Forwarding.h"

bool IsForwarded(UINT message) {
  switch (message) {
    case WM_COMMAND: case WM_NOTIFY: case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC: case WM_CTLCOLOREDIT: case WM_CTLCOLORBTN:
      return true;
    default:
      return false;
  }
}

LRESULT ForwardToForm(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND root = GetAncestor(window, GA_ROOT);
  // A top-level window would only send the message back to itself, so it gets 0 instead.
  return root && root != window ? SendMessageW(root, message, wParam, lParam) : 0;
}
