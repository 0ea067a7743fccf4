#include "web/WebAccess.h"

#include <memory>
#include <new>
#include <utility>

#include "web/Cookies.h"
#include "web/HeaderText.h"
#include "web/PageExchange.h"
#include "web/RequestHeaders.h"
#include "win/Scoped.h"

namespace {

// One exchange shared between its thread and the caller waiting for it. Whoever lets go last frees
// it, so a caller that gave up waiting leaves nothing behind that the thread still writes to.
struct SharedExchange {
  ExchangeRequest request;
  ExchangeResult result;
  KernelHandle done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

void RunShared(SharedExchange& shared) {
  try {
    shared.result = RunExchange(shared.request);
  } catch (const std::bad_alloc&) {  // a failed request, never the end of the program
    shared.result = ExchangeResult{};
  }
}

DWORD WINAPI ExchangeThread(LPVOID parameter) {
  std::unique_ptr<std::shared_ptr<SharedExchange>> held(static_cast<std::shared_ptr<SharedExchange>*>(parameter));
  RunShared(**held);
  SetEvent((*held)->done.get());
  return 0;
}

// Runs the exchange on a thread of its own and waits at most until its deadline: a blocking WinInet
// call that outlasts it (a server that trickles its headers, say) cannot hold the caller longer. The
// thread then ends by itself, at the latest when its own time limits end its blocking call.
ExchangeResult RunWithinDeadline(const std::shared_ptr<SharedExchange>& shared) {
  auto* held = new std::shared_ptr<SharedExchange>(shared);
  KernelHandle thread(shared->done ? CreateThread(nullptr, 0, ExchangeThread, held, 0, nullptr) : nullptr);
  if (!thread) {
    delete held;
    RunShared(*shared);  // no thread to spare: the exchange runs here, its reads still watch the time
    return std::move(shared->result);
  }
  const ULONGLONG now = GetTickCount64();
  const DWORD wait = shared->request.deadline > now ? static_cast<DWORD>(shared->request.deadline - now) : 0;
  if (WaitForSingleObject(shared->done.get(), wait) != WAIT_OBJECT_0) return ExchangeResult{};
  // The thread no longer touches the result once it has said it is done. Moved, not copied: the
  // body may be hundreds of megabytes.
  return std::move(shared->result);
}

}  // namespace

Bytes WebAccess(Text& address, WebOptions options) {
  try {
    // The three switches are on unless given.
    const auto on = [](const Param<bool>& given) { return given.present ? given.value : true; };
    Text& headers = options.extraHeaders.value();

    if (on(options.fixHeaderCase)) headers = NormaliseHeaderNames(headers);
    address = AddressWithScheme(address);

    auto shared = std::make_shared<SharedExchange>();
    ExchangeRequest& request = shared->request;
    request.limits = CurrentRequestLimits();
    request.deadline = GetTickCount64() + request.limits.overallMs;
    request.address = address;
    request.verb = VerbOfMethod(options.method.value);
    request.agent = UserAgentOf(headers);
    request.proxy = options.proxy.value;
    request.noCookies = options.cookies.present();
    request.noRedirect = options.noRedirect.value;
    request.completeHeaders = on(options.completeHeaders);
    request.headers = headers;
    request.cookies = options.cookies.value();
    request.postText = options.postText.value;
    request.postBytes = options.postBytes.value();

    // A request that failed in any way, ran out of time or grew past a limit leaves the caller's
    // variables as the failure to open a handle does.
    ExchangeResult result = RunWithinDeadline(shared);
    if (!result.answered) return {};

    headers = std::move(result.headersSent);
    if (std::string_view(request.verb) != "GET") {
      options.postBytes.value() = std::move(result.postBytesSent);
    }
    options.responseHeaders.value() = result.rawHeaders;
    Text& returned = options.returnedCookies.value();
    returned = CollectSetCookies(result.rawHeaders);
    if (on(options.mergeCookies) && options.cookies.present()) {
      Text merged = MergeCookies(options.cookies.value(), returned);
      options.cookies.value() = merged;
      returned = merged;
    }
    return std::move(result.body);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

Text WebAccessText(Text& address, WebOptions options) {
  try {
    // Every option goes on present: a left-out in/out option is bound to this call's own storage.
    return Utf8ToGbkText(WebAccess(address, {.method = options.method.value,
                                             .postText = options.postText.value,
                                             .cookies = options.cookies.value(),
                                             .returnedCookies = options.returnedCookies.value(),
                                             .extraHeaders = options.extraHeaders.value(),
                                             .responseHeaders = options.responseHeaders.value(),
                                             .noRedirect = options.noRedirect.value,
                                             .postBytes = options.postBytes.value(),
                                             .proxy = options.proxy.value,
                                             .mergeCookies = options.mergeCookies.value,
                                             .completeHeaders = options.completeHeaders.value,
                                             .fixHeaderCase = options.fixHeaderCase.value}));
  } catch (const std::bad_alloc&) {
    return {};
  }
}
