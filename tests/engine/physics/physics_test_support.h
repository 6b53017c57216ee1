// Shared fixture for the physics tests: a world and helpers that place colliders in it.
#pragma once

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace physics_test {

// Gives each physics test a world of its own and short ways to fill it and cast rays through it.
// Colliders go on freshly made objects in that world, and the ray helper searches the same world
// into a new list, so no result carries over between calls. Vectors are compared axis by axis: the
// tolerance bounds each component, not the length of the difference.
inline void ExpectVecNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

class PhysicsTest : public ::testing::Test {
 protected:
  template <class T>
  T* Place(glm::vec3 position = {0, 0, 0}, engine::SceneObject* parent = nullptr, std::string name = "o") {
    engine::SceneObject* o = world.CreateObject(std::move(name), parent);
    o->transform().SetLocalPosition(position);
    return o->AddComponent<T>();
  }

  // The position is the centre: a default box at z = 5 has faces at z = 4.5 and z = 5.5.
  engine::BoxCollider* Box(glm::vec3 position, glm::vec3 size = {1, 1, 1}) {
    auto* box = Place<engine::BoxCollider>(position);
    box->size = size;
    return box;
  }

  // Every hit of a ray, nearest first.
  std::vector<engine::RaycastHit> All(glm::vec3 origin, glm::vec3 direction, float maxDistance = engine::Physics::kInfinity,
                                      std::uint32_t mask = engine::Physics::kAllLayers) {
    std::vector<engine::RaycastHit> hits;
    engine::Physics::RaycastAll(world, {origin, direction}, hits, maxDistance, mask);
    return hits;
  }

  engine::World world;
};

}  // namespace physics_test
