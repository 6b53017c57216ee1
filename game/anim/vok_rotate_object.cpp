/*
 * Turns its object every frame: at 90 degrees per second, a frame of 0.02 seconds adds 1.8
 * degrees.
 */
#include "game/anim/vok_rotate_object.h"

#include "engine/scene/transform.h"
#include "game/anim/tween_clock.h"

namespace game {

void Vok_RotateObject::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("space", space);
  v.Field("rotateSpeed", rotateSpeed);
}

void Vok_RotateObject::Update() {
  engine::World* w = anim_detail::WorldOf(*this);
  // Without a world there is no clock to read, so the frame is skipped.
  if (!w) return;
  transform().Rotate(rotateSpeed * w->clock().deltaTime(),
                     space == RotateSpace::Self ? engine::Space::Self : engine::Space::World);
}

}  // namespace game
