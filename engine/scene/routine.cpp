#include "engine/scene/routine.h"

#include "engine/core/contract.h"
#include "engine/core/game_clock.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace engine {
namespace {

using routine_detail::State;
using routine_detail::Wait;
using routine_detail::WaitKind;

std::string_view DisplayName(const State& s) { return s.name.empty() ? std::string_view("(unnamed)") : s.name; }

// Owner for log lines; it may already be gone when a stopped routine fails on its way out.
std::string OwnerText(const State& s) {
  auto* owner = dynamic_cast<const Component*>(Object::Resolve(s.ownerHandle));
  if (!owner) return "a destroyed component";
  std::string text(owner->typeName());
  if (const SceneObject* o = owner->gameObject()) text += " on '" + o->name() + "'";
  return text;
}

std::string ComponentText(const Component& c) {
  std::string text(c.typeName());
  if (const SceneObject* o = c.gameObject()) text += " on '" + o->name() + "'";
  return text;
}

void LogFailure(const State& s, std::string_view what) {
  log::Error("Routine '{0}' of {1} ended by an exception: {2}", DisplayName(s), OwnerText(s), what);
}

// Call inside a catch block.
void LogCurrentException(const State& s) {
  try {
    throw;
  } catch (const std::exception& e) {
    LogFailure(s, e.what());
  } catch (...) {
    LogFailure(s, "unknown exception");
  }
}

}  // namespace

// ---- coroutine plumbing ----------------------------------------------------------------

void Routine::FinalAwaiter::await_suspend(Coroutine self) noexcept {
  promise_type& p = self.promise();
  if (!p.parent) return;
  if (!p.state) {
    p.parent.resume();   // never started by a scheduler: nothing else would resume it
    return;
  }
  p.state->leaf = p.parent;
  p.state->handOver = true;
}

void Routine::promise_type::unhandled_exception() noexcept {
  if (parent) {
    error = std::current_exception();
    return;
  }
  if (state) LogCurrentException(*state);
}

void Routine::Awaiter::await_suspend(Coroutine parent) noexcept {
  Coroutine c = child.coroutine_;
  c.promise().state = parent.promise().state;
  c.promise().parent = parent;
  if (State* s = parent.promise().state) {
    s->leaf = c;
    s->handOver = true;
  } else {
    c.resume();
  }
}

void Routine::Awaiter::await_resume() {
  if (child.coroutine_ && child.coroutine_.promise().error) {
    std::rethrow_exception(std::exchange(child.coroutine_.promise().error, {}));
  }
}

namespace routine_detail {

void SuspendFrames(Routine::Coroutine awaiting, WaitKind kind, float seconds) noexcept {
  State& s = *awaiting.promise().state;
  Wait w;
  w.kind = kind;
  w.frame = s.clock->frameCount();
  if (kind == WaitKind::GameTime) w.deadline = s.clock->time() + seconds;
  if (kind == WaitKind::RealTime) w.deadline = s.clock->unscaledTime() + seconds;
  s.wait = w;
}

void SuspendCondition(Routine::Coroutine awaiting, bool until, bool (*test)(void*), void* context) noexcept {
  State& s = *awaiting.promise().state;
  Wait w;
  w.kind = WaitKind::Condition;
  w.frame = s.clock->frameCount();
  w.until = until;
  w.test = test;
  w.context = context;
  s.wait = w;
}

void SuspendRoutine(Routine::Coroutine awaiting, const State* awaited) noexcept {
  State& s = *awaiting.promise().state;
  Wait w;
  w.kind = WaitKind::Routine;
  w.frame = s.clock->frameCount();
  w.awaited = awaited;
  s.wait = w;
}

}  // namespace routine_detail

const std::string& RoutineHandle::name() const {
  static const std::string kNone;
  return state_ ? state_->name : kNone;
}

// ---- scheduler --------------------------------------------------------------------------

RoutineScheduler::RoutineScheduler() { entries_.reserve(256); }

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(const Component& owner, GameClock& clock, Routine routine, std::string_view name) {
  LONGSHOT_EXPECTS(static_cast<bool>(routine), "RoutineScheduler::Start: the routine must not be empty");
  LONGSHOT_EXPECTS(owner.isActiveAndEnabled(), "RoutineScheduler::Start: the owner must be active and enabled");
  auto state = std::make_shared<State>();
  state->root = state->leaf = routine.Release();
  state->root.promise().state = state.get();
  state->scheduler = this;
  state->clock = &clock;
  state->owner = &owner;
  state->ownerHandle = owner.handle();
  state->name = std::string(name);
  entries_.push_back(state);
  // The local reference keeps the state alive even if a Clear runs inside the first part.
  Resume(*state);
  return RoutineHandle(std::move(state));
}

void RoutineScheduler::Resume(State& s) {
  // A suspension on an awaiter of another kind waits one frame.
  s.wait = Wait{};
  s.wait.frame = s.clock->frameCount();
  s.executing = true;
  // A nested routine starting or ending hands over to the next leaf, which runs at once.
  do {
    s.handOver = false;
    s.leaf.resume();
  } while (s.handOver);
  s.executing = false;
  if (!s.running || s.root.done()) End(s);
}

bool RoutineScheduler::Ready(State& s, std::int64_t frame, float time, float realTime) {
  const Wait& w = s.wait;
  switch (w.kind) {
    case WaitKind::NextFrame:
      return frame > w.frame;
    case WaitKind::GameTime:
      return frame > w.frame && time >= w.deadline;
    case WaitKind::RealTime:
      return frame > w.frame && realTime >= w.deadline;
    case WaitKind::Routine:
      return !w.awaited->running;
    case WaitKind::Condition: {
      bool met = false;
      // The test lives in the coroutine frame: a stop from inside it must wait until it returns.
      s.executing = true;
      try {
        met = w.test(w.context) == w.until;
      } catch (...) {
        LogCurrentException(s);
        s.running = false;
      }
      s.executing = false;
      if (!s.running) {
        End(s);
        return false;
      }
      return met;
    }
  }
  return false;
}

void RoutineScheduler::End(State& s) {
  s.running = false;
  if (!s.root) return;
  Routine::Coroutine root = std::exchange(s.root, {});
  s.leaf = {};
  ++ended_;
  // Destroys nested routines too (they are held by the awaiters in this frame); locals'
  // destructors may start or stop routines, which the index loops below tolerate.
  root.destroy();
}

void RoutineScheduler::RunFrame(World& world) {
  const GameClock& clock = world.clock();
  const std::int64_t frame = clock.frameCount();
  const float time = clock.time();
  const float realTime = clock.unscaledTime();
  inFrame_ = true;
  // Routines started during the loop ran their first part already; they wait for next frame.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    State& s = *entries_[i];  // states stay put while entries_ grows; nothing is erased in here
    if (!s.running || !Ready(s, frame, time, realTime)) continue;
    Resume(s);
  }
  inFrame_ = false;
  Compact();
}

void RoutineScheduler::Compact() {
  if (ended_ == 0) return;
  std::erase_if(entries_, [](const std::shared_ptr<State>& s) { return !s->running && !s->root; });
  ended_ = 0;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  State* s = handle.state_.get();
  if (!s || !s->running || s->scheduler != this) return;
  s->running = false;
  if (!s->executing) End(*s);  // otherwise it ends when it next suspends
}

void RoutineScheduler::StopNamed(const Component* owner, std::string_view name) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    State& s = *entries_[i];
    if (!s.running || s.owner != owner || s.name != name) continue;
    s.running = false;
    if (!s.executing) End(s);
  }
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
  // Re-reads the size: a dying routine's destructors may start another one on this owner.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    State& s = *entries_[i];
    if (!s.running || s.owner != owner) continue;
    s.running = false;
    if (!s.executing) End(s);
  }
}

void RoutineScheduler::Clear() {
  LONGSHOT_EXPECTS(std::none_of(entries_.begin(), entries_.end(),
                                [](const std::shared_ptr<State>& s) { return s->executing; }),
                   "RoutineScheduler::Clear: never from inside a routine");
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    State& s = *entries_[i];
    if (!s.running) continue;
    s.running = false;
    if (!s.executing) End(s);
  }
  if (!inFrame_) {
    entries_.clear();
    ended_ = 0;
  }
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const std::shared_ptr<State>& s) { return s->running; }));
}

bool RoutineScheduler::IsOwnedBy(const RoutineHandle& handle, const Component* owner) const {
  const State* s = handle.state_.get();
  return s && s->running && s->scheduler == this && s->owner == owner;
}

// ---- component members ------------------------------------------------------------------

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
  std::string_view shown = name.empty() ? std::string_view("(unnamed)") : name;
  if (!routine) {
    log::Error("Routine '{0}' of {1} not started: the routine is empty", shown, ComponentText(*this));
    return {};
  }
  World* w = world();
  if (!w || !isActiveAndEnabled()) {
    // The routine's frame is destroyed with `routine` here, unstarted.
    log::Error("Routine '{0}' of {1} not started: the component is disabled or its object is inactive", shown,
               ComponentText(*this));
    return {};
  }
  return w->routines().Start(*this, w->clock(), std::move(routine), name);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  World* w = world();
  if (!w || !handle.running()) return;
  if (!w->routines().IsOwnedBy(handle, this)) {
    log::Warning("StopRoutine on {0}: routine '{1}' belongs to another component; left running", ComponentText(*this),
                 handle.name());
    return;
  }
  w->routines().Stop(handle);
}

void Component::StopRoutine(std::string_view name) {
  if (World* w = world()) w->routines().StopNamed(this, name);
}

void Component::StopAllRoutines() {
  if (World* w = world()) w->routines().StopAllOwnedBy(this);
}

}  // namespace engine
