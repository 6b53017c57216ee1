/*
 * Moves the object along straight legs, one at a time. ToShake notes the start and picks the first
 * leg; Update interpolates along it by clock time and picks the next on arrival. Legs start from
 * position_, not from the transform, which a still shake leaves alone.
 */
#include "game/core/camera_shake.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {

engine::Random& WorldRandom(engine::World* world) { return world ? world->random() : engine::GlobalRandom(); }

float Now(engine::World* world) { return world ? world->clock().time() : 0.0f; }

}  // namespace

void CameraShake::Fields(engine::FieldVisitor& v) {
  v.Field("min", min);
  v.Field("max", max);
  v.Field("shakeCount", shakeCount);
}

void CameraShake::ToShake() {
  startPosition = transform().position();
  position_ = startPosition;
  isShake = true;
  ChooseLeg();
}

void CameraShake::Stop() {
  if (!isShake) return;
  isShake = false;
  // Matches the natural end in Update, which sets 0 and then adds 1.
  curShakeCount = 1;
}

void CameraShake::ChooseLeg() {
  engine::Random& random = WorldRandom(world());
  const float a = random.Range(min, max);
  fromPosition = position_;
  // Drawn in x, y, z order so a seeded run repeats.
  const float x = random.Range(-a, a);
  const float y = random.Range(-a, a);
  const float z = random.Range(-a, a);
  toPosition = startPosition + glm::vec3(x, y, z);
  time = Now(world());
  // Overrides the target only after the draws, so the return leg uses as many random numbers as
  // the others. With shakeCount 8 it is chosen once the counter reaches 7.
  if (curShakeCount >= shakeCount - 1) toPosition = startPosition;
}

void CameraShake::Update() {
  if (!isShake) return;
  const float length = glm::length(toPosition - fromPosition);
  const float legSeconds = length / kLegSpeed;
  const float elapsed = Now(world()) - time;
  const float t = legSeconds > 0 ? std::min(elapsed / legSeconds, 1.0f) : 1.0f;
  MoveTo(fromPosition + (toPosition - fromPosition) * t);
  if (t < 1.0f) return;
  MoveTo(toPosition);
  ChooseLeg();
  if (curShakeCount >= shakeCount) {
    isShake = false;
    curShakeCount = 0;
  }
  curShakeCount += 1;
}

void CameraShake::MoveTo(glm::vec3 position) {
  position_ = position;
  if (!still) transform().SetPosition(position);
}

}  // namespace game
