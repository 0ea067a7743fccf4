/*
 * Splits an address with InternetCrackUrlA into scheme, port, host, credentials and the path to
 * send, and accepts only http and https.
 */
#include "services/PictureAddress.h"

bool SplitPictureAddress(const std::string& address, PictureAddress& parts) {
  char host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = {};
  char user[INTERNET_MAX_USER_NAME_LENGTH + 1] = {};
  char password[INTERNET_MAX_PASSWORD_LENGTH + 1] = {};
  // The path and extra buffers are one longer than the whole address, so either piece fits.
  std::string path(address.size() + 1, '\0'), extra(address.size() + 1, '\0');
  URL_COMPONENTSA url{};
  url.dwStructSize = sizeof(url);
  url.lpszHostName = host;
  url.dwHostNameLength = sizeof(host);
  url.lpszUserName = user;
  url.dwUserNameLength = sizeof(user);
  url.lpszPassword = password;
  url.dwPasswordLength = sizeof(password);
  url.lpszUrlPath = path.data();
  url.dwUrlPathLength = static_cast<DWORD>(path.size());
  url.lpszExtraInfo = extra.data();
  url.dwExtraInfoLength = static_cast<DWORD>(extra.size());
  if (!InternetCrackUrlA(address.c_str(), static_cast<DWORD>(address.size()), 0, &url)) return false;
  parts.scheme = url.nScheme;
  parts.port = url.nPort;
  parts.host = host;
  parts.user = user;
  parts.password = password;
  // The extra part is the query and the fragment; a fragment stays on this side of the wire.
  const std::string query(extra.c_str());
  // E.g. path "/p" with extra "?a=1#top" gives "/p?a=1"; with no '#', find returns npos and the
  // whole query is kept.
  parts.path = std::string(path.c_str()) + query.substr(0, query.find('#'));
  if (parts.path.empty()) parts.path = "/";
  return parts.scheme == INTERNET_SCHEME_HTTP || parts.scheme == INTERNET_SCHEME_HTTPS;
}
