#pragma once
// What the page fetch and the picture read, the program's two WinInet clients, do alike to a
// request: the time limits it runs under, and reading where a redirection answer points.
#include <windows.h>
#include <wininet.h>

#include "text/Text.h"
#include "web/RequestLimits.h"

// The connect, send and receive limits of RequestLimits on a WinInet handle: set on a session they
// hold for every request made through it, set on a request for that request alone.
void SetTimeLimits(HINTERNET handle, const RequestLimits& limits);

// The answer's status, and its Location when the status is a redirection (301, 302, 303, 307 or
// 308); an empty location means there is no redirection to follow.
struct Redirection {
  DWORD status = 0;
  Text location;
};
Redirection RedirectionOf(HINTERNET request);
