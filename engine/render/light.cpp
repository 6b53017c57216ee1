/*
 * Reports a light's fields to a visitor, takes its direction from the transform and picks the main
 * light as the first active one in the current world's search order.
 */
#include "engine/render/light.h"

#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>

namespace engine {

void Light::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v.Field("color", color);
  v.Field("intensity", intensity);
}

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

Light* Light::Main() {
  World* w = World::Current();
  if (!w) return nullptr;
  for (Light* l : w->FindAll<Light>())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

}  // namespace engine
