#include "app/StartUp.h"

#include <objidl.h>

#include <algorithm>
#include <cstdlib>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "app/ImageAddressList.h"
#include "app/MainWindow.h"
#include "dressing/DressingState.h"
#include "dressing/MessageBoxRedirect.h"
#include "dressing/ShadowPictures.h"
#include "dressing/SkinEngineModule.h"
#include "forms/Runtime.h"
#include "web/ZlibCodec.h"

namespace {
ULONG_PTR firstGdiplusToken = 0;
ULONG_PTR secondGdiplusToken = 0;

void StartGdiplus(ULONG_PTR& token) {
  Gdiplus::GdiplusStartupInput input;  // version 1, no callback, nothing suppressed
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

void ShutDownAtExit() { ShutDown(); }
}  // namespace

void StartUp() {
  ImageAddressList = new std::vector<Text>();
  CreateSkinEngineModule();
  CreateShadowPictures();
  ProgramZlibCodec().Initialise();
  std::atexit(ShutDownAtExit);
  StartGdiplus(firstGdiplusToken);
  if (secondGdiplusToken == 0) StartGdiplus(secondGdiplusToken);
  LoadSkinEngine();  // without it the windows keep the system's look
}

void ShutDown() {
  // GDI+, the COM balance and the skin engine's image (still mapped and attached) are left to the
  // end of the process.
  if (ImageAddressList) {
    ImageAddressList->clear();
    delete ImageAddressList;
    ImageAddressList = nullptr;
  }
  DressingState.skinBytes = Bytes();
  DestroySkinEngineModule();
  // The saved entry goes with the patch: a message box after this point is the system's own.
  LiftMessageBoxRedirect();
  DestroyShadowPictures();
  MessageBoxRedirect.promptText = Text();
  MessageBoxRedirect.promptCaption = Text();
  DestroyProgramZlibCodec();
}

int RunProgram() {
  StartUp();
  LoadMainWindow(Form::Mode::FirstWindow);
  return RunMessageLoop();
}
