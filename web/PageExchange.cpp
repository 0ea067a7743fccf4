#include "web/PageExchange.h"

#include <wininet.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "text/BatchReplace.h"
#include "text/DoubleByte.h"
#include "web/AddressParsing.h"
#include "web/InternetRequest.h"
#include "web/RedirectTarget.h"
#include "web/RequestHeaders.h"
#include "web/ZlibCodec.h"
#include "win/Scoped.h"

namespace {

constexpr DWORD kBodyPiece = 65536;
constexpr DWORD kHeaderRoom = 5000;

bool TimeIsUp(const ExchangeRequest& request) { return GetTickCount64() >= request.deadline; }

enum class Read { Whole, Failed };

// Reads the body straight into its buffer, in large pieces. The end of data and a failed read both
// end it as the body as read, except a read that ran out of time: that fails the request, as do a
// body past the size limit and the overall time limit.
Read ReadBody(HINTERNET request, const ExchangeRequest& exchange, Bytes& body) {
  const size_t limit = exchange.limits.bodyBytes;
  size_t filled = 0;
  // A body that says how long it is gets its room once, with space for the read that finds its
  // end; one that says nothing, or says too little, grows as it comes. A length past the limit is
  // not believed beyond the limit.
  if (const DWORD length = DeclaredLength(request))
    body.reserve(std::min<size_t>(size_t{length} + kBodyPiece, limit + 1));
  for (;;) {
    // One byte past the limit is asked for, so that a body of exactly the limit still passes.
    const size_t wanted = std::min<size_t>(kBodyPiece, limit + 1 - filled);
    if (filled + wanted > body.capacity()) body.reserve(std::min(std::max(filled + wanted, body.capacity() * 2), limit + 1));
    body.resize(filled + wanted);
    DWORD read = 0;
    const BOOL ok = InternetReadFile(request, body.data() + filled, static_cast<DWORD>(wanted), &read);
    if (!ok && RanOutOfTime(GetLastError())) return Read::Failed;
    filled += read;
    body.resize(filled);
    if (filled > limit || TimeIsUp(exchange)) return Read::Failed;
    if (read == 0) return Read::Whole;
  }
}

// The raw header block, or 5000 spaces when it cannot be read, also when it needs 5000 bytes or
// more: the query is not repeated with more room.
Text RawResponseHeaders(HINTERNET request) {
  Text headers(kHeaderRoom, ' ');
  DWORD length = kHeaderRoom;
  if (HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, headers.data(), &length, nullptr)) {
    headers.resize(std::min<DWORD>(length, kHeaderRoom));
    return Text(ContentOf(headers));
  }
  return Text(kHeaderRoom, ' ');  // whatever a failed query left in the buffer is not trusted
}

}  // namespace

ExchangeResult RunExchange(const ExchangeRequest& exchange) {
  ExchangeResult result;
  const Text proxyName = IsHttpsAddress(exchange.address) ? exchange.proxy : "http=" + exchange.proxy;
  InternetHandle internet(exchange.proxy.empty()
                              ? InternetOpenA(exchange.agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0)
                              : InternetOpenA(exchange.agent.c_str(), INTERNET_OPEN_TYPE_PROXY, proxyName.c_str(), "", 0));
  if (!internet) return result;
  SetTimeLimits(internet.get(), exchange.limits);

  Text target = exchange.address;
  const char* verb = exchange.verb;
  Text& headers = result.headersSent;
  headers = exchange.headers;
  Bytes& sent = result.postBytesSent;
  sent = exchange.postBytes;
  // Redirections are followed here rather than by WinInet, which knows no end to them: each one is
  // a new request for the new address with the same header block, as WinInet's own would be.
  for (int redirections = 0;; ++redirections) {
    const bool https = IsHttpsAddress(target);
    // A port that does not fit 1-65535 fails like a connection that cannot be made, instead of
    // being cut to 16 bits (65616 would reach port 80) or read by WinInet as its default (0).
    const int32_t port = PortOfAddress(target);
    if (port < 1 || port > 65535) return result;
    InternetHandle connection(InternetConnectA(internet.get(), HostOfAddress(target).c_str(),
                                               static_cast<INTERNET_PORT>(port), nullptr, nullptr,
                                               INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection) return result;
    // The program never reads WinInet's cache back, so nothing is written to it either: an endless
    // body would otherwise grow a file on disk without bound.
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTO_REDIRECT;
    if (exchange.noCookies) flags |= INTERNET_FLAG_NO_COOKIES;
    flags |= https ? INTERNET_FLAG_SECURE : INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
    InternetHandle request(HttpOpenRequestA(connection.get(), verb, PathOfAddress(target).c_str(), "HTTP/1.1",
                                            nullptr, nullptr, flags, 0));
    if (!request) return result;
    SetTimeLimits(request.get(), exchange.limits);

    if (redirections == 0) {
      if (exchange.completeHeaders) AddDefaultHeaders(headers, exchange.address);
      AddCookieLine(headers, exchange.cookies);
    }
    const bool isGet = std::string_view(verb) == "GET";
    // The send result is not examined: a failed send shows up as an empty body. Running out of time
    // is the one failure told apart, so that a silent server gives a failed request.
    BOOL sentOk;
    if (isGet) {
      sentOk = HttpSendRequestA(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()), const_cast<char*>(""), 0);
    } else {
      if (sent.empty() && redirections == 0) {
        std::string_view text = ContentOf(exchange.postText);
        sent.assign(text.begin(), text.end());
      }
      sentOk = HttpSendRequestA(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                                sent.empty() ? static_cast<void*>(const_cast<char*>("")) : sent.data(),
                                static_cast<DWORD>(sent.size()));
    }
    if ((!sentOk && RanOutOfTime(GetLastError())) || TimeIsUp(exchange)) return result;

    if (!exchange.noRedirect) {
      const Redirection redirection = RedirectionOf(request.get());
      if (!redirection.location.empty()) {
        if (redirections >= exchange.limits.redirects) return result;
        target = RedirectTarget(target, redirection.location);
        // As browsers do: 303 always, 301 and 302 after anything but GET and HEAD, go on with GET.
        const DWORD status = redirection.status;
        const std::string_view current(verb);
        if (status == 303 || ((status == 301 || status == 302) && current != "GET" && current != "HEAD")) {
          verb = current == "HEAD" ? "HEAD" : "GET";
        }
        continue;
      }
    }

    Bytes body;
    if (ReadBody(request.get(), exchange, body) == Read::Failed) return result;
    result.rawHeaders = ReplaceText(RawResponseHeaders(request.get()), "Set-Cookie", "Set-Cookie", -1, 1, false);
    request.reset();
    connection.reset();
    internet.reset();
    const bool empty = body.empty();
    result.body = DecodeBody(ProgramZlibCodec(), std::move(body), result.rawHeaders, headers);
    // DecodeBody empties only a body that inflates past its limit; an empty body is a whole answer.
    result.answered = empty || !result.body.empty();
    return result;
  }
}
