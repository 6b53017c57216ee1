// The faceted scenery meshes: flat faces, closed surfaces under jitter, cones that end in a point.
#include "game/scenery/low_poly_shape.h"

#include "engine/render/primitives.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <map>
#include <tuple>

namespace game {
namespace {

// Every triangle has its own three corners and all three carry the face's normal.
void ExpectFlatFaces(const engine::Mesh& mesh) {
  ASSERT_EQ(mesh.vertexCount(), mesh.triangleCount() * 3);
  ASSERT_EQ(mesh.normals().size(), mesh.vertexCount());
  for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
    const glm::vec3 face = mesh.FaceNormal(t);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(glm::distance(mesh.normals()[mesh.triangles()[t * 3 + k]], face), 0.0f, 1e-4f) << "triangle " << t;
  }
}

TEST(LowPolyShape, EveryShapeIsFacetedWithOutwardNormals) {
  for (LowPolyKind kind : {LowPolyKind::Sphere, LowPolyKind::Cylinder, LowPolyKind::Cone, LowPolyKind::Cube}) {
    SCOPED_TRACE(static_cast<int>(kind));
    LowPolySettings s;
    s.shape = kind;
    const auto mesh = BuildLowPolyMesh(s);
    ASSERT_GT(mesh->triangleCount(), 0u);
    ExpectFlatFaces(*mesh);
    // The shapes are convex and centred on the origin: each face looks away from it.
    for (std::size_t t = 0; t < mesh->triangleCount(); ++t) {
      const glm::vec3 centre = (mesh->vertices()[t * 3] + mesh->vertices()[t * 3 + 1] + mesh->vertices()[t * 3 + 2]) / 3.0f;
      EXPECT_GT(glm::dot(mesh->FaceNormal(t), centre), 0.0f) << "triangle " << t;
    }
  }
}

TEST(LowPolyShape, AConeEndsInAPointAndDropsItsCollapsedCap) {
  LowPolySettings s;
  s.shape = LowPolyKind::Cone;
  s.segments = 6;
  const auto cone = BuildLowPolyMesh(s);
  const auto cylinder = engine::primitives::Cylinder(6);
  // The top cap and the upper half of each side quad have no area left: one triangle per side
  // and the bottom cap stay.
  EXPECT_EQ(cone->triangleCount(), cylinder->triangleCount() - 2 * 6);
  for (const glm::vec3& p : cone->vertices())
    if (p.y > 0.999f) {
      EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), 0.0f, 1e-6f);
    }
}

TEST(LowPolyShape, JitterMovesSharedCornersTogetherSoTheSurfaceStaysClosed) {
  LowPolySettings s;
  s.shape = LowPolyKind::Sphere;
  s.segments = 8;
  s.bands = 5;
  s.jitter = 0.08f;
  const auto plain = BuildLowPolyMesh(LowPolySettings{s.shape, s.segments, s.bands});
  const auto rough = BuildLowPolyMesh(s);
  ASSERT_EQ(plain->vertexCount(), rough->vertexCount());
  // Corners that coincide on the smooth shape coincide on the rough one too.
  std::map<std::tuple<int, int, int>, glm::vec3> movedTo;
  bool moved = false;
  for (std::size_t i = 0; i < plain->vertexCount(); ++i) {
    const glm::ivec3 key = glm::ivec3(glm::round(plain->vertices()[i] * 1000.0f));
    const auto [it, first] = movedTo.emplace(std::make_tuple(key.x, key.y, key.z), rough->vertices()[i]);
    if (!first) {
      EXPECT_NEAR(glm::distance(it->second, rough->vertices()[i]), 0.0f, 1e-6f);
    }
    moved = moved || glm::distance(plain->vertices()[i], rough->vertices()[i]) > 1e-3f;
  }
  EXPECT_TRUE(moved);
  // The same settings give the same shape on every build.
  const auto again = BuildLowPolyMesh(s);
  EXPECT_EQ(again->vertices(), rough->vertices());
}

}  // namespace
}  // namespace game
