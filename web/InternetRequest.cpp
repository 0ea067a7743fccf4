/*
 * Queries and settings shared by the WinInet clients: time limits are copied into DWORD locals and
 * set as options, while status, length and Location come from HttpQueryInfoA, the numeric ones
 * through HTTP_QUERY_FLAG_NUMBER.
 */
#include "web/InternetRequest.h"

void SetTimeLimits(HINTERNET handle, const RequestLimits& limits) {
  DWORD connect = limits.connectMs, send = limits.sendMs, receive = limits.receiveMs;
  InternetSetOptionA(handle, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
  InternetSetOptionA(handle, INTERNET_OPTION_SEND_TIMEOUT, &send, sizeof send);
  InternetSetOptionA(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
}

bool RanOutOfTime(DWORD error) { return error == ERROR_INTERNET_TIMEOUT || error == WSAETIMEDOUT; }

DWORD DeclaredLength(HINTERNET request) {
  DWORD length = 0, size = sizeof length;
  return HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size, nullptr)
             ? length
             : 0;
}

Redirection RedirectionOf(HINTERNET request) {
  Redirection answer;
  DWORD size = sizeof answer.status;
  if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &answer.status, &size,
                      nullptr)) {
    // A failed status query gives status 0 and no location.
    return {};
  }
  const DWORD s = answer.status;
  // Any other status comes back with an empty location, which callers read as nothing to follow.
  if (s != 301 && s != 302 && s != 303 && s != 307 && s != 308) return answer;
  Text location(2048, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    DWORD length = static_cast<DWORD>(location.size());
    if (HttpQueryInfoA(request, HTTP_QUERY_LOCATION, location.data(), &length, nullptr)) {
      location.resize(length);
      answer.location = std::move(location);
      return answer;
    }
    // When the 2048-byte buffer is too small, length holds the needed size; the second attempt
    // gets that room, and failing again gives no location.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return answer;
    location.assign(length + 1, '\0');
  }
  return answer;
}
