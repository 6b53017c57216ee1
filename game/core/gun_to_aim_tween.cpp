/*
 * Play works out how far the gun must move and Update blends from the stored resting pose toward
 * that offset by the elapsed game-clock time, so rounding does not build up from frame to frame.
 * The offset is measured from where the gun stands when Play is called, so the gun has to be at
 * rest then, as ResetPoses leaves it.
 */
#include "game/core/gun_to_aim_tween.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {

constexpr glm::vec3 kHumanViewPoint{0.5f, 0.5f, 0};
constexpr glm::vec3 kOpponentViewPoint{0.8f, 0.25f, 0};

}  // namespace

void GunToAimTween::Fields(engine::FieldVisitor& v) {
  v.Field("m_startPosition", m_startPosition);
  v.Field("m_startAngle", m_startAngle);
  v.Field("playTime", playTime);
}

void GunToAimTween::Play(float setPlayTime, engine::Camera* setCamera, engine::Transform* setPoint, bool isAi) {
  isPlaying = true;
  time = world() ? world()->clock().time() : 0.0f;
  playTime = setPlayTime;
  mainCamera = setCamera;
  point = setPoint ? setPoint->gameObject() : nullptr;
  targetAngle = glm::vec3(0);
  targetPosition = glm::vec3(0);
  // The target offset stays zero here, so the move that follows only turns the gun.
  if (!setCamera || !setPoint) {
    transform().SetLocalEulerAngles(m_startAngle);
    return;
  }
  // Measure with the gun turned to its aiming angle, then put it back.
  transform().SetLocalEulerAngles(targetAngle);
  const glm::vec3 pointPosition = setPoint->position();
  const float depth = glm::distance(pointPosition, setCamera->position());
  glm::vec3 viewPoint = isAi ? kOpponentViewPoint : kHumanViewPoint;
  viewPoint.z = depth;
  const glm::vec3 eye = setCamera->ViewportToWorldPoint(viewPoint) - setCamera->forward() * kEyeGap;
  engine::Transform* parent = transform().parent();
  // Both points go through the parent's space before the subtraction, because the offset is later
  // added to a local position.
  if (parent) {
    targetPosition = parent->InverseTransformPoint(eye) - parent->InverseTransformPoint(pointPosition);
  } else {
    targetPosition = eye - pointPosition;
  }
  transform().SetLocalEulerAngles(m_startAngle);
}

void GunToAimTween::ResetPoses() {
  transform().SetLocalPosition(m_startPosition);
  transform().SetLocalEulerAngles(m_startAngle);
  isPlaying = false;
}

void GunToAimTween::Update() {
  if (!isPlaying) return;
  const float now = world() ? world()->clock().time() : 0.0f;
  // A play time of zero or less finishes at the next Update; with 0.8 s, t is 0.25 after 0.2 s.
  const float t = playTime > 0 ? std::min((now - time) / playTime, 1.0f) : 1.0f;
  if (t >= 1.0f) {
    transform().SetLocalEulerAngles(targetAngle);
    transform().SetLocalPosition(m_startPosition + targetPosition);
    isPlaying = false;
    return;
  }
  transform().SetLocalEulerAngles(m_startAngle + (targetAngle - m_startAngle) * t);
  transform().SetLocalPosition(m_startPosition + targetPosition * t);
}

}  // namespace game
