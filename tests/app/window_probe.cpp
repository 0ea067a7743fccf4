// Not a test: reaches into another program's window for the scripts that photograph it.
//   window_probe press WINDOW_TITLE BUTTON_TEXT   presses the button, as a user's click would
//   window_probe find WINDOW_TITLE TEXT           whether a control of the window shows TEXT
// Ends with 0 when the window and the control are there, 1 when not.
#include <windows.h>

#include <string>

namespace {
struct Search {
  std::wstring text;
  HWND found;
};

BOOL CALLBACK MatchText(HWND control, LPARAM searchAddress) {
  auto& search = *reinterpret_cast<Search*>(searchAddress);
  wchar_t text[256] = {};
  GetWindowTextW(control, text, 256);
  if (search.text != text) return TRUE;
  search.found = control;
  return FALSE;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  const std::wstring command = argv[1];
  HWND window = FindWindowW(nullptr, argv[2]);
  if (!window) return 1;
  Search search{argv[3], nullptr};
  EnumChildWindows(window, MatchText, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return 1;
  if (command == L"press") {
    // Posted, so that a modal window the click may open does not hold this program.
    PostMessageW(search.found, BM_CLICK, 0, 0);
  } else if (command != L"find") {
    return 2;
  }
  return 0;
}
