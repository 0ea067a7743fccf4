#pragma once
// Opening an address in the user's default browser.
#include "text/Text.h"

// Hands an address to the shell so that the default browser opens it; no result.
void OpenInBrowser(const Text& address);
