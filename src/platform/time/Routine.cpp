/*
 * Destroys an owned coroutine frame on reassignment or destruction, and passes suspended handles
 * to the scheduler that start() wrote into the promise, so awaiting needs a started routine.
 */
#include "platform/time/Routine.h"

#include "platform/time/RoutineScheduler.h"

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Wait::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitSeconds(h, seconds); }

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitFrame(h); }

}  // namespace platform
