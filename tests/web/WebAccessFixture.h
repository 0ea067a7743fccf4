#pragma once
// The fixture the WebAccess tests share: the program's codec ready and a loopback server running.
#include <gtest/gtest.h>

#include "tests/support/LoopbackServer.h"
#include "web/ZlibCodec.h"

class WebAccessTest : public testing::Test {
protected:
  static void SetUpTestSuite() { ProgramZlibCodec().Initialise(); }
  void SetUp() override { ASSERT_TRUE(server.Running()); }

  LoopbackServer server;
};
