#pragma once
// The WinInet part of one WebAccess call: the request (and the redirections it leads to), the body
// read within the size limit, the raw response headers and the decoded body. WebAccess runs it on a
// thread of its own, so everything it needs is copied in and everything it gives comes out in the
// result; a caller that stopped waiting for it leaves it to end on its own.
#include <windows.h>

#include "text/Text.h"
#include "web/RequestLimits.h"

struct ExchangeRequest {
  Text address;  // with its scheme
  const char* verb = "GET";
  Text agent;
  Text proxy;    // "host:port" or empty
  bool noCookies = false;
  bool noRedirect = false;
  bool completeHeaders = false;
  Text headers;  // the caller's block, names already normalised when asked
  Text cookies;
  Text postText;
  Bytes postBytes;
  RequestLimits limits;
  ULONGLONG deadline = 0;  // GetTickCount64() at which the exchange is given up
};

struct ExchangeResult {
  // The answer was read whole within the limits. False also when a handle could not be opened, the
  // time ran out, the body or its inflation grew past its limit, or redirections went on too long.
  bool answered = false;
  Text headersSent;
  Bytes postBytesSent;
  Text rawHeaders;  // with the Set-Cookie name in one form
  Bytes body;       // inflated where the headers ask for it
};

ExchangeResult RunExchange(const ExchangeRequest& request);
