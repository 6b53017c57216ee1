// GunToAimTween: moves the gun (its own object) from the resting pose to the aiming pose in a
// fixed time, so that a chosen part of it (the sight's lens) ends up before the camera's eye —
// the view's centre for the human, low right (0.8, 0.25) for the opponent.
//
// Play measures the aiming pose at once and then moves linearly on the game clock in Update
// (positions in the gun's parent space, Euler degrees per component without wrapping; the
// aiming angle is always zero). ResetPoses returns to rest at once and stops a move. While the
// time scale is 0 the move holds. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace game {

class GunToAimTween : public engine::Component {
  LONGSHOT_COMPONENT(GunToAimTween)

 public:
  // The lens stops this far before the eye, along the camera's forward.
  static constexpr float kEyeGap = 0.11f;

  void Fields(engine::FieldVisitor& v) override;

  void Play(float setPlayTime, engine::Camera* setCamera, engine::Transform* setPoint, bool isAi);
  void ResetPoses();

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::SceneObject> point;
  glm::vec3 m_startPosition{0};
  glm::vec3 m_startAngle{0};
  glm::vec3 targetPosition{0};
  glm::vec3 targetAngle{0};
  float time = 0;
  bool isPlaying = false;
  float playTime = 0.8f;

 protected:
  void Update() override;
};

}  // namespace game
