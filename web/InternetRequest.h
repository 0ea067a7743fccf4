#pragma once
// What the page fetch and the picture read, the program's two WinInet clients, do alike to a
// request: the time limits it runs under, telling a timeout, and reading the declared length and
// where a redirection answer points.
#include <windows.h>
#include <wininet.h>

#include "text/Text.h"
#include "web/RequestLimits.h"

// The connect, send and receive limits of RequestLimits on a WinInet handle: set on a session they
// hold for every request made through it, set on a request for that request alone.
void SetTimeLimits(HINTERNET handle, const RequestLimits& limits);

// Whether a failed call ran out of time: WinInet's own code for it, or the socket's, which some
// WinInet implementations hand on as it is.
bool RanOutOfTime(DWORD error);

// The body length the answer declares; 0 when it declares none.
DWORD DeclaredLength(HINTERNET request);

// The answer's status, and its Location when the status is a redirection (301, 302, 303, 307 or
// 308); an empty location means there is no redirection to follow.
struct Redirection {
  DWORD status = 0;
  Text location;
};
Redirection RedirectionOf(HINTERNET request);
