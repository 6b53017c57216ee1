// Ray queries against the colliders of a world (collider.h).
//
// Exact: each ray is taken into the collider's local space through the inverse of the object's
// world matrix, intersected with the exact shape (glm's ray–triangle and ray–sphere tests, a
// slab test for boxes, cylinder plus two spheres for capsules), and the hit point is taken back
// to world space; the distance is measured there. A hit point on a face lies on that face to
// float precision, with no margin or skin.
// Units: world units; distances along the normalised ray direction. layerMask bit n selects
// objects on layer n. Hits on colliders whose object is being destroyed this frame still count
// until the destruction runs. Pointers in a RaycastHit are valid until the next destruction step.
// No heap allocation per query once the hit list has the capacity (main thread only).
#pragma once

#include "engine/core/ray.h"
#include "engine/physics/collider.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class World;

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  glm::vec3 point{0, 0, 0};
  glm::vec3 normal{0, 0, 0};   // unit, world space; for meshes the side facing the ray
  float distance = 0;          // from the ray origin to point
  int triangleIndex = -1;      // mesh colliders: index of the triangle (triangles[3i..3i+2]); else -1
};

enum class TriggerQuery { Hit, Ignore };

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr std::uint32_t kAllLayers = ~0u;

  // Every collider the ray crosses within maxDistance, one entry per collider (where the ray
  // enters it), nearest first. Clears hits first; returns the count. A zero or non-finite
  // direction, a non-finite origin or a negative maxDistance finds nothing.
  static std::size_t RaycastAll(World& world, const Ray& ray, std::vector<RaycastHit>& hits,
                                float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers,
                                TriggerQuery triggers = TriggerQuery::Hit);
  // The nearest hit; hit is left untouched when there is none.
  static bool Raycast(World& world, const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      std::uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Hit);

  // Colliders currently in world's query list (tests and tools).
  static std::size_t ColliderCount(const World& world);

 private:
  friend class Collider;
  // Calls emit(hit) for each collider the ray enters within maxDistance, in list order.
  template <class Emit>
  static void ForEachHit(World& world, const Ray& ray, float maxDistance, std::uint32_t layerMask,
                         TriggerQuery triggers, Emit&& emit);
  // The collider's world matrices, recomputed only after its transform or an ancestor's changed.
  static const physics_detail::WorldPose& PoseOf(Collider& collider);
  static void Register(Collider& collider, World& world);
  static void Unregister(Collider& collider);
};

// Makes the collider types loadable from scene data by type name.
void RegisterPhysicsComponents();

}  // namespace engine
