// Mesh data rules and the built-in shapes: counts, winding (clockwise seen from the front),
// normals pointing out of the shape.
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <functional>

namespace engine {
namespace {

// Signed turn of a triangle as a viewer looking along +z sees it (x right, y up): negative is
// clockwise.
float TurnSeenAlongPlusZ(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  // This is the z component of the cross product of b - a and c - a, so swapping two corners flips
  // its sign. For the ring triangle (0,0), (-0.17,0.98), (0,1) it gives -0.17 * 1 - 0.98 * 0 =
  // -0.17, which is clockwise.
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(MeshWinding, ClockwiseSeenFromTheCameraFacesTheCamera) {
  // The ring renderer's innermost triangle (centre, B, A): A on +y, B a little counter-clockwise.
  Mesh mesh;
  const glm::vec3 centre{0, 0, 0}, a{0, 1, 0}, b{-0.17f, 0.98f, 0};
  ASSERT_TRUE(mesh.SetVertices({centre, b, a}));
  // Vertices go in first because indices are checked against the current vertex count.
  ASSERT_TRUE(mesh.SetTriangles(std::vector<std::uint32_t>{0, 1, 2}));
  ASSERT_LT(TurnSeenAlongPlusZ(centre, b, a), 0) << "the fixture is clockwise as the shooter sees it";
  const glm::vec3 n = mesh.FaceNormal(0);
  EXPECT_NEAR(n.z, -1, 1e-5) << "faces the shooter, who looks along +z";
  mesh.RecalculateNormals();
  // One triangle uses all three vertices, so each vertex normal has to equal the face normal, with
  // nothing else averaged in.
  for (const glm::vec3& vn : mesh.normals()) EXPECT_NEAR(vn.z, -1, 1e-5);
}

// One row of the shape table. The size is compared per axis with the mesh bounds, so a flat shape
// has 0 on the axis it has no thickness in.
struct ShapeCase {
  const char* name;
  // A callable rather than a finished mesh, so each case builds its own and shapes with different
  // arguments fit one field.
  std::function<std::shared_ptr<Mesh>()> build;
  std::size_t vertices;
  std::size_t triangles;
  glm::vec3 size;
  bool closed;  // every face points away from the centre
};

class BuiltinShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltinShapes, CountsSizeAndOutwardFaces) {
  const ShapeCase& c = GetParam();
  auto mesh = c.build();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertexCount(), c.vertices);
  EXPECT_EQ(mesh->triangleCount(), c.triangles);
  EXPECT_EQ(mesh->uv().size(), mesh->vertexCount());
  // This one has to stop the test on failure, because the loop below indexes the normals by vertex
  // index.
  ASSERT_EQ(mesh->normals().size(), mesh->vertexCount());
  const glm::vec3 size = mesh->bounds().size();
  EXPECT_NEAR(size.x, c.size.x, 1e-4);
  EXPECT_NEAR(size.y, c.size.y, 1e-4);
  EXPECT_NEAR(size.z, c.size.z, 1e-4);
  const auto& v = mesh->vertices();
  const auto& t = mesh->triangles();
  for (std::size_t i = 0; i < mesh->triangleCount(); ++i) {
    const glm::vec3 face = mesh->FaceNormal(i);
    // A triangle without area has no unit normal, and the direction checks below would mean
    // nothing for it.
    ASSERT_NEAR(glm::length(face), 1, 1e-4) << "triangle " << i << " is degenerate";
    // The stored vertex normals agree with the winding.
    for (int k = 0; k < 3; ++k) EXPECT_GT(glm::dot(face, mesh->normals()[t[i * 3 + k]]), 0.0f) << "triangle " << i;
    if (c.closed) {
      // The outward test works because the closed shapes are convex and centred on the origin,
      // where the centroid itself points outwards. A triangle on the cube's +x side has centroid x
      // = 0.5 and normal (1, 0, 0), so the dot product is 0.5; wound the other way it would be
      // -0.5.
      const glm::vec3 centroid = (v[t[i * 3]] + v[t[i * 3 + 1]] + v[t[i * 3 + 2]]) / 3.0f;
      EXPECT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << i << " faces inwards";
    }
  }
}

// The counts follow from the arguments. Disc(16) has 16 rim vertices plus the centre. Plane(10,
// 10) is a grid of 11 * 11 = 121 vertices with 10 * 10 * 2 = 200 triangles. The cube has 4
// vertices for each of 6 sides, since a shared corner could not hold three normals. Cylinder(12)
// has 24 side triangles and 12 per cap. Sphere(12, 8) would have 2 * 12 * 8 triangles, but the
// rows at the two poles have one per segment instead of two, which leaves 2 * 12 * 7.
INSTANTIATE_TEST_SUITE_P(
    Primitives, BuiltinShapes,
    ::testing::Values(ShapeCase{"Quad", [] { return primitives::Quad(); }, 4, 2, {1, 1, 0}, false},
                      ShapeCase{"Disc", [] { return primitives::Disc(16); }, 17, 16, {1, 1, 0}, false},
                      ShapeCase{"Plane", [] { return primitives::Plane(10, 10); }, 121, 200, {10, 0, 10}, false},
                      ShapeCase{"PlaneOneSquare", [] { return primitives::Plane(2, 1); }, 4, 2, {2, 0, 2}, false},
                      ShapeCase{"Cube", [] { return primitives::Cube(); }, 24, 12, {1, 1, 1}, true},
                      ShapeCase{"Cylinder", [] { return primitives::Cylinder(12); }, 26 + 2 * 13, 48, {1, 2, 1}, true},
                      ShapeCase{"Sphere", [] { return primitives::Sphere(12, 8); }, 13 * 9, 2 * 12 * 7, {1, 1, 1},
                                true}),
    [](const ::testing::TestParamInfo<ShapeCase>& shape) { return std::string(shape.param.name); });

// Quad and disc face a viewer looking along +z, and the plane faces up. Flat shapes have one
// direction throughout, so a single triangle of each is enough here.
TEST(BuiltinShapes, FlatShapesFaceTheirDocumentedSide) {
  EXPECT_NEAR(primitives::Quad()->FaceNormal(0).z, -1, 1e-5);
  EXPECT_NEAR(primitives::Disc()->FaceNormal(3).z, -1, 1e-5);
  EXPECT_NEAR(primitives::Plane()->FaceNormal(7).y, 1, 1e-5);
}

TEST(BuiltinShapes, PlaneTextureRunsAlongXAndZ) {
  auto plane = primitives::Plane(2, 1);
  for (std::size_t i = 0; i < plane->vertexCount(); ++i) {
    // A plane of size 2 spans -1 to 1, so adding 1 and halving maps x = -1 to u = 0 and x = 1 to u
    // = 1; z maps to v the same way.
    EXPECT_FLOAT_EQ(plane->uv()[i].x, (plane->vertices()[i].x + 1) / 2);
    EXPECT_FLOAT_EQ(plane->uv()[i].y, (plane->vertices()[i].z + 1) / 2);
  }
}

TEST(BuiltinShapes, LoadAsSharedAssets) {
  RegisterRenderAssets();
  auto cube = Resources::Load<Mesh>("Builtin/Cube");
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->triangleCount(), 12u);
  // Compares pointers, not contents: both loads hand out one shared mesh, so a change made through
  // one is seen through the other.
  EXPECT_EQ(Resources::Load<Mesh>("Builtin/Cube"), cube);
  EXPECT_EQ(Resources::Load<Mesh>("Builtin/Teapot"), nullptr);
}

// Each setter checks its data against what the mesh already holds and leaves the mesh as it was
// when it refuses.
TEST(MeshData, InconsistentDataIsRefused) {
  LogCapture log;
  Mesh mesh;
  ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
  // With three vertices the highest valid index is 2.
  EXPECT_FALSE(mesh.SetTriangles(std::vector<std::uint32_t>{0, 1, 3}));
  // Two indices do not make a whole triangle.
  EXPECT_FALSE(mesh.SetTriangles(std::vector<std::uint32_t>{0, 1}));
  // Signed indices can be negative, and those must be refused rather than wrapped to a huge
  // unsigned value.
  const int negative[] = {0, -1, 2};
  EXPECT_FALSE(mesh.SetTriangles(std::span<const int>(negative)));
  EXPECT_EQ(mesh.triangleCount(), 0u);
  // Colours and texture coordinates need one entry per vertex; one colour and two coordinates do
  // not match three vertices.
  EXPECT_FALSE(mesh.SetColors({Color::White()}));
  EXPECT_FALSE(mesh.SetUV({{0, 0}, {1, 1}}));
  ASSERT_TRUE(mesh.SetTriangles(std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_FALSE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}})) << "would leave index 2 dangling";
  EXPECT_EQ(mesh.vertexCount(), 3u);
  // Six calls were refused above, and each logs exactly one error.
  EXPECT_EQ(log.Count(LogLevel::Error), 6u);
}

TEST(MeshData, ClearEmptiesEverythingAndBumpsTheRevision) {
  auto mesh = primitives::Cube();
  const auto before = mesh->revision();
  mesh->Clear();
  EXPECT_EQ(mesh->vertexCount(), 0u);
  EXPECT_EQ(mesh->triangleCount(), 0u);
  EXPECT_TRUE(mesh->uv().empty());
  EXPECT_TRUE(mesh->normals().empty());
  EXPECT_EQ(mesh->bounds(), Bounds{});
  // The revision goes up instead of starting again, so whoever kept the old number can tell that
  // the mesh has changed.
  EXPECT_GT(mesh->revision(), before);
  // Rebuilt in the order the ring renderer uses: vertices, colours, triangles, uv.
  EXPECT_TRUE(mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
  // Colours may come before triangles, because they are matched with the vertex count alone.
  EXPECT_TRUE(mesh->SetColors({Color::White(), Color::Black(), Color::Clear()}));
  EXPECT_TRUE(mesh->SetTriangles(std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_TRUE(mesh->SetUV({{0, 1}, {0.3f, 1}, {0.15f, 0}}));
  // The bounds follow the new vertices without a separate call: x and y both run from 0 to 1, so
  // the centre is at 0.5.
  EXPECT_EQ(mesh->bounds().center, glm::vec3(0.5f, 0.5f, 0));
}

TEST(MeshData, NewVertexCountDropsStaleAttributes) {
  Mesh mesh;
  ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}}));
  ASSERT_TRUE(mesh.SetUV({{0, 0}, {1, 0}}));
  // Two vertices replace two, so the existing coordinates still match one to one.
  ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {2, 0, 0}}));
  EXPECT_EQ(mesh.uv().size(), 2u) << "same count keeps them";
  // Two coordinates cannot cover three vertices, so they are dropped rather than left at the wrong
  // length.
  ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
  EXPECT_TRUE(mesh.uv().empty());
}

TEST(MeshData, SmoothNormalsWhereVerticesAreShared) {
  // Two faces of a roof sharing the ridge: the ridge normal points straight up.
  Mesh mesh;
  ASSERT_TRUE(mesh.SetVertices({{-1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {-1, 0, 1}, {1, 0, 0}, {1, 0, 1}}));
  // Vertex 1 on the ridge belongs to one triangle of each slope. Their normals, about (-0.71,
  // 0.71, 0) and (0.71, 0.71, 0), cancel in x and leave (0, 1, 0). Vertex 0 belongs to the left
  // slope alone and keeps that slope's normal.
  ASSERT_TRUE(mesh.SetTriangles(std::vector<std::uint32_t>{0, 3, 2, 0, 2, 1, 1, 2, 4, 2, 5, 4}));
  mesh.RecalculateNormals();
  EXPECT_NEAR(mesh.normals()[1].y, 1, 1e-5);
  EXPECT_NEAR(mesh.normals()[1].x, 0, 1e-5);
  EXPECT_NEAR(mesh.normals()[0].x, -std::sqrt(0.5f), 1e-5);
}

TEST(MeshFilter, SharedMeshUntilAnInstanceIsAskedFor) {
  World world;
  auto shared = primitives::Plane(2, 1);
  SceneObject* a = world.CreateObject("a");
  SceneObject* b = world.CreateObject("b");
  auto* fa = a->AddComponent<MeshFilter>();
  auto* fb = b->AddComponent<MeshFilter>();
  a->AddComponent<MeshRenderer>();
  fa->SetSharedMesh(shared);
  fb->SetSharedMesh(shared);
  EXPECT_EQ(a->GetComponent<MeshRenderer>()->drawnMesh(), shared.get());
  // The first call to mesh() gives this filter its own copy, and later calls return the same one.
  // Code that means to edit a mesh goes through here, because an edit to the shared mesh would
  // show on both objects.
  Mesh* own = fa->mesh();
  ASSERT_NE(own, shared.get());
  EXPECT_EQ(fa->mesh(), own) << "the copy is made once";
  EXPECT_TRUE(fa->HasInstanceMesh());
  own->SetUV(std::vector<glm::vec2>(own->vertexCount(), glm::vec2(0.5f)));
  EXPECT_EQ(shared->uv()[0], glm::vec2(0, 0)) << "the shared mesh is untouched";
  EXPECT_EQ(fb->sharedMesh(), shared);
  // The renderer picks up the copy through its filter; nobody has to hand it over.
  EXPECT_EQ(a->GetComponent<MeshRenderer>()->drawnMesh(), own);
}

}  // namespace
}  // namespace engine
