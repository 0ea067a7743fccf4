/*
 * Dresses a window in a fixed order: it records the skin number, optionally installs the
 * message-box redirection to the prompt window, applies any shadow, picks the skin bytes, and then
 * hands them to the skin engine's attach export when the engine module is loaded. Each choice is
 * stored in DressingState, where the prompt window can read it to dress itself the same way. GDI+
 * for the layered shadow is started at most once and left running.
 */
#include "dressing/DressWindow.h"

#include <objidl.h>
#include <gdiplus.h>

#include "dressing/BuiltinSkins.h"
#include "dressing/DrawnShadow.h"
#include "dressing/LayeredShadow.h"
#include "dressing/MessageBoxRedirect.h"
#include "dressing/PromptWindow.h"
#include "dressing/SkinEngineModule.h"

DressingStateRecord DressingState;

namespace {

constexpr uint32_t kDefaultShadowColour = RGB(120, 120, 120);
constexpr int32_t kDefaultShadowSize = 4;

using SkinEngineAttach = int32_t(WINAPI*)(const void* skin, int32_t length, const char* password,
                                          int32_t adjust1, int32_t adjust2, int32_t adjust3);

}  // namespace

void StartDressingGdiplus() {
  // A non-zero token means an earlier call already started GDI+, so repeated dressing calls return
  // here.
  if (DressingState.dressingGdiplusToken != 0) return;
  Gdiplus::GdiplusStartupInput input;  // version 1, no callback, nothing suppressed
  // Never shut down: the dressing lasts as long as the process.
  Gdiplus::GdiplusStartup(&DressingState.dressingGdiplusToken, &input, nullptr);
}

int32_t DressWindow(HWND window, const DressOptions& options) {
  DressingState.skinNumber = options.skinNumber.value;

  if (options.redirectMessageBoxes.value == 1) {
    DressingState.promptSound = options.promptSound.value;
    DressingState.promptResultCell = InstallMessageBoxRedirect(OpenPromptWindow, RememberPromptTexts);
  }

  // A shadow that is applied takes the default colour and size for what was not given.
  const int32_t kind = options.shadowKind.value;
  const bool atStart = options.shadowAtStart.value == 1;
  // For example, with only shadowKind = 2 given, the colour becomes grey 120 and the size 4. When
  // no shadow is asked for, the given values are stored unchanged, which is 0 when they are
  // absent.
  const bool anyShadow = atStart || kind == 1 || kind == 2;
  const Param<uint32_t>& givenColour = options.shadowColour;
  const Param<int32_t>& givenSize = options.shadowSize;
  const uint32_t colour = anyShadow && !givenColour.present ? kDefaultShadowColour : givenColour.value;
  const int32_t size = anyShadow && !givenSize.present ? kDefaultShadowSize : givenSize.value;
  // This shadow goes on before the skin is chosen. With both shadowAtStart = 1 and shadowKind = 1,
  // ApplyLayeredShadow runs twice on the same window.
  if (atStart) {
    DressingState.shadowsOn = 1;
    StartDressingGdiplus();
    ApplyLayeredShadow(window, colour, size, true);
  }

  const int32_t asked = options.skinNumber.value;
  // An out-of-range number falls back to skin 1; for example, 12 or 0 both select skin 1.
  const int32_t number = asked < 1 || asked > 9 ? 1 : asked;
  DressingState.skinBytes = BuiltinSkin(number, options.skinVariant.value == 1 ? 1 : 2);
  // The built-in skin is still fetched first; a non-empty caller skin simply replaces it.
  if (!options.skinData.value.empty()) DressingState.skinBytes = options.skinData.value;

  // This only ever sets the flag; no path here clears it.
  if (kind > 0) DressingState.shadowsOn = 1;
  if (kind == 1) {
    StartDressingGdiplus();
    ApplyLayeredShadow(window, colour, size, true);
  } else if (kind == 2) {
    ApplyDrawnShadow(window, colour, size, true);
  }
  DressingState.shadowKind = kind;
  DressingState.shadowColour = colour;
  DressingState.shadowSize = size;

  // The program relies on the engine being there; without it the window simply keeps its look.
  auto attach = reinterpret_cast<SkinEngineAttach>(
      SkinEngineModule ? SkinEngineModule->FindExport("SkinEngine_Attach") : nullptr);
  // Without an engine the shadow, redirection and state updates above have already taken effect,
  // and 0 is returned.
  if (!attach) return 0;
  // The skin size is narrowed to int32_t, and the password is always passed as null.
  return attach(DressingState.skinBytes.data(), int32_t(DressingState.skinBytes.size()), nullptr,
                options.skinAdjust1.value, options.skinAdjust2.value, options.skinAdjust3.value);
}
