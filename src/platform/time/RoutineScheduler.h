// Keeps the suspended timed routines and resumes those whose waits have ended.
// Waits on scaled time sit in a min-heap by due time, so a frame with nothing
// due costs one comparison however many routines wait.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/time/Routine.h"

namespace platform {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait (or its end).
  RoutineHandle start(Routine routine, Component* owner);
  void stop(RoutineHandle handle);
  bool running(RoutineHandle handle) const;
  size_t runningCount() const { return slots_.size() - free_.size(); }

  // The clock the waits are measured against; the engine sets it each frame.
  void setClock(double scaledTime, uint64_t frame) {
    now_ = scaledTime;
    frame_ = frame;
  }
  // Resumes every routine due now that did not start waiting in this frame.
  void resumeDue();
  void stopAll();

  // Used by the awaiters.
  void waitSeconds(Routine::Handle h, float seconds);
  void waitFrame(Routine::Handle h);

 private:
  struct Slot {
    Routine::Handle handle;
    Component* owner = nullptr;
    uint32_t generation = 0;
    bool inUse = false;
    bool executing = false;
    bool stopRequested = false;
  };
  struct Due {
    double time;
    uint64_t seq;
    uint64_t frame;
    uint32_t slot;
    uint32_t generation;
  };
  static bool later(const Due& a, const Due& b) {
    return a.time != b.time ? a.time > b.time : a.seq > b.seq;
  }
  bool current(uint32_t slot, uint32_t generation) const;
  void resume(uint32_t slot);
  void release(uint32_t slot);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<Due> heap_;
  std::vector<Due> nextFrame_;
  std::vector<Due> resumeNow_;
  std::vector<Due> notYet_;
  double now_ = 0.0;
  uint64_t frame_ = 0;
  uint64_t seq_ = 0;
};

}  // namespace platform
