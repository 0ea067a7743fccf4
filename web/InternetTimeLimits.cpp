/*
 * Sets a handle's connect, send and receive timeouts from RequestLimits, each copied into a DWORD
 * local whose address the option call reads.
 */
#include "web/InternetTimeLimits.h"

void SetTimeLimits(HINTERNET handle, const RequestLimits& limits) {
  DWORD connect = limits.connectMs, send = limits.sendMs, receive = limits.receiveMs;
  InternetSetOptionA(handle, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
  InternetSetOptionA(handle, INTERNET_OPTION_SEND_TIMEOUT, &send, sizeof send);
  InternetSetOptionA(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
}
