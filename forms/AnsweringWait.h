#pragma once
// Long work on a window thread without freezing its windows: the work runs on a short-lived thread
// while the window thread waits for it. Meanwhile the windows repaint, timers run, messages sent
// from other threads are answered and what other threads wrote to controls shows; keyboard and
// mouse input, closing and every other posted message wait in the queue until the work has ended,
// so nothing the user does can start on top of it. Returns when the work has ended.
#include <utility>

void RunWhileAnswering(void (*work)(void* context), void* context);

template <class Work>
void RunWhileAnswering(Work&& work) {
  RunWhileAnswering([](void* context) { (*static_cast<std::remove_reference_t<Work>*>(context))(); },
                    static_cast<void*>(&work));
}
