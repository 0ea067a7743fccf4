// Not a test: presses a button in another program's window, as a user's click would, for the
// scripts that photograph a window they cannot reach otherwise.
//   press_button WINDOW_TITLE BUTTON_TEXT
// Ends with 0 once the button has been pressed, 1 when no such window or button is found.
#include <windows.h>

#include <string>

namespace {
struct Search {
  const wchar_t* text;
  HWND found;
};

BOOL CALLBACK MatchButton(HWND window, LPARAM searchAddress) {
  auto& search = *reinterpret_cast<Search*>(searchAddress);
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  if (std::wstring(text) != search.text) return TRUE;
  search.found = window;
  return FALSE;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  HWND window = FindWindowW(nullptr, argv[1]);
  if (!window) return 1;
  Search search{argv[2], nullptr};
  EnumChildWindows(window, MatchButton, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return 1;
  // Posted, so that a modal window the click opens does not hold this program.
  PostMessageW(search.found, BM_CLICK, 0, 0);
  return 0;
}
