#include "forms/AnsweringWait.h"

#include <windows.h>

#include "forms/FormMessages.h"
#include "win/Scoped.h"

namespace {

struct Job {
  void (*work)(void*);
  void* context;
};

DWORD WINAPI JobThread(LPVOID parameter) {
  const Job* job = static_cast<const Job*>(parameter);
  job->work(job->context);
  return 0;
}

// The messages handled while waiting. The form's own destroy request is not among them: the work's
// caller still uses its window when the work ends.
constexpr UINT kAnswered[] = {WM_PAINT, WM_TIMER, form_messages::kApplyPending};

bool TakeAnswered(MSG& msg) {
  for (UINT message : kAnswered) {
    if (PeekMessageW(&msg, nullptr, message, message, PM_REMOVE)) return true;
  }
  return false;
}

// Posted messages of the kinds above are looked for at this interval; the wait wakes at once for
// painting, timers and messages sent from other threads. Waking on every posted message would spin
// on the ones that stay queued.
constexpr DWORD kPostedPollMs = 30;

}  // namespace

void RunWhileAnswering(void (*work)(void*), void* context) {
  Job job{work, context};
  KernelHandle thread(CreateThread(nullptr, 0, JobThread, &job, 0, nullptr));
  if (!thread) {
    work(context);  // no thread to spare: the window waits as it did before
    return;
  }
  HANDLE handle = thread.get();
  for (;;) {
    const DWORD woke = MsgWaitForMultipleObjects(1, &handle, FALSE, kPostedPollMs,
                                                 QS_PAINT | QS_TIMER | QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) break;
    MSG msg;
    // Peeking also answers the messages other threads are sending to this thread's windows.
    while (WaitForSingleObject(handle, 0) == WAIT_TIMEOUT && TakeAnswered(msg)) DispatchMessageW(&msg);
  }
  WaitForSingleObject(handle, INFINITE);
}
