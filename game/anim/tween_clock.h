// The clock a tween reads: lgnoreTimeScale true selects the scaled game clock (it stands still
// while the time scale is 0), false the unscaled real clock. Seconds; 0 without a world.
// The animations' random draws come from the same world.
#pragma once

#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace game::anim_detail {

inline engine::World* WorldOf(const engine::Component& c) {
  if (engine::World* w = c.world()) return w;
  return engine::World::Current();
}

// The world's random source (seeded by tests), or the global one without a world.
inline engine::Random& RandomOf(const engine::Component& c) {
  engine::World* w = WorldOf(c);
  return w ? w->random() : engine::GlobalRandom();
}

inline float TweenNow(const engine::Component& c, bool lgnoreTimeScale) {
  engine::World* w = WorldOf(c);
  if (!w) return 0.0f;
  return lgnoreTimeScale ? w->clock().time() : w->clock().unscaledTime();
}

inline float GameTime(const engine::Component& c) { return TweenNow(c, true); }

}  // namespace game::anim_detail
