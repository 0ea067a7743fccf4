#pragma once
// The connect, send and receive limits of RequestLimits on a WinInet handle: set on a session they
// hold for every request made through it, set on a request for that request alone.
#include <windows.h>
#include <wininet.h>

#include "web/RequestLimits.h"

void SetTimeLimits(HINTERNET handle, const RequestLimits& limits);
