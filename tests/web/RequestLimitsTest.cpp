// WebAccess against servers that stall, trickle, never end, bomb or redirect without end: each ends
// as a failed request within the time limits, and what stays within a limit still comes whole.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/Compress.h"
#include "tests/support/HostileAnswers.h"
#include "tests/support/LoopbackServer.h"
#include "web/RequestLimits.h"
#include "web/WebAccess.h"
#include "web/ZlibCodec.h"

namespace {

class RequestLimitsTest : public testing::Test {
protected:
  static void SetUpTestSuite() { ProgramZlibCodec().Initialise(); }
  void SetUp() override {
    ASSERT_TRUE(server.Running());
    saved = CurrentRequestLimits();
    ShortenRequestLimits();
  }
  void TearDown() override { MutableRequestLimits() = saved; }

  LoopbackServer server;
  RequestLimits saved;
};

TEST_F(RequestLimitsTest, HostileServersGiveAFailedRequestInTime) {
  const Hostile kinds[] = {Hostile::NeverAnswers, Hostile::HeadersThenSilence, Hostile::Trickle,
                           Hostile::EndlessBody,  Hostile::GzipBomb,           Hostile::RedirectLoop,
                           Hostile::RedirectChain50};
  for (Hostile kind : kinds) {
    SCOPED_TRACE(NameOf(kind));
    ServeHostile(server, "/hostile", kind);
    Text address = server.Address("/hostile"), headers = "Accept-Encoding: gzip, deflate";
    const ULONGLONG start = GetTickCount64();
    const Bytes body = WebAccess(address, {.method = 0, .extraHeaders = headers});
    const ULONGLONG took = GetTickCount64() - start;
    EXPECT_TRUE(body.empty()) << body.size() << " bytes";
    // The overall limit and a generous margin; no figure finer than that is checked here.
    EXPECT_LT(took, CurrentRequestLimits().overallMs + 5000u);
  }
  // A loop ends at the redirection limit instead of going on for as long as the server will.
  EXPECT_LE(server.RequestCount(), 400u);
}

TEST_F(RequestLimitsTest, WhatStaysWithinTheLimitsComesWhole) {
  const size_t limit = CurrentRequestLimits().bodyBytes;
  const Bytes exact = SampleBody(limit, false);
  server.Serve("/exact", Answer::Ok(exact));
  Bytes over = exact;
  over.push_back('!');
  server.Serve("/over", Answer::Ok(over));
  Text address = server.Address("/exact");
  EXPECT_EQ(WebAccess(address), exact);
  address = server.Address("/over");
  EXPECT_TRUE(WebAccess(address).empty());

  // Twenty redirections are followed, to the page at their end, with the same request each time.
  ServeRedirectChain(server, "/chain", 20, Answer::Ok(std::string("arrived")));
  server.ClearRequests();
  address = server.Address("/chain");
  Text headers = "X-Trace: on";
  EXPECT_EQ(ToString(WebAccess(address, {.method = 0, .extraHeaders = headers})), "arrived");
  EXPECT_EQ(address, server.Address("/chain"));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 21u);
  for (const RecordedRequest& r : requests) {
    EXPECT_EQ(r.Header("X-Trace"), "on") << r.path;
    EXPECT_EQ(r.Header("Referer"), server.Address("/chain")) << r.path;
  }
  // A twenty-first is one too many.
  ServeRedirectChain(server, "/long", 21, Answer::Ok(std::string("too far")));
  address = server.Address("/long");
  EXPECT_TRUE(WebAccess(address).empty());
}

// Locations are resolved against the address that answered; a POST sent on by 303 becomes a GET, one
// sent on by 307 keeps its method and body.
TEST_F(RequestLimitsTest, RedirectionsFollowedByHand) {
  server.Serve("/dir/page", Answer::Redirect(302, "next?x=1"));
  server.Serve("/dir/next?x=1", Answer::Redirect(301, "/root"));
  server.Serve("/root", Answer::Redirect(302, "//" + server.HostPort() + "/far"));
  server.Serve("/far", Answer::Ok(std::string("far")));
  Text address = server.Address("/dir/page");
  EXPECT_EQ(ToString(WebAccess(address)), "far");

  server.Serve("/post303", Answer::Redirect(303, "/landing"));
  server.Serve("/post307", Answer::Status(307, "Temporary Redirect").With("Location: /landing"));
  server.Serve("/landing", Answer::Ok(std::string("landed")));
  const struct {
    const char* path;
    const char* finalLine;
    const char* finalBody;
  } cases[] = {{"/post303", "GET /landing HTTP/1.1", ""}, {"/post307", "POST /landing HTTP/1.1", "a=1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    address = server.Address(c.path);
    EXPECT_EQ(ToString(WebAccess(address, {.method = 1, .postText = Text("a=1")})), "landed");
    EXPECT_EQ(server.LastRequest().requestLine, c.finalLine);
    EXPECT_EQ(server.LastRequest().body, c.finalBody);
  }
}

}  // namespace
