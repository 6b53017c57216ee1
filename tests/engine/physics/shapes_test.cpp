// Rays against each shape in its own space: hits, misses, grazing, from inside, behind, parallel.
#include "physics_test_support.h"

#include "engine/core/log.h"

#include <cmath>

using namespace engine;
using namespace physics_test;

namespace {

// Fires rays at one shape at a time and compares point, normal, distance and triangle with values
// worked out by hand. Most tests place a collider, set its fields and hand a table of rays to a
// shared runner, which expects one hit or none. The tables pin down the same border rules for the
// solid shapes: touching counts, starting inside does not, and a start on the surface counts only
// when the ray goes in. The mesh tests share a small fixture mesh and also cover bad indices and
// replaced geometry.
constexpr int kAnyTriangle = -2;

// Point and normal are in world space and are read only when a hit is expected, so misses leave
// them out. The default triangle of -1 is what boxes, spheres and capsules must report.
struct RayCase {
  const char* why;
  glm::vec3 origin;
  glm::vec3 direction;
  bool hits;
  glm::vec3 point{0};
  glm::vec3 normal{0};
  int triangle = -1;
};

class ShapeTest : public PhysicsTest {
 protected:
  // Expects at most one collider on each ray, so a test must place just its one shape. A wrong hit
  // count ends the whole run, because the assertion returns from this function and the later cases
  // are not tried.
  void Run(const std::vector<RayCase>& cases) {
    for (const RayCase& c : cases) {
      SCOPED_TRACE(c.why);
      std::vector<RaycastHit> hits = All(c.origin, c.direction);
      ASSERT_EQ(hits.size(), c.hits ? 1u : 0u);
      if (!c.hits) continue;
      const RaycastHit& hit = hits[0];
      ExpectVecNear(hit.point, c.point);
      ExpectVecNear(hit.normal, c.normal);
      // Distance is in world units whatever the direction's length: the slanted box ray from (1,
      // -1, -3) to (1, 0, -1) must report sqrt(5), although its direction reaches the point after
      // one multiple.
      EXPECT_NEAR(hit.distance, glm::length(c.point - c.origin), 1e-5f);
      if (c.triangle != kAnyTriangle) {
        EXPECT_EQ(hit.triangleIndex, c.triangle);
      }
      EXPECT_EQ(hit.object, &hit.collider->object());
    }
  }
};

TEST_F(ShapeTest, Box) {
  // x in [0, 2], y and z in [-1, 1].
  auto* box = Place<BoxCollider>();
  box->center = {1, 0, 0};
  box->size = {2, 2, 2};
  // Edges and face planes belong to the box, so y = 1 hits and y = 1.0001 misses. A ray from
  // inside reports no exit face. From a point on the face, going in is a hit at distance 0 and
  // going out is a miss.
  Run({
      {"head on at the near face", {1, 0, -5}, {0, 0, 1}, true, {1, 0, -1}, {0, 0, -1}},
      {"slanted ray, unnormalised direction", {1, -1, -3}, {0, 1, 2}, true, {1, 0, -1}, {0, 0, -1}},
      {"from +x onto the far-x face", {5, 0.25f, 0}, {-1, 0, 0}, true, {2, 0.25f, 0}, {1, 0, 0}},
      {"from above", {0.5f, 9, 0.5f}, {0, -1, 0}, true, {0.5f, 1, 0.5f}, {0, 1, 0}},
      {"beside it", {3.5f, 0, -5}, {0, 0, 1}, false},
      {"grazing an edge counts", {2, 1, -5}, {0, 0, 1}, true, {2, 1, -1}, {0, 0, -1}},
      {"parallel to the top face, just above it", {-5, 1.0001f, 0}, {1, 0, 0}, false},
      {"parallel to a face inside its slab", {-5, 0.5f, 0.5f}, {1, 0, 0}, true, {0, 0.5f, 0.5f}, {-1, 0, 0}},
      {"in the plane of the top face", {-5, 1, 0.5f}, {1, 0, 0}, true, {0, 1, 0.5f}, {-1, 0, 0}},
      {"from inside", {1, 0, 0}, {0, 0, 1}, false},
      {"box behind the origin", {1, 0, 5}, {0, 0, 1}, false},
      {"on a face, going in", {1, 0, -1}, {0, 0, 1}, true, {1, 0, -1}, {0, 0, -1}},
      {"on a face, going out", {1, 0, -1}, {0, 0, -1}, false},
  });
}

TEST_F(ShapeTest, BoxWithNegativeSizeUsesItsMagnitude) {
  // Half sizes come out as 1 on each axis, so the near face is at z = -1 with its normal still
  // pointing outwards.
  Place<BoxCollider>()->size = {-2, 2, -2};
  Run({{"head on", {0, 0, -5}, {0, 0, 1}, true, {0, 0, -1}, {0, 0, -1}}});
}

TEST_F(ShapeTest, Sphere) {
  auto* sphere = Place<SphereCollider>();
  sphere->center = {0, 1, 0};
  sphere->radius = 2;
  // The off-centre case passes 1.2 above the centre: sqrt(2^2 - 1.2^2) = 1.6 gives z = -1.6, and
  // dividing (1.2, -1.6) by the radius gives the normal (0.6, -0.8).
  Run({
      {"head on", {0, 1, -10}, {0, 0, 1}, true, {0, 1, -2}, {0, 0, -1}},
      {"off centre (3-4-5)", {0, 2.2f, -10}, {0, 0, 1}, true, {0, 2.2f, -1.6f}, {0, 0.6f, -0.8f}},
      {"tangent grazes the top", {0, 3, -10}, {0, 0, 1}, true, {0, 3, 0}, {0, 1, 0}},
      {"just over the top", {0, 3.001f, -10}, {0, 0, 1}, false},
      {"from the centre", {0, 1, 0}, {0, 0, 1}, false},
      {"from inside near the surface", {0, 1, 1.9f}, {0, 0, 1}, false},
      {"sphere behind the origin", {0, 1, 10}, {0, 0, 1}, false},
      {"on the surface, going in", {0, 1, -2}, {0, 0, 1}, true, {0, 1, -2}, {0, 0, -1}},
      {"on the surface, going out", {0, 1, -2}, {0, 0, -1}, false},
  });
}

TEST_F(ShapeTest, SphereDefaultsToRadiusHalf) {
  Place<SphereCollider>();
  Run({{"default radius", {0, 0, -3}, {0, 0, 1}, true, {0, 0, -0.5f}, {0, 0, -1}}});
}

TEST_F(ShapeTest, CapsuleAlongY) {
  // Defaults: radius 0.5; height 3 puts the core segment at y in [-1, 1].
  auto* capsule = Place<CapsuleCollider>();
  // Height is the full length with both caps, so the tips are at y = 1.5 and y = -1.5.
  capsule->height = 3;
  // The 3-4-5 case runs 0.3 above the upper end of the core, so the cap is met at z = -sqrt(0.5^2
  // - 0.3^2) = -0.4. The slanted ray heads straight for the axis and stops 0.5 short of it, which
  // is sqrt(0.125) on x and on z.
  Run({
      {"side, middle", {0, 0, -5}, {0, 0, 1}, true, {0, 0, -0.5f}, {0, 0, -1}},
      {"side where it meets the cap", {0, 1, -5}, {0, 0, 1}, true, {0, 1, -0.5f}, {0, 0, -1}},
      {"top cap along the axis", {0, 5, 0}, {0, -1, 0}, true, {0, 1.5f, 0}, {0, 1, 0}},
      {"bottom cap along the axis", {0, -4, 0}, {0, 1, 0}, true, {0, -1.5f, 0}, {0, -1, 0}},
      {"top cap off the axis (3-4-5)", {0, 1.3f, -5}, {0, 0, 1}, true, {0, 1.3f, -0.4f}, {0, 0.6f, -0.8f}},
      {"tangent to the side", {0.5f, 0, -5}, {0, 0, 1}, true, {0.5f, 0, 0}, {1, 0, 0}},
      {"slanted onto the side", {-3, 0, -3}, {1, 0, 1}, true, {-std::sqrt(0.125f), 0, -std::sqrt(0.125f)},
       {-std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
      {"over the top", {0, 1.6f, -5}, {0, 0, 1}, false},
      {"beside it", {0.6f, 0, -5}, {0, 0, 1}, false},
      {"from inside the body", {0, 0.9f, 0.1f}, {0, 0, 1}, false},
      {"from inside a cap", {0, 1.3f, 0}, {0, 1, 0}, false},
      {"capsule behind the origin", {0, 0, 5}, {0, 0, 1}, false},
      {"parallel to the axis, outside", {0.6f, -5, 0}, {0, 1, 0}, false},
  });
}

TEST_F(ShapeTest, CapsuleAxesAndShortHeight) {
  struct AxisCase {
    int direction;
    float height;
    glm::vec3 origin, dir, point, normal;
    const char* why;
  };
  // A zero normal marks a miss. In the second case z = 0.9 is beyond the radius of 0.5 but within
  // the half length of 1.5, so a capsule wrongly laid along z would be hit. With height 0.5, less
  // than twice the radius, the core shrinks to a point and the top is at y = 0.5.
  const AxisCase cases[] = {
      {0, 3, {5, 0, 0}, {-1, 0, 0}, {1.5f, 0, 0}, {1, 0, 0}, "x axis: cap end"},
      {0, 3, {0, 5, 0.9f}, {0, -1, 0}, {0, 0, 0}, {0, 0, 0}, "x axis: side is only 0.5 deep in z (miss)"},
      {2, 3, {0, 0, -5}, {0, 0, 1}, {0, 0, -1.5f}, {0, 0, -1}, "z axis: cap end"},
      {1, 0.5f, {0, 5, 0}, {0, -1, 0}, {0, 0.5f, 0}, {0, 1, 0}, "height under 2r is a sphere"},
      {7, 3, {0, 5, 0}, {0, -1, 0}, {0, 1.5f, 0}, {0, 1, 0}, "bad axis reads as y"},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.why);
    LogCapture log;
    // A new world and a new log capture per case keep earlier capsules off the ray and earlier
    // warnings out of the count.
    World fresh;
    SceneObject* o = fresh.CreateObject("capsule");
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->direction = c.direction;
    capsule->height = c.height;
    capsule->SetEnabled(false);   // fields settle before it is enabled, as after loading
    capsule->SetEnabled(true);
    // Counted before the query, so the warning for the bad axis has to come from the enabling
    // steps, and just once.
    EXPECT_EQ(log.Count(LogLevel::Warning), c.direction == 7 ? 1u : 0u);
    std::vector<RaycastHit> hits;
    const bool expectHit = c.normal != glm::vec3(0);
    ASSERT_EQ(Physics::RaycastAll(fresh, {c.origin, c.dir}, hits), expectHit ? 1u : 0u);
    if (!expectHit) continue;
    ExpectVecNear(hits[0].point, c.point);
    ExpectVecNear(hits[0].normal, c.normal);
  }
}

// A quad in the plane z = 2 (triangles 0 and 1) and, behind it, a triangle at z = 4 covering
// x + y < 0 (triangle 2).
class MeshShapeTest : public ShapeTest {
 protected:
  // Runs before each test body, so the tests can use the mesh pointer without a check, and a mesh
  // changed by one test is not seen by the next.
  void SetUp() override {
    mesh = Place<MeshCollider>();
    // Three indices make a triangle, and its number is the position of that triple. The quad is
    // split along x = y: triangle 0 has the corner (1, -1) and triangle 1 the corner (-1, 1).
    mesh->SetMesh({{-1, -1, 2}, {1, -1, 2}, {1, 1, 2}, {-1, 1, 2}, {-1, -1, 4}, {1, -1, 4}, {-1, 1, 4}},
                  {0, 1, 2, 0, 2, 3, 4, 5, 6});
  }
  MeshCollider* mesh = nullptr;
};

TEST_F(MeshShapeTest, Triangles) {
  // Triangles are hit from both sides, with the normal turned against the ray. From z = 10 the
  // triangle at z = 4 comes before the quad, so the nearest one wins whatever its place in the
  // list. A ray within the quad's plane misses, unlike one along a box face, since a mesh has no
  // thickness.
  Run({
      {"first triangle", {0.5f, -0.5f, -5}, {0, 0, 1}, true, {0.5f, -0.5f, 2}, {0, 0, -1}, 0},
      {"second triangle", {-0.5f, 0.5f, -5}, {0, 0, 1}, true, {-0.5f, 0.5f, 2}, {0, 0, -1}, 1},
      {"slanted", {0.25f, 0.25f, 0}, {0.25f, 0.25f, 2}, true, {0.5f, 0.5f, 2}, {0, 0, -1}, 0},
      {"shared diagonal", {0, 0, -5}, {0, 0, 1}, true, {0, 0, 2}, {0, 0, -1}, kAnyTriangle},
      {"outer edge grazed", {1, 0, -5}, {0, 0, 1}, true, {1, 0, 2}, {0, 0, -1}, 0},
      {"outside the quad", {1.5f, 0, -5}, {0, 0, 1}, false},
      {"two-sided: the back of the quad, normal faces the ray", {0.5f, 0.5f, 3}, {0, 0, -1}, true,
       {0.5f, 0.5f, 2}, {0, 0, 1}, 0},
      {"nearest triangle of the mesh wins", {-0.5f, -0.5f, 10}, {0, 0, -1}, true, {-0.5f, -0.5f, 4}, {0, 0, 1}, 2},
      {"every triangle behind the origin", {0.5f, 0.5f, 6}, {0, 0, 1}, false},
      {"in the plane of the quad", {-5, 0, 2}, {1, 0, 0}, false},
  });
}

TEST_F(MeshShapeTest, OneEntryPerMeshEvenWhenSeveralTrianglesAreCrossed) {
  std::vector<RaycastHit> hits = All({-0.5f, -0.5f, -5}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].triangleIndex, 0);
  // From z = -5 to the quad at z = 2 is 7; the triangle at z = 4 is crossed as well, at distance
  // 9, but must not add an entry.
  EXPECT_NEAR(hits[0].distance, 7, 1e-6f);
}

TEST_F(MeshShapeTest, BadIndicesAreSkippedAndReportedOnce) {
  // Set up before the new mesh, so a warning is counted whether it comes from setting the mesh or
  // from a query.
  LogCapture log;
  mesh->SetMesh(mesh->vertices(), {0, 1, 2, 0, 2, 99, 4, -1, 6, 0});   // 99, -1 out of range; a dangling index
  EXPECT_EQ(All({-0.5f, 0.5f, -5}, {0, 0, 1}).size(), 0u) << "the broken second triangle";
  std::vector<RaycastHit> hits = All({0.5f, -0.5f, -5}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 1u);
  // Skipping broken triples must not disturb the numbering or the use of the good one.
  EXPECT_EQ(hits[0].triangleIndex, 0);
  // Two bad triples, a leftover index and two queries still add up to a single warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("MeshCollider"));
}

TEST_F(MeshShapeTest, ANewMeshIsSeenByTheNextQuery) {
  // Querying the old mesh first matters: anything kept from it would make the checks after the
  // change fail.
  ASSERT_EQ(All({0.5f, -0.5f, -5}, {0, 0, 1}).size(), 1u);
  std::vector<glm::vec3> moved = mesh->vertices();
  // Works on a copy, so the collider sees the shift of 10 along x only through the call that sets
  // the mesh.
  for (glm::vec3& v : moved) v += glm::vec3(10, 0, 0);
  mesh->SetMesh(moved, mesh->triangles());
  EXPECT_EQ(All({0.5f, -0.5f, -5}, {0, 0, 1}).size(), 0u);
  std::vector<RaycastHit> hits = All({10.5f, -0.5f, -5}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 1u);
  ExpectVecNear(hits[0].point, {10.5f, -0.5f, 2});
}

TEST_F(MeshShapeTest, EmptyMeshIsNeverHit) {
  // Replaces the fixture's mesh, whose quad this same ray would hit at z = 2.
  mesh->SetMesh({}, {});
  EXPECT_EQ(All({0, 0, -5}, {0, 0, 1}).size(), 0u);
}

}  // namespace
