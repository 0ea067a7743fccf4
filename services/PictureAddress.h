#pragma once
// The parts of a picture's address that its request is made of, as the system's own address
// splitting finds them.
#include <windows.h>
#include <wininet.h>

#include <string>

struct PictureAddress {
  INTERNET_SCHEME scheme = INTERNET_SCHEME_UNKNOWN;
  INTERNET_PORT port = 0;
  // The path is the one sent: query included, fragment left out, "/" when there is none.
  std::string host, user, password, path;
};

// False for an address the system cannot split and for one that is not http or https.
bool SplitPictureAddress(const std::string& address, PictureAddress& parts);
