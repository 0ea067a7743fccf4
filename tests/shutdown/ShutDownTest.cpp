// The shutdown routine ends what start-up made, once per process: it has a program of its own, so
// that no other test runs after it or depends on running before it.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/AboutWindow.h"
#include "app/StartUp.h"
#include "dressing/MessageBoxRedirect.h"
#include "dressing/SkinEngineModule.h"
#include "forms/Runtime.h"
#include "tests/dressing/PromptDriver.h"
#include "web/ZlibCodec.h"

namespace {

bool CannotOpen() { return false; }

// Once it has run, a message box whose prompt cannot open is the system's own, and does not call
// itself until the stack is gone.
TEST(ShutDownRoutine, ReleasesAtItsOwnStepsAndLeavesNoPatchBehind) {
  StartUp();
  Form* about = LoadAboutWindow();  // its opening installs the message box redirection
  ASSERT_NE(about, nullptr);
  about->Destroy();
  ProcessPendingEvents();
  ASSERT_NE(MessageBoxRedirect.resultCell, nullptr);
  ASSERT_NE(SkinEngineModule, nullptr);
  ASSERT_EQ(ProgramZlibCodec().ready, 1);
  MessageBoxRedirect.promptWindow = CannotOpen;

  ShutDown();
  EXPECT_EQ(SkinEngineModule, nullptr);
  EXPECT_EQ(ProgramZlibCodec().ready, 0);  // a fresh codec: the program's own has been released
  PromptSeen after;
  EXPECT_EQ(Drive(Press::SystemOk, after, [] { return MessageBoxA(nullptr, "之后", "关闭之后", MB_OK); }),
            IDOK);
  EXPECT_TRUE(after.systemBox);
  EXPECT_EQ(after.caption, "关闭之后");
}

}  // namespace
