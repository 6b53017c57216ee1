// WindFlag: a windsock near the targets that shows the wind in force.
//
// Authored: "sock", the object at the top of the pole that carries the sock's cloth (modelled
// along its local +z, from the pivot to the tail, at full length); "fullIntensity", the wind
// strength at which the sock stands out fully; "response", how quickly (per second) it swings
// to a new wind; "flutter", the flapping angle in degrees at full strength.
// Start connects to the game controller's onWindUpdate (a new wind) and every frame checks that
// a wind is still in force, since clearing it (the clear-wind booster at the next draw, or a
// level without wind) raises no event; without one the sock hangs slack (wind_flag_pose.h).
// Moves on the scaled game clock, so it holds still while the game is paused. Without a game
// controller it hangs slack. The pivot's world rotation and local z scale are set every frame.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/shooting_wind.h"

#include <glm/vec3.hpp>

#include <optional>

namespace game {

class WindFlag : public engine::Component {
  LONGSHOT_COMPONENT(WindFlag)

 public:
  engine::Ref<engine::SceneObject> sock;
  float fullIntensity = 2.0f;
  float response = 2.5f;
  float flutter = 6.0f;

  void Fields(engine::FieldVisitor& v) override;

  // The wind the sock is showing (none: slack).
  const std::optional<ShootingWind>& shownWind() const { return wind_; }
  glm::vec3 currentAxis() const { return axis_; }
  float currentLength() const { return length_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnWindUpdate(glm::vec3 direction, float intensity);
  void Apply(float flapDegrees);

  std::optional<ShootingWind> wind_;
  glm::vec3 axis_{0, -1, 0};
  float length_ = 0.55f;
  float phase_ = 0;
};

}  // namespace game
