/*
 * Hands out and retires the slots behind object handles. The constructor reuses a freed slot or
 * appends one, Invalidate empties the slot and raises its generation, and Resolve yields the
 * object only while the generations agree.
 */
#include "engine/scene/object.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<std::uint32_t> free;
};

// Never destroyed: objects held by other statics (the template library) die after it otherwise.
Registry& Slots() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

Object::Object() {
  Registry& r = Slots();
  std::uint32_t index;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  r.slots[index].object = this;
  handle_ = {index, r.slots[index].generation};
}

Object::~Object() { Invalidate(); }

std::weak_ptr<const void> Object::LifetimeToken() const {
  if (!alive_ && !destroyed_) alive_ = std::make_shared<char>(0);
  return alive_;
}

void Object::Invalidate() {
  // The destructor calls this again after an earlier Invalidate; without the early return the slot
  // would be freed twice and two objects could share an index.
  if (destroyed_) return;
  destroyed_ = true;
  alive_.reset();
  Registry& r = Slots();
  Slot& slot = r.slots[handle_.index];
  slot.object = nullptr;
  // If handle {5, 1} dies, the next object in slot 5 gets {5, 2}, and {5, 1} resolves to null.
  ++slot.generation;
  r.free.push_back(handle_.index);
}

Object* Object::Resolve(Handle handle) {
  if (!handle) return nullptr;
  Registry& r = Slots();
  if (handle.index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace engine
