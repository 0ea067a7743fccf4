#include "services/HttpFileRead.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include "services/PictureAddress.h"
#include "web/InternetRequest.h"
#include "web/RequestLimits.h"
#include "win/Scoped.h"

namespace {

constexpr char kAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr DWORD kLargestPiece = 102400;
constexpr DWORD kPieceWithoutLength = 10240;

// One session for the whole process, opened on first use and never closed: a download job may
// still be reading through it while the program ends, so no destructor at exit may take it away.
HINTERNET Session() {
  static const HINTERNET session =
      InternetOpenA(kAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  return session;
}

// A redirect's target, which may be relative to the address that was redirected.
std::string Combined(const std::string& base, const std::string& location) {
  DWORD size = INTERNET_MAX_URL_LENGTH;
  std::string combined(size, '\0');
  if (!InternetCombineUrlA(base.c_str(), location.c_str(), combined.data(), &size,
                           ICU_ENCODE_SPACES_ONLY)) {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
    combined.assign(size + 1, '\0');
    if (!InternetCombineUrlA(base.c_str(), location.c_str(), combined.data(), &size,
                             ICU_ENCODE_SPACES_ONLY)) {
      return {};
    }
  }
  combined.resize(size);
  return combined;
}

// Waits until something has arrived, then takes what has without waiting for a whole piece: a
// trickle hands on its bytes as they come and the overall limit is looked at between them, while a
// fast answer still goes in large pieces. (A read that may not wait but finds nothing yet would
// wait for the whole piece all the same, so the wait comes first.)
HttpReadResult ReadBody(HINTERNET request, ULONGLONG deadline, HttpBodyTaker& taker) {
  const DWORD length = DeclaredLength(request);
  const DWORD piece =
      static_cast<LONG>(length) > 0 ? std::min<DWORD>(length + 1, kLargestPiece) : kPieceWithoutLength;
  const std::unique_ptr<unsigned char[]> buffer(new unsigned char[piece]);
  for (;;) {
    DWORD available = 0;
    if (!InternetQueryDataAvailable(request, &available, 0, 0)) {
      return RanOutOfTime(GetLastError()) ? HttpReadResult::Failed : HttpReadResult::Complete;
    }
    if (available == 0) return HttpReadResult::Complete;
    INTERNET_BUFFERSA arrived{};
    arrived.dwStructSize = sizeof(arrived);
    arrived.lpvBuffer = buffer.get();
    arrived.dwBufferLength = piece;
    if (!InternetReadFileExA(request, &arrived, IRF_NO_WAIT, 0)) {
      return RanOutOfTime(GetLastError()) ? HttpReadResult::Failed : HttpReadResult::Complete;
    }
    if (arrived.dwBufferLength == 0) return HttpReadResult::Complete;
    if (!taker.Take(buffer.get(), arrived.dwBufferLength)) return HttpReadResult::Stopped;
    if (GetTickCount64() >= deadline) return HttpReadResult::Failed;
  }
}

}  // namespace

HttpReadResult HttpFileRead(const Text& address, HttpBodyTaker& taker) {
  try {
    const RequestLimits limits = CurrentRequestLimits();
    const ULONGLONG deadline = GetTickCount64() + limits.pictureMs;
    std::string current = address;
    // Redirects are followed here rather than by WinInet, which knows no end to a loop of them.
    for (int redirects = 0;; ++redirects) {
      PictureAddress parts;
      if (current.empty() || !SplitPictureAddress(current, parts) || !Session()) {
        return HttpReadResult::Failed;
      }
      InternetHandle connection(InternetConnectA(
          Session(), parts.host.c_str(), parts.port,
          parts.user.empty() ? nullptr : parts.user.c_str(),
          parts.password.empty() ? nullptr : parts.password.c_str(), INTERNET_SERVICE_HTTP, 0, 0));
      if (!connection) return HttpReadResult::Failed;
      const char* accept[] = {"*/*", nullptr};
      // No cookie store either: the request carries no cookies, and the store's lookup costs
      // several milliseconds a picture.
      DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES |
                    INTERNET_FLAG_NO_AUTO_REDIRECT;
      if (parts.scheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
      InternetHandle request(HttpOpenRequestA(connection.get(), "GET", parts.path.c_str(),
                                              "HTTP/1.0", nullptr, accept, flags, 0));
      if (!request) return HttpReadResult::Failed;
      SetTimeLimits(request.get(), limits);
      if (!HttpSendRequestA(request.get(), nullptr, 0, nullptr, 0)) return HttpReadResult::Failed;
      const Text location = RedirectionOf(request.get()).location;
      if (!location.empty()) {
        if (redirects >= limits.redirects || GetTickCount64() >= deadline) return HttpReadResult::Failed;
        current = Combined(current, location);
        continue;
      }
      return ReadBody(request.get(), deadline, taker);
    }
  } catch (const std::bad_alloc&) {
    return HttpReadResult::Failed;
  }
}
