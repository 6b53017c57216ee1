// Frame routines: C++20 coroutines owned by a component and resumed by the world once per frame.
//
// A routine is a function returning Routine:
//   Routine Blink(Light* light) {
//     for (;;) { light->Toggle(); co_await WaitSeconds{0.5f}; }
//   }
//   handle = StartRoutine(Blink(light), "Blink");   // inside a component
//
// Order and timing:
//   - Component::StartRoutine runs the body at once, up to its first co_await, in the caller's
//     frame step. It then resumes in step 4 of later frames (world.h), after Update and before
//     LateUpdate, routines in the order they were started. A routine started during step 4 first
//     resumes in the next frame.
//   - Every frame the scheduler reads the game clock once (time, unscaled time, frame number).
//   - NextFrame, WaitSeconds and WaitRealSeconds always last until a later frame, even for zero
//     or negative seconds. WaitSeconds counts scaled game seconds (time scale 0 never ends it);
//     WaitRealSeconds counts unscaled seconds.
//   - WaitUntil / WaitWhile and co_await on a RoutineHandle do not suspend when their condition
//     already holds; otherwise they are tested once per frame in step 4. Waiting for another
//     routine resumes in the frame in which it ends (if it comes earlier in the order) or the next.
//   - co_await on a Routine runs it as a nested part of the waiting routine (same owner, same
//     handle): its first part runs at once, and the waiting routine carries on as soon as it ends,
//     in the same frame. An exception escaping it is rethrown at the co_await.
// Ownership and stopping:
//   - The scheduler owns every started coroutine frame. A routine ends when its body returns,
//     when it is stopped (by handle, by name, or all of a component's), or when its component is
//     disabled, made inactive or destroyed. Ending destroys the frame, so its locals' destructors
//     run, nested routines first.
//   - A routine stopped while its own code is running (it stops itself, or disables its owner)
//     runs on to its next co_await and ends there without resuming.
//   - An exception escaping a routine is logged with the routine's name and ends it; it never
//     leaves the scheduler.
//   - A Routine that is never started destroys its frame unstarted. Main thread only.
// Steady frames do not allocate: waits live in the coroutine frame; only starting a routine
// allocates (its frame and its shared state).
#pragma once

#include "engine/core/coroutine.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameClock;
class World;
class RoutineScheduler;

namespace routine_detail {
struct State;
}

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Coroutine = coro::coroutine_handle<promise_type>;

  // The end of a nested routine hands control back to the routine that awaited it. Hand-overs
  // (here and in Awaiter) go through the scheduler's resume loop, not through a returned
  // handle: symmetric transfer needs guaranteed tail calls, which WebAssembly lacks without
  // an optional feature, and the loop keeps the stack flat however deep routines nest.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine self) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    routine_detail::State* state = nullptr;  // set when started or awaited
    Coroutine parent;                        // the routine awaiting this one, if nested
    std::exception_ptr error;                // nested only: rethrown in the parent

    Routine get_return_object() noexcept { return Routine(Coroutine::from_promise(*this)); }
    coro::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;
  };

  Routine() = default;  // empty: starting it is refused
  Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      coroutine_ = std::exchange(other.coroutine_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // True while it holds a body that has not been handed to the scheduler or awaited.
  explicit operator bool() const noexcept { return static_cast<bool>(coroutine_); }

  // Nested routine: co_await SomeRoutine();
  struct Awaiter;
  Awaiter operator co_await() && noexcept;

 private:
  friend class RoutineScheduler;
  explicit Routine(Coroutine coroutine) noexcept : coroutine_(coroutine) {}
  Coroutine Release() noexcept { return std::exchange(coroutine_, {}); }
  void Reset() noexcept {
    if (coroutine_) std::exchange(coroutine_, {}).destroy();
  }

  Coroutine coroutine_;
};

struct Routine::Awaiter {
  Routine child;
  bool await_ready() const noexcept { return !child; }
  void await_suspend(Coroutine parent) noexcept;
  void await_resume();
};

inline Routine::Awaiter Routine::operator co_await() && noexcept { return Awaiter{std::move(*this)}; }

namespace routine_detail {

enum class WaitKind : std::uint8_t { NextFrame, GameTime, RealTime, Condition, Routine };

// What a suspended routine waits for. Predicates and awaited handles live in the awaiter,
// which lives in the coroutine frame for the whole suspension.
struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  bool until = true;                 // Condition: end when test() == until
  std::int64_t frame = 0;            // frame number at suspension
  float deadline = 0;                // GameTime / RealTime
  bool (*test)(void*) = nullptr;     // Condition
  void* context = nullptr;
  const State* awaited = nullptr;    // Routine
};

struct State {
  Routine::Coroutine root;
  Routine::Coroutine leaf;           // innermost nested routine: the one to resume
  RoutineScheduler* scheduler = nullptr;
  GameClock* clock = nullptr;
  const Component* owner = nullptr;  // compared only; ownerHandle says whether it still exists
  Handle ownerHandle;
  std::string name;
  Wait wait;
  bool running = true;               // false once finished or stopped
  bool executing = false;            // its code (or its wait test) is on the stack
  bool handOver = false;             // leaf changed to a nested routine or back: resume it at once
};

void SuspendFrames(Routine::Coroutine awaiting, WaitKind kind, float seconds) noexcept;
void SuspendCondition(Routine::Coroutine awaiting, bool until, bool (*test)(void*), void* context) noexcept;
void SuspendRoutine(Routine::Coroutine awaiting, const State* awaited) noexcept;

template <class F>
bool Test(void* f) {
  return static_cast<bool>((*static_cast<F*>(f))());
}

}  // namespace routine_detail

// Resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Coroutine h) const noexcept {
    routine_detail::SuspendFrames(h, routine_detail::WaitKind::NextFrame, 0);
  }
  void await_resume() const noexcept {}
};

// Resume in the first later frame whose game-clock time (scaled) is `seconds` past now.
struct WaitSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Coroutine h) const noexcept {
    routine_detail::SuspendFrames(h, routine_detail::WaitKind::GameTime, seconds);
  }
  void await_resume() const noexcept {}
};

// As WaitSeconds on the unscaled clock: the time scale does not matter.
struct WaitRealSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Coroutine h) const noexcept {
    routine_detail::SuspendFrames(h, routine_detail::WaitKind::RealTime, seconds);
  }
  void await_resume() const noexcept {}
};

// Resume once condition() is true (tested now, then once per frame).
template <class F>
struct WaitUntil {
  F condition;
  bool await_ready() { return static_cast<bool>(condition()); }
  void await_suspend(Routine::Coroutine h) noexcept {
    routine_detail::SuspendCondition(h, true, &routine_detail::Test<F>, &condition);
  }
  void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

// Resume once condition() is false (tested now, then once per frame).
template <class F>
struct WaitWhile {
  F condition;
  bool await_ready() { return !static_cast<bool>(condition()); }
  void await_suspend(Routine::Coroutine h) noexcept {
    routine_detail::SuspendCondition(h, false, &routine_detail::Test<F>, &condition);
  }
  void await_resume() const noexcept {}
};
template <class F>
WaitWhile(F) -> WaitWhile<F>;

// Names a started routine. Copyable; an empty handle, or one whose routine ended, reads as not
// running, and stopping it again does nothing. Safe to keep after the world is gone.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  bool running() const noexcept { return state_ && state_->running; }
  bool empty() const noexcept { return !state_; }
  const std::string& name() const;
  bool operator==(const RoutineHandle& other) const noexcept { return state_ == other.state_; }

  // co_await handle: resume once that routine has ended (finished or stopped).
  struct Awaiter {
    std::shared_ptr<routine_detail::State> awaited;
    bool await_ready() const noexcept { return !awaited || !awaited->running; }
    void await_suspend(Routine::Coroutine h) const noexcept {
      routine_detail::SuspendRoutine(h, awaited.get());
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const noexcept { return Awaiter{state_}; }

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::shared_ptr<routine_detail::State> state) : state_(std::move(state)) {}
  std::shared_ptr<routine_detail::State> state_;
};

// The world's set of running routines. Components start and stop routines through their own
// members (component.h); the world calls RunFrame in frame step 4, StopAllOwnedBy when a
// component is disabled, made inactive or destroyed, and Clear at teardown.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Takes the routine and runs it up to its first suspension. The owner must be active and
  // enabled (Component::StartRoutine checks and logs); the routine must not be empty. Both are
  // checked in debug and sanitiser builds (core/contract.h).
  RoutineHandle Start(const Component& owner, GameClock& clock, Routine routine, std::string_view name);

  void RunFrame(World& world);

  // Each does nothing for routines that already ended.
  void Stop(const RoutineHandle& handle);
  void StopNamed(const Component* owner, std::string_view name);
  void StopAllOwnedBy(const Component* owner);
  // Ends every routine (world teardown). Not from inside a routine (checked in debug and
  // sanitiser builds).
  void Clear();

  // Routines started and not yet ended.
  std::size_t runningCount() const;
  bool IsOwnedBy(const RoutineHandle& handle, const Component* owner) const;

 private:
  void Resume(routine_detail::State& state);
  bool Ready(routine_detail::State& state, std::int64_t frame, float time, float realTime);
  void End(routine_detail::State& state);
  void Compact();

  std::vector<std::shared_ptr<routine_detail::State>> entries_;
  std::size_t ended_ = 0;   // entries whose routine ended, removed after the frame
  bool inFrame_ = false;
};

}  // namespace engine
