/*
 * Runs each routine from a reusable slot and queues its waits as small records naming slot and
 * generation. A suspended routine calls waitSeconds() or waitFrame() through its awaiter;
 * resumeDue() later collects the ended waits and resumes them. Releasing a slot raises its
 * generation, so records and handles left from its previous routine are ignored. setClock() must
 * come before resumeDue(), as both compare against the current time and frame.
 */
#include "platform/time/RoutineScheduler.h"

#include <algorithm>

namespace platform {

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineHandle RoutineScheduler::start(Routine routine, Component* owner) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.handle = h;
  s.owner = owner;
  s.inUse = true;
  s.stopRequested = false;
  RoutineHandle self{index, s.generation};
  h.promise().scheduler = this;
  h.promise().self = self;
  // May run the routine to its end and release the slot, so the handle returned below can already
  // be stale; running() then says false.
  resume(index);
  return self;
}

bool RoutineScheduler::current(uint32_t slot, uint32_t generation) const {
  return slot < slots_.size() && slots_[slot].inUse && slots_[slot].generation == generation &&
         !slots_[slot].stopRequested;
}

bool RoutineScheduler::running(RoutineHandle handle) const {
  return current(handle.slot, handle.generation);
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (!current(handle.slot, handle.generation)) return;
  Slot& s = slots_[handle.slot];
  // Destroying a coroutine that is not suspended is undefined behaviour, so resume() releases it
  // later.
  if (s.executing) {
    // A routine that stops itself (or its own object) ends when it next suspends.
    s.stopRequested = true;
    return;
  }
  release(handle.slot);
}

void RoutineScheduler::release(uint32_t slot) {
  Slot& s = slots_[slot];
  if (s.handle) s.handle.destroy();
  s.handle = {};
  s.owner = nullptr;
  s.inUse = false;
  s.stopRequested = false;
  ++s.generation;  // stale heap entries no longer match
  free_.push_back(slot);
}

void RoutineScheduler::resume(uint32_t slot) {
  slots_[slot].executing = true;
  Routine::Handle h = slots_[slot].handle;
  h.resume();
  // slots_ may have grown while the routine ran: index again.
  Slot& s = slots_[slot];
  s.executing = false;
  if (h.done() || s.stopRequested) release(slot);
}

void RoutineScheduler::waitSeconds(Routine::Handle h, float seconds) {
  const RoutineHandle self = h.promise().self;
  // The frame stamp holds back even Wait(0): due at once, it still resumes in a later frame. Equal
  // due times resume in the order of seq.
  heap_.push_back(Due{now_ + static_cast<double>(seconds), seq_++, frame_, self.slot, self.generation});
  std::push_heap(heap_.begin(), heap_.end(), later);
}

void RoutineScheduler::waitFrame(Routine::Handle h) {
  const RoutineHandle self = h.promise().self;
  nextFrame_.push_back(Due{now_, seq_++, frame_, self.slot, self.generation});
}

void RoutineScheduler::resumeDue() {
  resumeNow_.clear();
  notYet_.clear();
  // Frame waits first, in the order they were made; keep those made this frame.
  for (const Due& d : nextFrame_) (d.frame < frame_ ? resumeNow_ : notYet_).push_back(d);
  nextFrame_.swap(notYet_);
  notYet_.clear();
  while (!heap_.empty() && heap_.front().time <= now_) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    const Due d = heap_.back();
    heap_.pop_back();
    if (!current(d.slot, d.generation)) continue;
    (d.frame < frame_ ? resumeNow_ : notYet_).push_back(d);
  }
  // Put back only after the loop, which would otherwise pop the same due entries forever.
  for (const Due& d : notYet_) {
    heap_.push_back(d);
    std::push_heap(heap_.begin(), heap_.end(), later);
  }
  // Checked again because a routine resumed earlier in this list may have stopped a later one.
  for (const Due& d : resumeNow_)
    if (current(d.slot, d.generation)) resume(d.slot);
}

void RoutineScheduler::stopAll() {
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].inUse) release(i);
  heap_.clear();
  nextFrame_.clear();
}

}  // namespace platform
