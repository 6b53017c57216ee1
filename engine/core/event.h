// Typed multicast events with connections.
//
// Contract (main thread only):
// - Connect returns a Connection; Disconnect on it, on a copy of it, twice, or after the event
//   is gone is harmless. ScopedConnection disconnects when it is destroyed.
// - A handler bound to (object, method) equals another bound to the same object and the same
//   method; Disconnect/Contains(object, method) find it. Plain functions have no identity.
// - If the object's class has `std::weak_ptr<const void> LifetimeToken() const`, the handler
//   keeps that token and is skipped and dropped once it expires, so a destroyed component's
//   handlers drop. Connect(token, function) gives a free function the same guard.
// - A firing runs over the handlers present when it began: handlers added during it run from
//   the next firing, handlers removed during it do not run later in it. A handler may raise the
//   same event again (nested firing); removed handlers are compacted after the outermost firing.
//   Destroying the event during a firing stops the rest of that firing.
// - A firing makes no heap allocation. Connecting may allocate.
// - Events are movable, not copyable (handlers belong to the subscriber of one event).
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace event_detail {

class StateBase {
 public:
  virtual ~StateBase() = default;
  virtual void Disconnect(std::uint64_t id) = 0;
  virtual bool Connected(std::uint64_t id) const = 0;
};

template <class T>
concept HasLifetimeToken = requires(const T& t) {
  { t.LifetimeToken() } -> std::convertible_to<std::weak_ptr<const void>>;
};

// Identity of a bound handler: object address, class, and the member pointer's bytes.
struct Binding {
  static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

  const void* object = nullptr;
  const void* type = nullptr;  // one address per (class, constness)
  std::array<unsigned char, kMethodBytes> method{};

  template <class M>
  static Binding Make(const void* object, const void* type, M methodPointer) {
    static_assert(sizeof(M) <= kMethodBytes, "member function pointer larger than expected");
    Binding binding;
    binding.object = object;
    binding.type = type;
    std::memcpy(binding.method.data(), &methodPointer, sizeof(M));
    return binding;
  }

  bool Same(const Binding& other) const {
    return object == other.object && type == other.type &&
           std::memcmp(method.data(), other.method.data(), kMethodBytes) == 0;
  }
};

template <class T>
inline constexpr char kTypeTag = 0;

}  // namespace event_detail

// A handler bound to (object, method), with the identity handlers are compared by and, when the
// object's class has LifetimeToken(), the token that guards it. The method may belong to a base
// class of the object's class; identity uses the object as that class sees it, so a derived
// pointer and its base pointer name the same binding. Events use it, and so may other callback
// lists that need the same rules.
template <class... Args>
struct BoundMethod {
  std::function<void(Args...)> call;  // empty when the object or the method is null
  event_detail::Binding binding;
  bool guarded = false;
  std::weak_ptr<const void> token;

  bool Expired() const { return guarded && token.expired(); }

  template <class T, class U>
    requires std::is_base_of_v<U, T>
  static BoundMethod Of(T* object, void (U::*method)(Args...)) {
    BoundMethod bound;
    if (!object || !method) return bound;
    U* target = object;
    bound.call = [target, method](Args... args) { (target->*method)(args...); };
    bound.binding = Identity<U>(target, method);
    bound.Guard(object);
    return bound;
  }
  template <class T, class U>
    requires std::is_base_of_v<U, T>
  static BoundMethod Of(const T* object, void (U::*method)(Args...) const) {
    BoundMethod bound;
    if (!object || !method) return bound;
    const U* target = object;
    bound.call = [target, method](Args... args) { (target->*method)(args...); };
    bound.binding = Identity<U>(target, method);
    bound.Guard(object);
    return bound;
  }

  // The identity alone, for finding a handler without making one.
  template <class U, class M>
  static event_detail::Binding Identity(const U* object, M method) {
    using Tag = std::conditional_t<std::is_same_v<M, void (U::*)(Args...) const>, const U, U>;
    return event_detail::Binding::Make(object, &event_detail::kTypeTag<Tag>, method);
  }

 private:
  template <class T>
  void Guard(const T* object) {
    if constexpr (event_detail::HasLifetimeToken<T>) {
      guarded = true;
      token = object->LifetimeToken();
    }
  }
};

class Connection {
 public:
  Connection() = default;

  void Disconnect() {
    if (auto state = state_.lock()) state->Disconnect(id_);
    state_.reset();
  }
  bool connected() const {
    auto state = state_.lock();
    return state && state->Connected(id_);
  }

 private:
  template <class... Args>
  friend class Event;
  Connection(std::weak_ptr<event_detail::StateBase> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}

  std::weak_ptr<event_detail::StateBase> state_;
  std::uint64_t id_ = 0;
};

class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection connection) : connection_(std::move(connection)) {}  // NOLINT: implicit by design
  ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::exchange(other.connection_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      connection_.Disconnect();
      connection_ = std::exchange(other.connection_, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { connection_.Disconnect(); }

  void Disconnect() { connection_.Disconnect(); }
  bool connected() const { return connection_.connected(); }
  // Gives up ownership without disconnecting.
  Connection Release() { return std::exchange(connection_, {}); }

 private:
  Connection connection_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&& other) noexcept {
    if (this != &other) {
      Shutdown();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { Shutdown(); }

  // An empty function is not connected (returns an empty Connection).
  Connection Connect(Handler handler) { return Add(std::move(handler), {}, nullptr, {}); }

  // Dropped once `token` expires.
  Connection Connect(std::weak_ptr<const void> token, Handler handler) {
    return Add(std::move(handler), {}, &token, {});
  }

  // The method may belong to a base class of the object's class.
  template <class T, class U>
    requires std::is_base_of_v<U, T>
  Connection Connect(T* object, void (U::*method)(Args...)) {
    return AddBound(BoundMethod<Args...>::Of(object, method));
  }
  template <class T, class U>
    requires std::is_base_of_v<U, T>
  Connection Connect(const T* object, void (U::*method)(Args...) const) {
    return AddBound(BoundMethod<Args...>::Of(object, method));
  }

  // Removes the first live handler bound to (object, method); returns whether one was removed.
  template <class T, class U>
    requires std::is_base_of_v<U, T>
  bool Disconnect(T* object, void (U::*method)(Args...)) {
    return RemoveFirst(Bind<U>(object, method));
  }
  template <class T, class U>
    requires std::is_base_of_v<U, T>
  bool Disconnect(const T* object, void (U::*method)(Args...) const) {
    return RemoveFirst(Bind<U>(object, method));
  }

  template <class T, class U>
    requires std::is_base_of_v<U, T>
  bool Contains(T* object, void (U::*method)(Args...)) const {
    return FindLive(Bind<U>(object, method)) != nullptr;
  }
  template <class T, class U>
    requires std::is_base_of_v<U, T>
  bool Contains(const T* object, void (U::*method)(Args...) const) const {
    return FindLive(Bind<U>(object, method)) != nullptr;
  }

  void DisconnectAll() {
    if (state_) state_->RemoveAll();
  }

  void operator()(Args... args) { Invoke(args...); }

  void Invoke(Args... args) {
    if (!state_) return;
    // A handler may destroy this event; the local reference keeps the handlers alive meanwhile.
    std::shared_ptr<State> state = state_;
    FiringScope scope(*state);
    const std::size_t count = state->slots.size();
    for (std::size_t i = 0; i < count; ++i) {
      Slot& slot = *state->slots[i];
      if (slot.removed) continue;
      if (slot.Expired()) {
        state->MarkRemoved(slot);
        continue;
      }
      slot.handler(args...);
    }
  }

  bool empty() const { return size() == 0; }
  std::size_t size() const {  // live handlers
    if (!state_) return 0;
    std::size_t live = 0;
    for (const auto& slot : state_->slots)
      if (slot->Live()) ++live;
    return live;
  }

 private:
  struct Slot {
    std::uint64_t id = 0;
    Handler handler;
    bool bound = false;
    event_detail::Binding binding;
    bool guarded = false;
    std::weak_ptr<const void> token;
    bool removed = false;

    bool Expired() const { return guarded && token.expired(); }
    bool Live() const { return !removed && !Expired(); }
  };

  // Slots are held by pointer so that connecting during a firing, which may grow the vector,
  // never moves the handler that is running.
  class State final : public event_detail::StateBase {
   public:
    std::vector<std::unique_ptr<Slot>> slots;
    std::uint64_t next_id = 1;
    int firing_depth = 0;
    bool needs_compaction = false;

    void MarkRemoved(Slot& slot) {
      slot.removed = true;
      needs_compaction = true;
      CompactIfIdle();
    }
    void RemoveAll() {
      for (auto& slot : slots) slot->removed = true;
      needs_compaction = true;
      CompactIfIdle();
    }
    void CompactIfIdle() {
      if (firing_depth > 0 || !needs_compaction) return;
      std::erase_if(slots, [](const std::unique_ptr<Slot>& slot) { return !slot->Live(); });
      needs_compaction = false;
    }
    Slot* Find(std::uint64_t id) const {
      for (const auto& slot : slots)
        if (slot->id == id) return slot.get();
      return nullptr;
    }
    void Disconnect(std::uint64_t id) override {
      if (Slot* slot = Find(id); slot && !slot->removed) MarkRemoved(*slot);
    }
    bool Connected(std::uint64_t id) const override {
      const Slot* slot = Find(id);
      return slot && slot->Live();
    }
  };

  struct FiringScope {
    State& state;
    explicit FiringScope(State& s) : state(s) { ++state.firing_depth; }
    ~FiringScope() {
      --state.firing_depth;
      state.CompactIfIdle();
    }
    FiringScope(const FiringScope&) = delete;
    FiringScope& operator=(const FiringScope&) = delete;
  };

  template <class U, class M>
  static event_detail::Binding Bind(const U* object, M method) {
    return BoundMethod<Args...>::template Identity<U>(object, method);
  }

  Connection AddBound(BoundMethod<Args...> bound) {
    return Add(std::move(bound.call), bound.binding, bound.guarded ? &bound.token : nullptr, true);
  }

  Connection Add(Handler handler, event_detail::Binding binding, const std::weak_ptr<const void>* token,
                 bool bound) {
    if (!handler) return {};
    if (!state_) state_ = std::make_shared<State>();
    state_->needs_compaction = true;
    state_->CompactIfIdle();  // drop expired handlers before growing
    auto slot = std::make_unique<Slot>();
    slot->id = state_->next_id++;
    slot->handler = std::move(handler);
    slot->bound = bound;
    slot->binding = binding;
    if (token) {
      slot->guarded = true;
      slot->token = *token;
    }
    const std::uint64_t id = slot->id;
    state_->slots.push_back(std::move(slot));
    return Connection(std::weak_ptr<event_detail::StateBase>(state_), id);
  }

  Slot* FindLive(const event_detail::Binding& binding) const {
    if (!state_) return nullptr;
    for (const auto& slot : state_->slots)
      if (slot->bound && slot->Live() && slot->binding.Same(binding)) return slot.get();
    return nullptr;
  }

  bool RemoveFirst(const event_detail::Binding& binding) {
    Slot* slot = FindLive(binding);
    if (!slot) return false;
    state_->MarkRemoved(*slot);
    return true;
  }

  void Shutdown() {
    if (state_) state_->RemoveAll();
    state_.reset();
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
