#pragma once
// The one routine that gives a window its look: skin, optional drop shadow, and optionally the
// redirection of the process's message boxes to the prompt window.
#include <windows.h>

#include <cstdint>

#include "dressing/DressingState.h"
#include "text/Param.h"

// What a window is dressed with; every field is optional (absent numbers count as 0). Named at the
// call: DressWindow(window, {.skinNumber = 9, .skinVariant = 1, .shadowAtStart = 1}).
struct DressOptions {
  Param<Bytes> skinData;                // a skin of the caller's, used instead of the built-in one
  Param<int32_t> skinNumber;            // built-in skin 1 to 9; any other value selects skin 1
  Param<int32_t> skinVariant;           // 1: first variant; anything else the second
  Param<int32_t> skinAdjust1;           // handed to the skin engine unchanged
  Param<int32_t> skinAdjust2;
  Param<int32_t> skinAdjust3;
  Param<int32_t> redirectMessageBoxes;  // 1: message boxes become the prompt window from now on
  Param<int32_t> promptSound;           // remembered for the prompt window with the redirection
  Param<int32_t> shadowAtStart;         // 1: a layered shadow at once
  Param<int32_t> shadowKind;            // 1 layered, 2 drawn, other none
  Param<uint32_t> shadowColour;         // 0x00BBGGRR; grey 120 when absent and a shadow is applied
  Param<int32_t> shadowSize;            // pixels; 4 when absent and a shadow is applied
};

// Returns what the skin engine's attach call returned, or 0 when no engine (or no attach export)
// is loaded; the shadow and redirection steps run either way.
int32_t DressWindow(HWND window, const DressOptions& options = {});

// Starts GDI+ once for the dressing under DressingState.dressingGdiplusToken.
void StartDressingGdiplus();
