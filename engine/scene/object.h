// Object identity and weak handles.
//
// Every scene object and component is an Object with a handle: a slot index plus a generation.
// Destroying an object bumps its slot's generation, so every handle to it reads as empty from
// then on (ARCHITECTURE principle 3). The registry is process-wide and main-thread only.
// Owners hold objects uniquely; nothing else keeps a raw pointer across frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct Handle {
  std::uint32_t index = 0;       // 0 is the empty handle
  std::uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
  explicit operator bool() const { return index != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }
  // Expires when the object is destroyed; events drop handlers bound to it then.
  std::weak_ptr<const void> LifetimeToken() const;
  bool destroyed() const { return destroyed_; }

  // Resolves a handle; null when the object behind it is gone.
  static Object* Resolve(Handle handle);

 protected:
  // Marks the object dead for every handle while its memory still exists (destruction order).
  void Invalidate();

 private:
  Handle handle_;
  mutable std::shared_ptr<const void> alive_;  // made on first request: most objects never need it
  bool destroyed_ = false;
};

// A call of object->method() that does nothing once the object has been destroyed, for
// callback lists that are not engine events (which drop such handlers themselves).
template <class T, class U>
std::function<void()> WhileAlive(T* object, void (U::*method)()) {
  std::weak_ptr<const void> token = object->LifetimeToken();
  U* target = object;
  return [token, target, method] {
    if (!token.expired()) (target->*method)();
  };
}

}  // namespace engine
