#pragma once
// One HTTP or HTTPS exchange over WinInet, returning the response body. Each call opens and closes
// its own three handles; cookies live only in the caller's variables. Every option is optional and
// named at the call; an in/out option is given as a variable (present, written back) or left out
// (absent):
//   Text address = "host.test/a/ac1", cookies, headers = "Accept-Encoding: gzip, deflate";
//   Bytes body = WebAccess(address, {.method = 0, .cookies = cookies, .extraHeaders = headers});
//
// The body of any status comes back, inflated when the response is gzip or deflate encoded (or
// gzip was asked for with "Accept-Encoding: gzip, deflate") and inflation succeeds. Empty bytes
// when a handle cannot be opened.
#include <cstdint>

#include "text/Param.h"
#include "web/ParamRef.h"

struct WebOptions {
  // 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 DELETE, 5 OPTIONS, 6 TRACE, 7 CONNECT; anything else GET.
  Param<int32_t> method;
  Param<Text> postText;  // in: the body when postBytes is empty (never sent with GET)
  // in/out: sent as the Cookie line; present also turns WinInet's own cookies off; receives the
  // merged cookies.
  ParamRef<Text> cookies;
  ParamRef<Text> returnedCookies;  // out: the cookies this response set, or the merged cookies
  ParamRef<Text> extraHeaders;     // in/out: header lines (CR LF between); gets the block sent
  ParamRef<Text> responseHeaders;  // out: raw response headers (5000 spaces when unreadable)
  Param<bool> noRedirect;          // in: WinInet does not follow redirections
  ParamRef<Bytes> postBytes;       // in/out: the body; filled from postText when empty and sent
  Param<Text> proxy;               // in: "host:port"; empty: direct
  Param<bool> mergeCookies;        // absent: true
  Param<bool> completeHeaders;     // absent: true; adds the default header set
  Param<bool> fixHeaderCase;       // absent: true; header names of extraHeaders canonical first
};

// address is in/out: it gets "http://" in front (written back) when it names no scheme.
Bytes WebAccess(Text& address, WebOptions options = {});

// WebAccess with every option handed on as present (so cookies are always present and absent
// switches are false), the body decoded from UTF-8 into code page 936 text.
Text WebAccessText(Text& address, WebOptions options = {});

// UTF-8 bytes to code page 936 text, up to the first zero byte. Invalid sequences become
// replacement characters and unmappable characters the code page's default character.
Text Utf8ToGbkText(const Bytes& body);
