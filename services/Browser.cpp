/*
 * Hands an address to the shell's open verb as wide text, ignoring the result.
 */
#include "services/Browser.h"

#include <windows.h>
#include <shellapi.h>

#include "forms/WideText.h"

void OpenInBrowser(const Text& address) {
  ShellExecuteW(nullptr, L"open", WideFromText(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
