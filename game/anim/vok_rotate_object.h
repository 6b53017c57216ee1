// Vok_RotateObject: a constant spin of rotateSpeed degrees per second about x, y and z, by the
// frame's scaled time (so it stops at time scale 0), about the object's own axes (Self) or the
// world axes (World).
#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

namespace game {

enum class RotateSpace { World = 0, Self = 1 };

}  // namespace game

LONGSHOT_ENUM_NAMES(game::RotateSpace, {game::RotateSpace::World, "World"}, {game::RotateSpace::Self, "Self"});

namespace game {

class Vok_RotateObject : public engine::Component {
  LONGSHOT_COMPONENT(Vok_RotateObject)

 public:
  void Fields(engine::FieldVisitor& v) override;

  RotateSpace space = RotateSpace::Self;
  glm::vec3 rotateSpeed{0.0f};

 protected:
  void Update() override;
};

}  // namespace game
