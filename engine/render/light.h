// Light: a directional light shining along its transform's forward (+z), colour × intensity.
// The renderer uses the first active light (Light::Main()); unlit shaders ignore it.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>

namespace engine {

class Light : public Component {
  LONGSHOT_COMPONENT(Light)

 public:
  Color color = Color::White();
  float intensity = 1;

  void Fields(FieldVisitor& v) override;

  // Unit vector the light travels along (from the light towards what it lights).
  glm::vec3 direction() const;

  // The first enabled and active light of the current world, or null.
  static Light* Main();
};

}  // namespace engine
