// CameraShake: jolts its object (the main camera) through a few random legs around the world
// position it had when ToShake was called, and back there.
//
// Legs are travelled at kLegSpeed world units per game-clock second; a leg of zero length ends
// at once. The leg counter is not reset between shakes except when a shake ends, so the first
// shake has shakeCount random legs and later ones shakeCount - 1, each plus the return leg.
// Amplitudes are drawn from [min, max] with the world's random numbers. A still shake (the
// player's reduced motion) draws and times its legs exactly as a moving one, so the world's
// random numbers run the same, but never moves the camera. Main thread only.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace game {

class CameraShake : public engine::Component {
  LONGSHOT_COMPONENT(CameraShake)

 public:
  static constexpr float kLegSpeed = 50;

  void Fields(engine::FieldVisitor& v) override;

  void ToShake();
  // Ends a shake at once where the camera is (the shooter's reset puts it back); the counter
  // stands as after a shake that ended by itself.
  void Stop();

  glm::vec3 startPosition{0};
  float min = 0.1f;
  float max = 0.2f;
  std::int32_t shakeCount = 8;
  bool isShake = false;
  float time = 0;
  glm::vec3 fromPosition{0};
  glm::vec3 toPosition{0};
  std::int32_t curShakeCount = 0;
  bool still = false;

 protected:
  void Update() override;

 private:
  void ChooseLeg();
  void MoveTo(glm::vec3 position);

  glm::vec3 position_{0};  // where the shake has the camera (a still one leaves it alone)
};

}  // namespace game
