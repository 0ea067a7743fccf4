/*
 * Shows MessageBoxA with the text and caption, returning its answer.
 */
#include "services/SystemMessageBox.h"

int SystemMessageBox(const Text& text, const Text& caption, UINT style, HWND owner) {
  return MessageBoxA(owner, text.c_str(), caption.c_str(), style);
}
