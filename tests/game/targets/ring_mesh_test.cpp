/*
 * Checks the mesh that draws a round target: coloured rings cut into segments, followed by squares
 * that carry the score numbers. BuildRingMesh turns a target's ring data into plain arrays, and
 * most tests read those arrays by index, so the vertex order is part of what they fix: segments
 * first, from the centre outwards within each, then labels. GetNumberUvs and
 * GetCircularPointAtTime are checked by themselves. The last tests run RoundTargetRenderer, which
 * puts the arrays into a mesh when it starts or when RestMesh is called.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/targets/ring_mesh_builder.h"
#include "game/targets/round_target_renderer.h"
#include "game/targets/shooting_target.h"
#include "targets_fixture.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <vector>

namespace game::testing {
namespace {

// Changing a count here changes the expected sizes below, but the literal 1552 and the angles in
// the tests are worked out for these values.
constexpr int kRings = 10;
constexpr int kSegments = 36;
// The innermost ring gives a segment one triangle of 3 vertices, and each of the nine others a
// strip of 4. Neighbours share no vertices, which lets each ring carry its own colour and
// coordinates.
constexpr std::size_t kVerticesPerSegment = 3 + 4 * (kRings - 1);   // 39
// The innermost ring has one number square and the others four each, so there are 1 + 36 = 37
// squares of 4 vertices. With 36 × 39 = 1404 ring vertices the total is 1552.
constexpr std::size_t kLabelVertices = 4 + 16 * (kRings - 1);       // 148

class RingMeshTest : public TargetsTest {
 protected:
  // Ten rings scoring 10 to 1 from the centre, each ring and number in its own colour.
  ShootingTarget* TenRings(RingMeshArrays& out, float roundValue = 1.0f) {
    // A radius of 1 over ten rings makes each 0.1 wide, the width behind the positions expected in
    // the tests.
    ShootingTarget* target = RingTarget({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 1.0f);
    target->roundValue = roundValue;
    target->sampling = kSegments;
    for (int i = 0; i < kRings; ++i) {
      target->ringDatas[static_cast<std::size_t>(i)].color = {0.1f * static_cast<float>(i), 0.5f, 0.2f, 1};
      target->ringDatas[static_cast<std::size_t>(i)].fontColor = {1, 0.1f * static_cast<float>(i), 0, 1};
    }
    // The build reads the target as it is now. A test that changes the target afterwards has to
    // build again.
    BuildRingMesh(*target, out);
    return target;
  }
};

// Compares by distance, so the tolerance covers the three axes together.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-5f)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// ---- sizes -------------------------------------------------------------------------------

TEST_F(RingMeshTest, TenRingsOf36SegmentsMake1552VerticesWithMatchingAttributes) {
  RingMeshArrays mesh;
  TenRings(mesh);
  EXPECT_EQ(mesh.vertices.size(), 1552u);
  EXPECT_EQ(mesh.vertices.size(), kSegments * kVerticesPerSegment + kLabelVertices);
  EXPECT_EQ(mesh.uvs.size(), mesh.vertices.size());
  EXPECT_EQ(mesh.colors.size(), mesh.vertices.size());
  // 1 + 2 × 9 triangles per segment, 2 per label square.
  EXPECT_EQ(mesh.triangles.size(), 3u * (kSegments * 19 + 37 * 2));
  // An index past the end would make the mesh read vertices that do not exist.
  for (std::uint32_t index : mesh.triangles) ASSERT_LT(index, mesh.vertices.size());
}

TEST_F(RingMeshTest, TheLastSegmentOfAFullCircleEndsWhereTheFirstBegan) {
  RingMeshArrays mesh;
  TenRings(mesh);
  // The last segment starts at 35 × 39 = 1365. Its B corners must meet the first segment's A
  // corners, or the circle shows a seam.
  const std::size_t last = (kSegments - 1) * kVerticesPerSegment;
  // Innermost ring: A, B, centre. Ring k: A, B, C, D.
  ExpectNear(mesh.vertices[last + 1], mesh.vertices[0], "innermost B of the last segment");
  ExpectNear(mesh.vertices[0], {0, 0.1f, 0}, "innermost A of the first segment");
  ExpectNear(mesh.vertices[2], {0, 0, 0}, "centre");
  // Index of the outermost ring's A within a segment: 3 + 4 × 8 = 35, so B, C and D are at 36, 37
  // and 38.
  const std::size_t outer = 3 + 4 * (kRings - 2);
  ExpectNear(mesh.vertices[outer], {0, 1, 0}, "outer A starts at the top");
  ExpectNear(mesh.vertices[last + outer + 1], {0, 1, 0}, "outer B of the last segment");
  ExpectNear(mesh.vertices[last + outer + 3], {0, 0.9f, 0}, "outer D of the last segment");
  // The first segment turns counter-clockwise: its end lies left of the top.
  EXPECT_LT(mesh.vertices[outer + 1].x, 0.0f);
}

TEST_F(RingMeshTest, AHalfSweepLeavesItsGapOpenWith35Segments) {
  RingMeshArrays mesh;
  TenRings(mesh, 0.5f);
  // A half sweep over 36 samples makes steps of 180 / 36 = 5 degrees. An open sweep has one
  // segment fewer than a full circle, so it ends at 35 × 5 = 175 degrees.
  EXPECT_EQ(mesh.vertices.size(), 35 * kVerticesPerSegment + kLabelVertices);
  const std::size_t last = 34 * kVerticesPerSegment;
  const std::size_t outer = 3 + 4 * (kRings - 2);
  // The turn is counter-clockwise from the top, so the end point has x = -sin and y = cos: about
  // (-0.087, -0.996), left of the bottom.
  const float a = 175.0f * 0.017453292f;
  ExpectNear(mesh.vertices[last + outer + 1], {-std::sin(a), std::cos(a), 0}, "the sweep ends at 175 degrees");
}

TEST_F(RingMeshTest, ARingWithoutItsNumberShownGetsNoLabelsWhileTheOthersKeepTheirs) {
  RingMeshArrays all;
  ShootingTarget* target = TenRings(all);
  // Ring 0 has one label square and ring 4 has four, so 4 + 16 vertices go. The rings themselves
  // are still drawn, which is why the labels still start at 1404.
  target->ringDatas[0].showRing = false;
  target->ringDatas[4].showRing = false;
  RingMeshArrays some;
  BuildRingMesh(*target, some);
  EXPECT_EQ(all.vertices.size() - some.vertices.size(), 4u + 16u);
  // The labels that remain are those of the shown rings, innermost shown first (ring value 9).
  const std::array<glm::vec2, 4> nine = RoundTargetRenderer::GetNumberUvs(9);
  EXPECT_EQ(some.uvs[kSegments * kVerticesPerSegment], nine[0]);
}

TEST_F(RingMeshTest, ATargetWithoutRingsGivesAnEmptyMesh) {
  RingMeshArrays mesh;
  // Leftover vertices show that a build replaces what the arrays held and does not append to it,
  // even when there is nothing to build.
  mesh.vertices.resize(5);
  BuildRingMesh(*RingTarget({}), mesh);
  EXPECT_TRUE(mesh.vertices.empty());
  EXPECT_TRUE(mesh.uvs.empty());
  EXPECT_TRUE(mesh.triangles.empty());
  EXPECT_TRUE(mesh.colors.empty());
}

// ---- winding, colours, texture coordinates ---------------------------------------------------

TEST_F(RingMeshTest, EveryTriangleIsClockwiseAsTheShooterSeesIt) {
  for (float sweep : {1.0f, 0.5f}) {
    RingMeshArrays mesh;
    TenRings(mesh, sweep);
    // Takes in the ring triangles and the number squares alike, since both are in the one index
    // list.
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
      const glm::vec3 a = mesh.vertices[mesh.triangles[t]];
      const glm::vec3 b = mesh.vertices[mesh.triangles[t + 1]];
      const glm::vec3 c = mesh.vertices[mesh.triangles[t + 2]];
      // Clockwise in x right, y up: the signed area is negative.
      const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      // For (0,0), (0,1), (1,0), which run clockwise, the formula gives 0 × 0 - 1 × 1 = -1. A
      // triangle with no area gives 0 and fails too.
      ASSERT_LT(area, 0.0f) << "triangle " << t / 3 << " of sweep " << sweep;
    }
  }
}

TEST_F(RingMeshTest, RingsCarryTheirColourAndTheShadingCoordinates) {
  RingMeshArrays mesh;
  ShootingTarget* target = TenRings(mesh);
  // Innermost: A (0, 1), B (0.3, 1), centre (0.15, 0).
  EXPECT_EQ(mesh.uvs[0], glm::vec2(0, 1));
  EXPECT_EQ(mesh.uvs[1], glm::vec2(0.3f, 1));
  EXPECT_EQ(mesh.uvs[2], glm::vec2(0.15f, 0));
  for (int v = 0; v < 3; ++v) EXPECT_EQ(mesh.colors[static_cast<std::size_t>(v)], target->ringDatas[0].color);
  // Ring 2: A (0, 1), B (0.3, 1), C (0, 0), D (0.3, 0), in its own colour.
  const std::array<glm::vec2, 4> second{{{0, 1}, {0.3f, 1}, {0, 0}, {0.3f, 0}}};
  // The first segment's second ring follows the innermost ring's three vertices, hence the offset
  // of 3.
  for (std::size_t v = 0; v < 4; ++v) {
    EXPECT_EQ(mesh.uvs[3 + v], second[v]);
    EXPECT_EQ(mesh.colors[3 + v], target->ringDatas[1].color);
  }
  // Ring vertices lie exactly in the target's plane. The labels come after them and are not
  // covered, as they stand slightly in front.
  for (std::size_t v = 0; v < kSegments * kVerticesPerSegment; ++v) ASSERT_EQ(mesh.vertices[v].z, 0.0f);
}

TEST_F(RingMeshTest, LabelSquaresSitOnEachRingsMiddleTurnedOutwardsInFrontOfTheRings) {
  RingMeshArrays mesh;
  ShootingTarget* target = TenRings(mesh);
  target->fontSize = 0.5f;
  // The font size was changed after the first build, so the arrays still held labels of the old
  // size until this call.
  BuildRingMesh(*target, mesh);
  const std::size_t labels = kSegments * kVerticesPerSegment;
  // A ring is 0.1 wide, so this is 0.05 × 0.5 = 0.025.
  const float s = 0.05f * 0.5f;   // half the side: half a ring width × fontSize
  // Innermost: one upright square on the centre.
  const std::array<glm::vec3, 4> centre{{{-s, s, -0.001f}, {s, s, -0.001f}, {-s, -s, -0.001f}, {s, -s, -0.001f}}};
  for (std::size_t v = 0; v < 4; ++v) ExpectNear(mesh.vertices[labels + v], centre[v], "innermost label");

  // Second ring (middle radius 0.15): top upright, left turned counter-clockwise, right turned
  // clockwise, bottom upside down; corner 1 is the number's top-left in each.
  const float c = 0.15f;
  // The left square is the top one turned a quarter about the target's centre: (-s, c + s) becomes
  // (-c - s, -s), or (-0.175, -0.025). The tops of the numbers thus point away from the centre.
  const std::array<std::array<glm::vec3, 4>, 4> squares{{
      {{{-s, c + s, 0}, {s, c + s, 0}, {-s, c - s, 0}, {s, c - s, 0}}},
      {{{-c - s, -s, 0}, {-c - s, s, 0}, {-c + s, -s, 0}, {-c + s, s, 0}}},
      {{{c + s, s, 0}, {c + s, -s, 0}, {c - s, s, 0}, {c - s, -s, 0}}},
      {{{s, -c - s, 0}, {-s, -c - s, 0}, {s, -c + s, 0}, {-s, -c + s, 0}}},
  }};
  const std::array<glm::vec2, 4> nine = RoundTargetRenderer::GetNumberUvs(9);
  for (std::size_t q = 0; q < 4; ++q) {
    for (std::size_t v = 0; v < 4; ++v) {
      // Skips the ring vertices and the innermost label's 4, then counts 4 per square: q picks the
      // square and v its corner.
      const std::size_t index = labels + 4 + 4 * q + v;
      ExpectNear(mesh.vertices[index], squares[q][v] + glm::vec3(0, 0, -0.001f), "second ring label");
      // The turning is done by the positions alone, so the four squares use the same coordinates
      // in the same corner order.
      EXPECT_EQ(mesh.uvs[index], nine[v]);
      EXPECT_EQ(mesh.colors[index], target->ringDatas[1].fontColor);
    }
  }
}

TEST_F(RingMeshTest, NumberCellsComeFromTheFourByEightAtlas) {
  struct Case {
    int score;
    float u0, v0;   // bottom-left of the cell
  };
  // Cells are 0.125 on a side and start at u = 0.5, with score - 1 counted along the columns and
  // then up the rows. Score 10 gives 9: column 1, row 2, so (0.625, 0.25). Scores outside 1 to 32
  // are not clamped. Below 1 the count goes on backwards: score 0 gives -1, which is column 3 of
  // row -1, where C++ integer division would give row 0.
  const std::vector<Case> cases = {
      {1, 0.5f, 0.0f},      {4, 0.875f, 0.0f},  {5, 0.5f, 0.125f},   {10, 0.625f, 0.25f},
      {12, 0.875f, 0.25f},  {32, 0.875f, 0.875f},
      {0, 0.875f, -0.125f},  // outside the grid
      {33, 0.5f, 1.0f},     {-1, 0.75f, -0.125f},
  };
  for (const Case& c : cases) {
    const std::array<glm::vec2, 4> uv = RoundTargetRenderer::GetNumberUvs(c.score);
    SCOPED_TRACE(c.score);
    EXPECT_FLOAT_EQ(uv[0].x, c.u0);          // top-left
    EXPECT_FLOAT_EQ(uv[0].y, c.v0 + 0.125f);
    EXPECT_FLOAT_EQ(uv[1].x, c.u0 + 0.125f); // top-right
    EXPECT_FLOAT_EQ(uv[1].y, c.v0 + 0.125f);
    EXPECT_FLOAT_EQ(uv[2].x, c.u0);          // bottom-left
    EXPECT_FLOAT_EQ(uv[2].y, c.v0);
    EXPECT_FLOAT_EQ(uv[3].x, c.u0 + 0.125f); // bottom-right
    EXPECT_FLOAT_EQ(uv[3].y, c.v0);
  }
}

TEST_F(RingMeshTest, CircularPointsTurnCounterClockwiseAboutTheStart) {
  // The last two arguments multiply to the share of a full turn: 1 × 0.25 is 90 degrees and 0.5 ×
  // 1 is 180. The radius is the distance from the centre to the start point.
  ExpectNear(RoundTargetRenderer::GetCircularPointAtTime({0, 0}, {0, 1}, 1.0f, 0.25f), {-1, 0, 0}, "quarter turn");
  ExpectNear(RoundTargetRenderer::GetCircularPointAtTime({1, 1}, {1, 2}, 0.5f, 1.0f), {1, 0, 0}, "half turn");
  ExpectNear(RoundTargetRenderer::GetCircularPointAtTime({0, 0}, {2, 0}, 1.0f, 0.0f), {2, 0, 0}, "no turn");
}

// ---- the renderer component -------------------------------------------------------------

TEST_F(RingMeshTest, TheRendererBuildsWhenItStartsAndUsesTheTargetsMaterial) {
  ShootingTarget* target = RingTarget({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
  target->roundMaterial = std::make_shared<engine::Material>();
  engine::SceneObject* face = world->CreateObject("Face", target->gameObject());
  auto* renderer = face->AddComponent<RoundTargetRenderer>();
  // The target must be set before the first frame, because the mesh is built when the component
  // starts.
  renderer->shootingTarget = target;
  Step();
  // The face was given neither a filter nor a mesh renderer, so the component has to supply both.
  ASSERT_TRUE(renderer->meshFilter);
  ASSERT_TRUE(renderer->meshRenderer);
  const engine::Mesh& mesh = *renderer->meshFilter->sharedMesh();
  EXPECT_EQ(mesh.vertexCount(), 1552u);
  EXPECT_EQ(mesh.uv().size(), 1552u);
  EXPECT_EQ(mesh.colors().size(), 1552u);
  EXPECT_EQ(renderer->meshRenderer->sharedMaterial(), target->roundMaterial);
  EXPECT_EQ(renderer->meshRenderer->drawnMesh(), &mesh);
  // The mesh faces the shooter (−z) by the engine's own winding rule too.
  EXPECT_LT(mesh.FaceNormal(0).z, 0.0f);
}

TEST_F(RingMeshTest, ARendererWithoutATargetLeavesItsMeshUntouched) {
  engine::SceneObject* face = world->CreateObject("Face");
  auto* filter = face->AddComponent<engine::MeshFilter>();
  auto quad = engine::Resources::Load<engine::Mesh>("Builtin/Quad");
  ASSERT_TRUE(quad);
  filter->SetSharedMesh(quad);
  // The revision reveals a write that leaves the mesh with the same number of vertices.
  const std::uint64_t revision = quad->revision();
  face->AddComponent<RoundTargetRenderer>();
  Step();
  EXPECT_EQ(filter->sharedMesh(), quad);
  EXPECT_EQ(quad->revision(), revision);
  // Without a target not even a mesh renderer is added to the object.
  EXPECT_EQ(face->GetComponent<engine::MeshRenderer>(), nullptr);
}

TEST_F(RingMeshTest, ASharedMeshIsReplacedNotOverwrittenAndARebuildReusesItsOwnMesh) {
  ShootingTarget* target = RingTarget({10, 9});
  engine::SceneObject* face = world->CreateObject("Face", target->gameObject());
  auto* filter = face->AddComponent<engine::MeshFilter>();
  auto quad = engine::Resources::Load<engine::Mesh>("Builtin/Quad");
  const std::size_t quadVertices = quad->vertexCount();
  filter->SetSharedMesh(quad);
  auto* renderer = face->AddComponent<RoundTargetRenderer>();
  // Called directly, without a frame, so the build does not depend on the component having
  // started. The built-in quad can be in use elsewhere, so its contents must stay as they are.
  renderer->RestMesh(target);
  EXPECT_EQ(quad->vertexCount(), quadVertices);
  // Keeps the built mesh alive, so that equality after the rebuild means the same mesh was filled
  // again.
  const std::shared_ptr<engine::Mesh> built = filter->sharedMesh();
  ASSERT_NE(built, quad);

  target->ringDatas.push_back({});
  renderer->RestMesh(target);
  EXPECT_EQ(filter->sharedMesh(), built);
  // A third ring adds a strip of 4 vertices per segment and four label squares: 36 × 11 + 36 =
  // 432.
  EXPECT_EQ(built->vertexCount(), 36u * (3 + 4 + 4) + 4 + 16 + 16);
}

}  // namespace
}  // namespace game::testing
