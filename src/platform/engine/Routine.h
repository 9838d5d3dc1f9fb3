#pragma once
// Routines: C++20 coroutines hosted by a component. A routine suspends on the waits below and
// the engine resumes it at the matching moment of a later frame. `co_await OtherRoutine()` runs a
// nested routine to its end. Wait objects hold no per-routine state, so one can be reused.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

namespace detail {

enum class WaitKind { None, Frame, GameTime, RealTime, FixedStep, EndOfFrame, Until, While };

// Scheduling record of one running routine; owned by the world's routine list.
struct RoutineState {
  std::coroutine_handle<> root;
  std::coroutine_handle<> current;  // innermost routine of a nested chain
  WaitKind wait = WaitKind::None;
  double until = 0;                 // game or real time at which a timed wait ends
  uint64_t waitMark = 0;            // frame / fixed-step / end-of-frame counter at the wait
  std::function<bool()> condition;  // for Until and While
  bool finished = false;
  bool stopRequested = false;
  bool running = false;

  void SetWait(WaitKind kind);  // records the counter that the wait must pass
};

double GameTimeNow();
double RealTimeNow();
void ReportRoutineFailure();

}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> parent;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.parent) {
          p.state->current = p.parent;
          return p.parent;
        }
        p.state->finished = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { detail::ReportRoutineFailure(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Awaiting a routine from another runs it as a nested step of the same schedule.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    auto& p = handle_.promise();
    p.state = parent.promise().state;
    p.parent = parent;
    p.state->current = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
template <WaitKind Kind>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().state->SetWait(Kind); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the routine phase of the next frame.
using NextFrame = detail::SimpleWait<detail::WaitKind::Frame>;
// Resumes right after the next fixed step (physics included).
using NextFixedStep = detail::SimpleWait<detail::WaitKind::FixedStep>;
// Resumes late in the current frame: after the late steps and the GUI pass, before dead objects
// are freed and scene loads run. The window draws the frame after that, so what such a routine
// changes is in the picture of this frame.
using EndOfFrame = detail::SimpleWait<detail::WaitKind::EndOfFrame>;

// Game time: scaled by the time scale, stands still at scale 0. Never resumes in the frame in
// which it was started, so a 0 s wait ends on the next frame.
struct WaitSeconds {
  float seconds = 0;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto* s = h.promise().state;
    s->SetWait(detail::WaitKind::GameTime);
    s->until = detail::GameTimeNow() + seconds;
  }
  void await_resume() const noexcept {}
};

// Real time: runs on while the game is paused.
struct WaitRealSeconds {
  float seconds = 0;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto* s = h.promise().state;
    s->SetWait(detail::WaitKind::RealTime);
    s->until = detail::RealTimeNow() + seconds;
  }
  void await_resume() const noexcept {}
};

// Condition waits, tested once per frame in the routine phase from the next frame on.
template <detail::WaitKind Kind>
struct ConditionWait {
  std::function<bool()> condition;
  explicit ConditionWait(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto* s = h.promise().state;
    s->SetWait(Kind);
    s->condition = condition;
  }
  void await_resume() const noexcept {}
};
using WaitUntil = ConditionWait<detail::WaitKind::Until>;
using WaitWhile = ConditionWait<detail::WaitKind::While>;

}  // namespace engine
