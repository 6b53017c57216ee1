/*
 * Answers questions about a component's state through its owning object; without one it counts as
 * inert and has no world.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

Component::~Component() = default;


World* Component::world() const { return object_ ? object_->world() : nullptr; }

bool Component::inert() const { return !object_ || object_->inert(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy() && !object_->inert() && !destroyed();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already changed when the world hears of it; outside a live tree it is merely
  // stored.
  if (World* w = world(); w && object_->tree()->live) w->OnComponentEnabledChanged(*this);
}

}  // namespace engine
