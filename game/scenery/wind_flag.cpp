/*
 * Swings and stretches a sock object to match the wind. The wind arrives through OnWindUpdate or
 * is fetched in Start; Update drops it once the controller reports none, eases axis_ and length_
 * toward the pose from WindFlagPoseFor, and Apply writes the result to the pivot. The flap is
 * added in Apply alone, so it never feeds back into the easing.
 */
#include "game/scenery/wind_flag.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/core/game_controller.h"
#include "game/scenery/wind_flag_pose.h"

#include <glm/glm.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

void WindFlag::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("sock", sock);
  v.Field("fullIntensity", fullIntensity);
  v.Field("response", response);
  v.Field("flutter", flutter);
}

void WindFlag::Start() {
  const WindFlagPose slack = WindFlagPoseFor(std::nullopt, fullIntensity);
  axis_ = slack.axis;
  length_ = slack.length;
  if (GameController* controller = GameController::instance()) {
    controller->onWindUpdate.Connect(this, &WindFlag::OnWindUpdate);
    // The event tells only of later winds, so one already in force is fetched here.
    if (controller->haveWind()) wind_ = controller->gameWind();
  }
  Apply(0.0f);
}

void WindFlag::OnDestroy() {
  if (GameController* controller = GameController::instance())
    controller->onWindUpdate.Disconnect(this, &WindFlag::OnWindUpdate);
}

void WindFlag::OnWindUpdate(glm::vec3 direction, float intensity) {
  wind_ = ShootingWind{direction, intensity};
}

void WindFlag::Update() {
  // A cleared wind raises no event: ask whether one is still in force.
  GameController* controller = GameController::instance();
  // Comes before the pause check, so shownWind() is up to date even while the pose is held.
  if (!controller || !controller->haveWind()) wind_.reset();

  engine::World* w = world();
  const float dt = w ? w->clock().deltaTime() : 0.0f;
  if (dt <= 0.0f) return;   // paused: hold the pose

  const WindFlagPose target = WindFlagPoseFor(wind_, fullIntensity);
  // Makes the easing independent of frame rate: response 2.5 and dt 0.1 give about 0.22, and two
  // steps of 0.05 cover the same share.
  const float follow = 1.0f - std::exp(-std::max(0.0f, response) * dt);
  // A mix of two unit vectors is usually shorter than 1, while Apply needs a unit axis.
  axis_ = glm::normalize(glm::mix(axis_, target.axis, follow));
  length_ += (target.length - length_) * follow;

  // Flapping grows and quickens with the wind; a slack sock barely moves.
  const float strength = WindFlagStrength(wind_, fullIntensity);
  // Advances by 2 to 11 radians per second; wrapping keeps the float small enough to stay precise.
  phase_ = std::fmod(phase_ + dt * (2.0f + 9.0f * strength), 6.2831853f * 64.0f);
  // The weights add up to 1, so the angle stays within flutter times strength: 6 and 0.5 give at
  // most 3 degrees.
  Apply(flutter * strength * (std::sin(phase_) * 0.7f + std::sin(phase_ * 2.3f) * 0.3f));
}

void WindFlag::Apply(float flapDegrees) {
  engine::SceneObject* pivot = sock.get();
  if (!pivot) return;
  engine::Transform& t = pivot->transform();
  glm::quat rotation = glm::rotation(glm::vec3(0, 0, 1), axis_);
  // Flap about the world's vertical axis, around the pole.
  rotation = glm::angleAxis(glm::radians(flapDegrees), glm::vec3(0, 1, 0)) * rotation;
  t.SetRotation(rotation);
  const glm::vec3 scale = t.localScale();
  t.SetLocalScale(glm::vec3(scale.x, scale.y, length_));
}

}  // namespace game
