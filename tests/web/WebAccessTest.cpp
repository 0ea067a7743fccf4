// WebAccess through the system's WinInet against the loopback server.
#include "web/WebAccess.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/Compress.h"
#include "tests/support/LoopbackServer.h"
#include "tests/web/WebAccessFixture.h"
#include "web/RequestHeaders.h"

namespace {

// The block AddDefaultHeaders builds from an empty one. Rows compare against it after Replace puts
// the request address in place of ADDR, since the Referer line carries that address.
const Text kDefaultSet =
    "Accept: */*\r\nReferer: ADDR\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded";

// Each later search starts just past the inserted text, so a replacement that itself contains from
// is not replaced again. For example, ADDR to "x/ADDR" gives one substitution per original ADDR.
Text Replace(Text text, const Text& from, const Text& to) {
  for (size_t at = text.find(from); at != Text::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
  return text;
}

// The header lines the server received, without the Host line WinInet adds, each ending in CR LF.
Text LinesWithoutHost(const RecordedRequest& r) {
  Text out;
  for (size_t start = 0; start < r.headers.size();) {
    // Lines are expected to end in CR LF. end points past the break, so each kept line carries its
    // own, and the result can be compared with a block plus a final CR LF.
    size_t end = r.headers.find("\r\n", start) + 2;
    Text line = r.headers.substr(start, end - start);
    // rfind at position 0 is a prefix test and is case-sensitive, so only a line starting with
    // exactly "Host:" is dropped.
    if (line.rfind("Host:", 0) != 0) out += line;
    start = end;
  }
  return out;
}

// Each row sends one GET and checks the body, the block WebAccess writes back into extraHeaders,
// and the lines the server received. A Param left as {} is absent; the rows show that leaving
// completeHeaders or fixHeaderCase out acts as true.
TEST_F(WebAccessTest, HeaderBlockSentAndAgent) {
  const struct {
    const char* name;
    Text extra;
    Param<bool> complete, fixCase;
    bool cookiesPresent;
    Text cookies;
    Text expectedBlock;  // ADDR stands for the address
    Text expectedLines;  // as received after Host; empty: the block's lines
  } cases[] = {
      {"defaults only", "", {}, {}, false, "", kDefaultSet, ""},
      {"defaults and a cookie pair", "", {}, {}, true, "a=1; b=2", kDefaultSet + "\r\nCookie: a=1; b=2", ""},
      {"cookie text with its name", "", {}, {}, true, "Cookie: a=1", kDefaultSet + "\r\nCookie: a=1", ""},
      {"cookie alone starts with a break", "", false, {}, true, "a=1", "\r\nCookie: a=1", "Cookie: a=1\r\n"},
      {"given agent", "User-Agent: Given/2.0\r\nX-Trace: on", false, {}, true, "",
       "User-Agent: Given/2.0\r\nX-Trace: on", ""},
      {"lower-case names fixed", "user-agent: lower/1\r\nx-trace: on\r\nno colon here", false, {}, true, "",
       "User-Agent: lower/1\r\nX-Trace: on", ""},
      {"lower-case names kept", "x-trace: on", false, false, true, "", "x-trace: on", ""},
      {"given names kept from the default set", "Accept: text/html\r\nReferer: http://r.test/", {}, {}, true, "",
       "Accept: text/html\r\nReferer: http://r.test/\r\nAccept-Language: zh-cn\r\n"
       "Content-Type: application/x-www-form-urlencoded", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.Serve("/h", Answer::Ok(std::string("ok")));
    Text address = server.Address("/h"), headers = c.extra, cookies = c.cookies;
    // cookiesPresent chooses between passing cookie text, even empty, and leaving .cookies out,
    // which hands cookies to WinInet's own store.
    Bytes body = c.cookiesPresent
                     ? WebAccess(address, {.method = 0, .cookies = cookies, .extraHeaders = headers,
                                           .completeHeaders = c.complete,
                                           .fixHeaderCase = c.fixCase})
                     : WebAccess(address, {.method = 0, .extraHeaders = headers,
                                           .completeHeaders = c.complete,
                                           .fixHeaderCase = c.fixCase});
    EXPECT_EQ(ToString(body), "ok");
    const Text block = Replace(c.expectedBlock, "ADDR", address);
    // extraHeaders is written back as sent, after the name rewrite and defaults. The fixed-case
    // row shows x-trace becoming X-Trace and the line without a colon being dropped.
    EXPECT_EQ(headers, block);
    RecordedRequest r = server.LastRequest();
    EXPECT_EQ(r.requestLine, "GET /h HTTP/1.1");
    // The cookie-only block starts with a bare CR LF, which the server does not see as a line, so
    // that row gives its received lines itself.
    Text lines = c.expectedLines.empty() ? block + "\r\n" : c.expectedLines;
    // WinInet puts the agent of InternetOpen right after Host when the block names none.
    if (UserAgentOf(block) == kDefaultUserAgent) lines = "User-Agent: " + Text(kDefaultUserAgent) + "\r\n" + lines;
    EXPECT_EQ(LinesWithoutHost(r), lines);
  }
}

// With no options WebAccessText sends only the Host and User-Agent lines, with no default set.
TEST_F(WebAccessTest, TextCallSendsOnlyHostAndDefaultAgent) {
  server.Serve("/t", Answer::Ok(std::string("plain")).With("Set-Cookie: s=1"));
  Text address = server.Address("/t");
  EXPECT_EQ(WebAccessText(address, {.method = 0}), "plain");
  RecordedRequest r = server.LastRequest();
  EXPECT_EQ(r.headers, "Host: " + server.HostPort() + "\r\nUser-Agent: " + kDefaultUserAgent + "\r\n");

  // A second call shows WinInet kept no cookie of the first: cookies are always present here.
  EXPECT_EQ(WebAccessText(address, {.method = 0}), "plain");
  // A Cookie line here would carry s=1 from the first answer kept in WinInet's store.
  EXPECT_FALSE(server.LastRequest().HasHeader("Cookie"));

  // Given arguments arrive present with their values: no header-name rewrite, no merging.
  Text headers = "x-trace: on", cookies = "a=1", returned;
  EXPECT_EQ(WebAccessText(address, {.method = 0, .cookies = cookies, .returnedCookies = returned,
                                     .extraHeaders = headers}),
            "plain");
  // headers comes back with only the cookie line appended and no default set. returned holds just
  // the answer's s=1, while cookies is left as given.
  EXPECT_EQ(headers, "x-trace: on\r\nCookie: a=1");
  EXPECT_EQ(cookies, "a=1");
  EXPECT_EQ(returned, "s=1");
}

// Leaving cookies out hands them to WinInet's own store; giving any cookie text keeps it out.
TEST_F(WebAccessTest, WinInetCookieStoreOnlyWhenCookiesAbsent) {
  server.Serve("/jar/set", Answer::Ok(std::string("set")).With("Set-Cookie: jar=1; path=/jar"));
  server.Serve("/jar/get", Answer::Ok(std::string("get")));
  Text set = server.Address("/jar/set"), get = server.Address("/jar/get"), none;
  // No cookie option, so the answer's jar=1 goes into WinInet's store.
  WebAccess(set);
  // Empty but present cookie text keeps the store out, so jar=1 is not sent even though its path
  // matches.
  WebAccess(get, {.method = 0, .cookies = none});
  EXPECT_FALSE(server.LastRequest().HasHeader("Cookie"));
  WebAccess(get);
  EXPECT_EQ(server.LastRequest().Header("Cookie"), "jar=1");
}

// method picks the verb as VerbOfMethod does. For PUT and POST a non-empty postBytes is sent in
// place of postText and stays as given; an empty one receives the text that was sent. GET sends no
// body and leaves an empty postBytes empty. The embedded zero byte shows the binary body goes
// whole, and "%E4" is sent undecoded.
TEST_F(WebAccessTest, MethodsAndBodies) {
  const struct {
    int32_t method;
    const char* postText;
    Bytes postBytes;
    const char* requestLine;
    std::string sentBody;
    Bytes postBytesAfter;
  } cases[] = {
      {3, "x=1", {}, "PUT /m HTTP/1.1", "x=1", ToBytes("x=1")},
      {8, "x=1", {}, "GET /m HTTP/1.1", "", {}},
      {-1, "x=1", {}, "GET /m HTTP/1.1", "", {}},
      {0, "x=1", ToBytes("kept"), "GET /m HTTP/1.1", "", ToBytes("kept")},
      {1, "name=%E4&b=2", {}, "POST /m HTTP/1.1", "name=%E4&b=2", ToBytes("name=%E4&b=2")},
      {1, "ignored", ToBytes(std::string("bin\0ary", 7)), "POST /m HTTP/1.1", std::string("bin\0ary", 7), ToBytes(std::string("bin\0ary", 7))},
      {4, "", {}, "DELETE /m HTTP/1.1", "", {}},
  };
  server.Serve("/m", Answer::Ok(std::string("done")));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requestLine);
    Text address = server.Address("/m");
    Bytes postBytes = c.postBytes;
    EXPECT_EQ(ToString(WebAccess(address, {.method = c.method, .postText = Text(c.postText),
                                           .postBytes = postBytes})),
              "done");
    RecordedRequest r = server.LastRequest();
    EXPECT_EQ(r.requestLine, c.requestLine);
    EXPECT_EQ(r.body, c.sentBody);
    EXPECT_EQ(postBytes, c.postBytesAfter);
  }
}

TEST_F(WebAccessTest, AddressWithoutSchemeIsWrittenBack) {
  server.Serve("/a/ac1?x=1", Answer::Ok(std::string("article")));
  // The address has no scheme. The call writes back the prefixed form, and the request line still
  // carries path and query unchanged.
  Text address = server.HostPort() + "/a/ac1?x=1";
  EXPECT_EQ(ToString(WebAccess(address)), "article");
  EXPECT_EQ(address, server.Address("/a/ac1?x=1"));
  EXPECT_EQ(server.LastRequest().requestLine, "GET /a/ac1?x=1 HTTP/1.1");
}

// A 404 is no failure: its body comes back with its status line. noRedirect returns the 302's own
// body; without it the redirect is followed to /target.
TEST_F(WebAccessTest, AnyStatusBodyAndRedirects) {
  server.Serve("/moved", Answer::Redirect(302, server.Address("/target"), "moved body"));
  server.Serve("/target", Answer::Ok(std::string("target body")));
  server.Serve("/missing", Answer::Status(404, "Not Found", "missing body"));
  const struct {
    const char* path;
    bool noRedirect;
    const char* body;
    const char* statusLine;
  } cases[] = {
      {"/moved", true, "moved body", "HTTP/1.1 302 Found\r\n"},
      {"/moved", false, "target body", "HTTP/1.1 200 OK\r\n"},
      {"/missing", false, "missing body", "HTTP/1.1 404 Not Found\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Text address = server.Address(c.path), responseHeaders;
    Bytes body = WebAccess(address, {.method = 0, .responseHeaders = responseHeaders,
                                     .noRedirect = c.noRedirect});
    EXPECT_EQ(ToString(body), c.body);
    EXPECT_EQ(responseHeaders.rfind(c.statusLine, 0), 0u) << responseHeaders;
  }
}

// Blocks of 4999 bytes are read; from 5000 bytes on (with the closing zero the buffer is too small)
// responseHeaders stays 5000 spaces, so no cookies are collected and no inflation is triggered.
TEST_F(WebAccessTest, ResponseHeaderRoom) {
  const std::string page = "page text";
  for (size_t total : {4999u, 5000u, 7000u}) {
    SCOPED_TRACE(total);
    Answer a = Answer::Ok(Compress(page, Wrapping::Gzip), "text/html");
    a.With("Content-Encoding: gzip").With("Set-Cookie: big=1");
    // Status line, the lines above, Content-Length, Connection and the closing blank line.
    size_t size = 17 + 25 + 24 + 19 + 20 + 19 + 2;
    for (int i = 0; size < total; ++i) {
      std::string line = "X-Fill-" + std::to_string(i) + ": ";
      // Each fill line holds at most 900 bytes, and the last is cut so size lands on total
      // exactly. For 4999, five 912-byte lines take 126 to 4686, then X-Fill-5 gets 301 fill bytes
      // and its 313 bytes reach 4999.
      line += std::string(std::min<size_t>(900, total - size - line.size() - 2), 'f');
      size += line.size() + 2;
      a.With(line);
    }
    server.Serve("/big", a);
    // Starting both outputs at "before" shows they are replaced in either branch, by the header
    // block or the spaces and by the cookies or an empty text.
    Text address = server.Address("/big"), responseHeaders = "before", returned = "before", cookies;
    Bytes body = WebAccess(address, {.method = 0, .cookies = cookies, .returnedCookies = returned,
                                     .responseHeaders = responseHeaders});
    if (total < 5000) {
      EXPECT_EQ(responseHeaders.size(), total);
      EXPECT_EQ(returned, "big=1");
      EXPECT_EQ(ToString(body), page);
    } else {
      EXPECT_EQ(responseHeaders, Text(5000, ' '));
      EXPECT_EQ(returned, "");
      EXPECT_EQ(body, Compress(page, Wrapping::Gzip));
    }
  }
}

// Set-Cookie names are matched in any case, and only each name=value pair is kept, without
// attributes. Merging writes the result into both cookies and returned, with the answer's pairs
// first and then the sent ones they do not replace.
TEST_F(WebAccessTest, SetCookieCollectedAndMergedAcrossCalls) {
  server.Serve("/login", Answer::Ok(std::string("in")).With("set-cookie: a=1; path=/; HttpOnly").With("SET-COOKIE: b=2"));
  server.Serve("/next", Answer::Ok(std::string("next")).With("Set-Cookie: b=3").With("Set-Cookie: a=deleted; path=/"));

  Text address = server.Address("/login"), cookies = "x=9", returned, responseHeaders;
  WebAccess(address, {.method = 0, .cookies = cookies, .returnedCookies = returned,
                      .responseHeaders = responseHeaders});
  EXPECT_NE(responseHeaders.find("Set-Cookie: a=1; path=/; HttpOnly\r\nSet-Cookie: b=2\r\n"), Text::npos);
  EXPECT_EQ(returned, "a=1; b=2; x=9");
  EXPECT_EQ(cookies, "a=1; b=2; x=9");

  address = server.Address("/next");
  WebAccess(address, {.method = 0, .cookies = cookies, .returnedCookies = returned});
  EXPECT_EQ(server.LastRequest().Header("Cookie"), "a=1; b=2; x=9");
  // A value of "deleted" drops that cookie from the merge: a=1 goes, b=3 replaces b=2 and x=9
  // stays.
  EXPECT_EQ(cookies, "b=3; x=9");
  EXPECT_EQ(returned, "b=3; x=9");

  // Without merging the sent cookies stay as they were and only the response's come back.
  Text kept = "x=9";
  WebAccess(address,
            {.method = 0, .cookies = kept, .returnedCookies = returned, .mergeCookies = false});
  EXPECT_EQ(kept, "x=9");
  // Unmerged, returned is the answer's pairs in their order, a=deleted included.
  EXPECT_EQ(returned, "b=3; a=deleted");
}

// Turns autoHeaders off and gives both lines by hand, so the declared Content-Length is the given
// text rather than the body's real size.
Answer WithLength(const std::string& body, const std::string& length) {
  Answer a = Answer::Ok(body);
  a.autoHeaders = false;
  a.headerLines = {"Content-Length: " + length, "Connection: close"};
  return a;
}

TEST_F(WebAccessTest, BodiesDecodedOrAsRead) {
  const std::string page = "<html><body>" + std::string(200000, 'p') + "</body></html>";
  const Bytes gzip = Compress(page, Wrapping::Gzip);
  // Cutting 20 bytes leaves the gzip stream unfinished, so inflation fails and the row expects
  // these bytes as read.
  const Bytes cut(gzip.begin(), gzip.end() - 20);
  const Bytes noisy = SampleBody(150000, false);
  const struct {
    const char* name;
    Answer answer;
    const char* extra;
    Bytes expected;
  } cases[] = {
      {"gzip", Answer::Ok(gzip).With("Content-Encoding: gzip"), "", ToBytes(page)},
      {"zlib-wrapped deflate", Answer::Ok(Compress(page, Wrapping::Zlib)).With("Content-Encoding: deflate"), "", ToBytes(page)},
      {"raw deflate", Answer::Ok(Compress(page, Wrapping::RawDeflate)).With("Content-Encoding: deflate"), "", ToBytes(page)},
      {"gzip asked for, plain sent", Answer::Ok(page), "Accept-Encoding: gzip, deflate", ToBytes(page)},
      {"gzip asked for and sent unmarked", Answer::Ok(gzip), "Accept-Encoding: gzip, deflate", ToBytes(page)},
      {"truncated gzip as read", Answer::Ok(cut).With("Content-Encoding: gzip"), "", cut},
      {"empty body", Answer::Ok(std::string()), "", {}},
      {"incompressible body in slow pieces", [&] {
         Answer a = Answer::Ok(noisy);
         a.delayMs = 50;
         a.pieceSize = 30000;
         a.pieceDelayMs = 20;
         return a;
       }(), "", noisy},
      {"body cut short by the server", [&] {
         Answer a = Answer::Ok(page);
         // The body is closed after 5000 bytes, and those 5000 bytes come back with no failure.
         a.cutBodyAfter = 5000;
         return a;
       }(), "", ToBytes(page.substr(0, 5000))},
      // The declared length sizes the room for the body; a false one changes nothing else.
      {"length far past the body", WithLength(page, "4294967295"), "", ToBytes(page)},
      {"length past every limit", WithLength(page, "99999999999"), "", ToBytes(page)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.Serve("/body", c.answer);
    Text address = server.Address("/body"), headers = c.extra, responseHeaders, cookies;
    const Bytes body = WebAccess(address, {.method = 0, .cookies = cookies, .extraHeaders = headers,
                                           .responseHeaders = responseHeaders});
    // Compared with == and only the sizes printed, so a mismatch between bodies of about 200000
    // bytes is reported briefly.
    EXPECT_TRUE(body == c.expected) << body.size() << " bytes, not " << c.expected.size();
    EXPECT_EQ(responseHeaders.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
  }
}

// Nothing answered, or nobody listening: empty bytes and no cookies, and no failure reported.
// Wine answers the header query of such a request with an empty block ("\r\n") where a failed
// query leaves the 5000 spaces; either way nothing is collected and nothing is inflated.
TEST_F(WebAccessTest, ServerFailures) {
  // The server takes the request and closes without an answer, which is why /closed still shows as
  // the last request path below.
  Answer closed;
  closed.closeWithoutAnswer = true;
  server.Serve("/closed", closed);
  Text refused;
  {
    // The address is taken while gone runs, and gone stops at the end of the scope, so the port
    // has nobody listening when it is used.
    LoopbackServer gone;
    refused = gone.Address("/nobody");
  }
  for (const Text& target : {server.Address("/closed"), refused}) {
    SCOPED_TRACE(target);
    // returned starts as "old" to show it is cleared. The Accept-Encoding line would trigger
    // inflation if any body were read.
    Text address = target, responseHeaders, returned = "old", cookies, headers = "Accept-Encoding: gzip, deflate";
    EXPECT_TRUE(WebAccess(address, {.method = 0, .cookies = cookies, .returnedCookies = returned,
                                    .extraHeaders = headers, .responseHeaders = responseHeaders})
                    .empty());
    EXPECT_EQ(returned, "");
    EXPECT_TRUE(responseHeaders == "\r\n" || responseHeaders == Text(5000, ' '));
  }
  EXPECT_EQ(server.LastRequest().path, "/closed");
}

// The connection cannot be opened for an address without a host: empty bytes, and only the
// address prefix and the header-name rewrite have happened.
TEST_F(WebAccessTest, OpenFailureLeavesOutputsUntouched) {
  // The address has a scheme but an empty host. headers still changes through the rewrite of
  // user-agent to User-Agent. postBytes stays empty although a POST text is given, so the failure
  // comes before that text would be copied into it.
  Text address = "http:///no-host", cookies = "a=1", returned = "r", headers = "user-agent: u", responseHeaders = "h";
  Bytes postBytes = ToBytes("");
  EXPECT_TRUE(WebAccess(address, {.method = 1, .postText = Text("p=1"), .cookies = cookies,
                                  .returnedCookies = returned, .extraHeaders = headers,
                                  .responseHeaders = responseHeaders, .postBytes = postBytes})
                  .empty());
  EXPECT_EQ(address, "http:///no-host");
  EXPECT_EQ(headers, "User-Agent: u");
  EXPECT_EQ(cookies, "a=1");
  EXPECT_EQ(returned, "r");
  EXPECT_EQ(responseHeaders, "h");
  EXPECT_TRUE(postBytes.empty());
  // The open failed before any connection, so nothing reached the loopback server.
  EXPECT_EQ(server.RequestCount(), 0u);
}

}  // namespace
