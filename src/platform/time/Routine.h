// Timed routines as C++20 coroutines:
//
//   Routine Blink() { show(); co_await Wait(2.0f); hide(); }
//   ...  startRoutine(Blink());
//
// A routine is started by a component, runs at once up to its first wait and
// is resumed by the RoutineScheduler after the frame steps of the frame in
// which its wait ends. Waits count scaled game time, so a time scale of 0
// freezes them; NextFrame resumes on the next frame whatever the time scale.
#pragma once

#include <cstdint>
#include <exception>

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace platform::co
#else
// Emscripten's C++ library still has only the coroutines' draft header,
// which its clang 14 takes as well.
#include <experimental/coroutine>
namespace platform::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace platform::co
#endif

namespace platform {

class RoutineScheduler;

struct RoutineHandle {
  uint32_t slot = UINT32_MAX;
  uint32_t generation = 0;
  bool valid() const { return slot != UINT32_MAX; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    RoutineHandle self;
    Routine get_return_object() {
      return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
    }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to whoever runs it.
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// co_await Wait(seconds): resume once that much scaled time has passed, and
// never in the frame in which the wait began.
struct Wait {
  // A constructor rather than an aggregate, so Wait(x) also builds with
  // compilers without parenthesised aggregate initialisation (clang 14).
  constexpr explicit Wait(float s) noexcept : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace platform
