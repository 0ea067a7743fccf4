// Where WebAccess sends a request: the host of a scheme at the start only, and ports that exist.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Compress.h"
#include "tests/support/LoopbackServer.h"
#include "web/WebAccess.h"

namespace {

// An address inside the query names the same server on another path, so a request sent by the
// query's address would still arrive, at the wrong path, instead of leaving the loopback.
TEST(WebAccessAddress, SchemeInsideQueryDoesNotRedirect) {
  LoopbackServer server;
  ASSERT_TRUE(server.Running());
  server.Serve("/wrong", Answer::Ok(std::string("wrong")));
  for (const char* scheme : {"http://", "HTTP://"}) {
    SCOPED_TRACE(scheme);
    const Text path = "/right?u=" + Text(scheme) + server.HostPort() + "/wrong";
    server.Serve(path, Answer::Ok(std::string("right")));
    for (const Text& address : {server.HostPort() + path, server.Address(path)}) {
      SCOPED_TRACE(address);
      Text sent = address;
      EXPECT_EQ(ToString(WebAccess(sent)), "right");
      EXPECT_EQ(server.LastRequest().path, path);
      // A scheme anywhere still keeps the prefix away; the host does not come from it.
      EXPECT_EQ(sent, address);
    }
  }
}

// Ports are not cut to 16 bits: each of these would reach the server's own port if they were.
TEST(WebAccessAddress, PortOutsideRangeFails) {
  LoopbackServer server;
  ASSERT_TRUE(server.Running());
  server.Serve("/p", Answer::Ok(std::string("reached")));
  const int port = server.Port();
  for (int written : {port + 65536, port - 65536, port + 2 * 65536}) {
    Text address = "http://127.0.0.1:" + std::to_string(written) + "/p";
    SCOPED_TRACE(address);
    Text cookies = "a=1", returned = "r", responseHeaders = "h";
    EXPECT_TRUE(WebAccess(address, {.method = 0, .cookies = cookies, .returnedCookies = returned,
                                    .responseHeaders = responseHeaders})
                    .empty());
    EXPECT_EQ(returned, "r");
    EXPECT_EQ(responseHeaders, "h");
  }
  EXPECT_EQ(server.RequestCount(), 0u);
  Text address = "http://127.0.0.1:" + std::to_string(port) + "/p";
  EXPECT_EQ(ToString(WebAccess(address)), "reached");
}

}  // namespace
