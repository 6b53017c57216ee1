// Shapes follow their object's world matrix: rotation, non-uniform scale, parents, movement;
// and a hit on a face lies on that face to float precision.
#include "physics_test_support.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <random>

using namespace engine;
using namespace physics_test;

namespace {

class TransformedTest : public PhysicsTest {};

TEST_F(TransformedTest, RotatedBoxTurnsItsLongSideTowardsTheRay) {
  auto* box = Box({0, 0, 0}, {4, 2, 2});
  box->transform().SetEulerAngles({0, 90, 0});   // local +x now points along world -z
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world, {{0, 0, -10}, {0, 0, 1}}, hit));
  ExpectVecNear(hit.point, {0, 0, -2});
  ExpectVecNear(hit.normal, {0, 0, -1});
  EXPECT_NEAR(hit.distance, 8, 1e-5f);
}

TEST_F(TransformedTest, NonUniformScaleMakesASphereAnEllipsoidWithItsTrueNormal) {
  auto* sphere = Place<SphereCollider>();
  sphere->transform().SetLocalScale({2, 1, 1});   // semi-axes 1, 0.5, 0.5
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world, {{-5, 0.3f, 0}, {1, 0, 0}}, hit));
  // x^2 / 1 + y^2 / 0.25 = 1 at y = 0.3 gives x = -0.8; the normal is the gradient (x, 4y).
  ExpectVecNear(hit.point, {-0.8f, 0.3f, 0});
  ExpectVecNear(hit.normal, glm::normalize(glm::vec3(-0.8f, 1.2f, 0)));
  EXPECT_NEAR(hit.distance, 4.2f, 1e-5f);
}

TEST_F(TransformedTest, ParentsPoseAndScaleApply) {
  SceneObject* parent = world.CreateObject("parent");
  parent->transform().SetLocalPosition({0, 0, 10});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  auto* box = Place<BoxCollider>({1, 0, 0}, parent, "child");   // world centre (0, 0, 8), half size 1
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world, {{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider, box);
  ExpectVecNear(hit.point, {0, 0, 7});
  ExpectVecNear(hit.normal, {0, 0, -1});
  EXPECT_NEAR(hit.distance, 7, 1e-5f);
}

TEST_F(TransformedTest, AMovedObjectIsSeenByTheNextQuery) {
  auto* box = Box({0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world, {{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-6f);

  box->transform().SetPosition({0, 0, 20});   // no frame in between
  ASSERT_TRUE(Physics::Raycast(world, {{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-6f);

  box->transform().SetPosition({3, 0, 20});
  EXPECT_FALSE(Physics::Raycast(world, {{0, 0, 0}, {0, 0, 1}}, hit));
}

// World matrices are cached between queries: every way of moving a collider, directly or
// through an ancestor, must be seen by the next query.
TEST_F(TransformedTest, EveryChangeOfPoseOrParentIsSeenByTheNextQuery) {
  struct Case {
    const char* why;
    void (*change)(SceneObject& grandparent, SceneObject& parent, SceneObject& box, SceneObject& elsewhere);
    float distance;  // to the box after the change; 0 for no hit
  };
  const Case cases[] = {
      {"grandparent moved", [](SceneObject& g, SceneObject&, SceneObject&, SceneObject&) {
         g.transform().SetLocalPosition({0, 0, 10}); }, 14.5f},
      {"parent scaled", [](SceneObject&, SceneObject& p, SceneObject&, SceneObject&) {
         p.transform().SetLocalScale({1, 1, 3}); }, 9.5f},
      {"parent turned away", [](SceneObject&, SceneObject& p, SceneObject&, SceneObject&) {
         p.transform().Rotate({0, 90, 0}); }, 0},
      {"parent turned by Euler angles", [](SceneObject&, SceneObject& p, SceneObject&, SceneObject&) {
         p.transform().SetLocalEulerAngles({0, 180, 0}); }, 0},
      {"box moved in world space", [](SceneObject&, SceneObject&, SceneObject& b, SceneObject&) {
         b.transform().Translate({0, 0, 2}, Space::World); }, 6.5f},
      {"reparented, local pose kept", [](SceneObject&, SceneObject&, SceneObject& b, SceneObject& e) {
         b.SetParent(&e, false); }, 22.5f},
      {"reparented to the root, world pose kept", [](SceneObject&, SceneObject&, SceneObject& b, SceneObject&) {
         b.SetParent(nullptr, true);
         b.transform().SetLocalPosition({0, 0, 2}); }, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SceneObject* grandparent = world.CreateObject("grandparent");
    SceneObject* parent = world.CreateObject("parent", grandparent);
    parent->transform().SetLocalPosition({0, 0, 2});
    SceneObject* elsewhere = world.CreateObject("elsewhere");
    elsewhere->transform().SetLocalPosition({0, 0, 20});
    auto* box = Place<BoxCollider>({0, 0, 3}, parent, "box");   // world z 5, faces at 4.5 and 5.5
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {{0, 0, 0}, {0, 0, 1}}, hit));
    ASSERT_NEAR(hit.distance, 4.5f, 1e-5f);
    c.change(*grandparent, *parent, box->object(), *elsewhere);
    const bool found = Physics::Raycast(world, {{0, 0, 0}, {0, 0, 1}}, hit);
    EXPECT_EQ(found, c.distance > 0);
    if (found && c.distance > 0) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    }
    world.DestroyNow(grandparent);
    world.DestroyNow(elsewhere);
  }
}

TEST_F(TransformedTest, FlattenedToZeroScaleIsNeverHit) {
  Box({0, 0, 5})->transform().SetLocalScale({1, 0, 1});
  Place<SphereCollider>({0, 0, 8})->transform().SetLocalScale({0, 0, 0});
  EXPECT_EQ(All({0, 0, 0}, {0, 0, 1}).size(), 0u);
  EXPECT_EQ(All({0, 0, 0}, {0, 1, 0}).size(), 0u);
}

// Rays aimed at points of one face of a transformed shape must land on that face: this is what
// ring boundaries are scored from.
struct Pose {
  glm::vec3 position;
  glm::vec3 euler;
  glm::vec3 scale;
  glm::vec3 parentScale;
  const char* why;
};

const Pose kPoses[] = {
    {{0, 0, 10}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, "plain"},
    {{12.3f, -4.1f, 57.9f}, {17, 33, -41}, {3, 0.7f, 2.2f}, {1, 1, 1}, "rotated, non-uniform scale"},
    {{-250, 80, 1500}, {-8, 171, 3}, {40, 40, 0.2f}, {1, 1, 1}, "far away, big and thin"},
    {{2, 1, 30}, {45, 10, 80}, {1, 2, 1}, {0.5f, 3, 1.5f}, "rotated child of a non-uniform parent (sheared)"},
};

class FacePrecisionTest : public PhysicsTest {
 protected:
  // Places a collider in a parent with the pose; returns its object.
  SceneObject* Posed(const Pose& pose) {
    SceneObject* parent = world.CreateObject("parent");
    parent->transform().SetLocalScale(pose.parentScale);
    SceneObject* o = world.CreateObject("target", parent);
    o->transform().SetPosition(pose.position);
    o->transform().SetEulerAngles(pose.euler);
    o->transform().SetLocalScale(pose.scale);
    return o;
  }

  // Aims rays from a spread of origins in front of the face at local points of it; checks
  // each hit lies on the face's world plane, where it was aimed, within 1e-5 relative.
  void AimAtFace(SceneObject& o, glm::vec3 faceCentre, glm::vec3 faceNormal, glm::vec3 u, glm::vec3 v) {
    const glm::mat4 m = o.transform().localToWorldMatrix();
    const glm::vec3 worldCentre = glm::vec3(m * glm::vec4(faceCentre, 1));
    const glm::vec3 worldNormal = glm::normalize(glm::transpose(glm::inverse(glm::mat3(m))) * faceNormal);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-0.95f, 0.95f);
    for (int i = 0; i < 200; ++i) {
      const glm::vec3 local = faceCentre + u * unit(rng) + v * unit(rng);
      const glm::vec3 target = glm::vec3(m * glm::vec4(local, 1));
      const glm::vec3 from =
          target + worldNormal * (5 + 50 * std::abs(unit(rng))) + glm::vec3(unit(rng), unit(rng), unit(rng));
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(world, {from, target - from}, hit)) << i;
      const float scale = std::max(1.0f, glm::length(hit.point));
      EXPECT_LE(std::abs(glm::dot(hit.point - worldCentre, worldNormal)), 1e-5f * scale) << i;
      EXPECT_LE(glm::length(hit.point - target), 1e-5f * scale) << i;
      EXPECT_LE(std::abs(hit.distance - glm::length(target - from)), 1e-5f * scale) << i;
      EXPECT_GT(glm::dot(hit.normal, worldNormal), 0.99999f) << i;
    }
  }
};

TEST_F(FacePrecisionTest, BoxFace) {
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.why);
    SceneObject* o = Posed(pose);
    auto* box = o->AddComponent<BoxCollider>();
    box->center = {0.1f, -0.2f, 0.3f};
    box->size = {2, 1.5f, 0.4f};
    AimAtFace(*o, {0.1f, -0.2f, 0.1f}, {0, 0, -1}, {1, 0, 0}, {0, 0.75f, 0});
    world.DestroyNow(o->parent());
  }
}

TEST_F(FacePrecisionTest, MeshDiscFace) {
  // A ring target's face: a fan of 64 triangles in local z = 0, radius 1.
  std::vector<glm::vec3> vertices{{0, 0, 0}};
  std::vector<int> triangles;
  const int segments = 64;
  for (int i = 0; i < segments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
    vertices.push_back({std::cos(a), std::sin(a), 0});
    triangles.insert(triangles.end(), {0, 1 + i, 1 + (i + 1) % segments});
  }
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.why);
    SceneObject* o = Posed(pose);
    o->AddComponent<MeshCollider>()->SetMesh(vertices, triangles);
    // The inscribed square of the disc, scaled in by the aim spread.
    const float s = std::sqrt(0.5f) * 0.99f;
    AimAtFace(*o, {0, 0, 0}, {0, 0, -1}, {s, 0, 0}, {0, s, 0});
    world.DestroyNow(o->parent());
  }
}

TEST_F(FacePrecisionTest, SphereSurface) {
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.why);
    SceneObject* o = Posed(pose);
    o->transform().SetLocalScale({2, 2, 2});   // keep it a sphere: radius 1 in world units, times the parent
    if (pose.parentScale != glm::vec3(1)) {
      world.DestroyNow(o->parent());
      continue;
    }
    o->AddComponent<SphereCollider>();
    const glm::vec3 centre = o->transform().position();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(-1, 1);
    for (int i = 0; i < 200; ++i) {
      const glm::vec3 from = centre + glm::vec3(unit(rng), unit(rng), unit(rng)) * 20.0f + glm::vec3(0, 0, -30);
      const glm::vec3 aim = centre + glm::vec3(unit(rng), unit(rng), unit(rng)) * 0.5f;
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(world, {from, aim - from}, hit)) << i;
      const float scale = std::max(1.0f, glm::length(hit.point));
      EXPECT_LE(std::abs(glm::length(hit.point - centre) - 1.0f), 1e-5f * scale) << i;
      ExpectVecNear(hit.normal, glm::normalize(hit.point - centre), 1e-4f);
    }
    world.DestroyNow(o->parent());
  }
}

}  // namespace
