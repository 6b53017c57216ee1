/*
 * Turns a target's ring list into one mesh: coloured ring pieces around the centre first, then a
 * number square over each ring that shows one. Both passes append to the same lists. Each shape
 * takes the current vertex count as its base index before it adds anything, so positions, colours
 * and texture coordinates must grow by equal amounts.
 */
#include "game/targets/ring_mesh_builder.h"

#include "game/targets/round_target_renderer.h"
#include "game/targets/shooting_target.h"

#include <array>

namespace game {

namespace {

// Slightly nearer the shooter than the rings, so numbers and rings do not fight for the same
// depth.
constexpr float kLabelDepth = -0.001f;
constexpr float kRingU = 0.3f;

// Corner offsets of a label square in vertex order, in units of its half side. The four squares
// of an outer ring turn so that the top of each number points away from the centre.
constexpr std::array<glm::vec2, 4> kUpright{{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};
// Vertices 0 and 1 carry the top of the number. Here both have x = −1, so the top faces left.
constexpr std::array<glm::vec2, 4> kTurnedLeft{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
constexpr std::array<glm::vec2, 4> kTurnedRight{{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
constexpr std::array<glm::vec2, 4> kUpsideDown{{{1, -1}, {-1, -1}, {1, 1}, {-1, 1}}};

// Must be read before a shape's first vertex is added, or its triangles point at the wrong
// vertices.
std::uint32_t NextIndex(const RingMeshArrays& out) { return static_cast<std::uint32_t>(out.vertices.size()); }

void AddRingSegments(const ShootingTarget& target, RingMeshArrays& out) {
  const int n = target.ringCount();
  const int s = target.sampling;
  const float radius = target.targetRadius;
  const float sweep = target.roundValue;
  if (n < 1) return;
  // A partial sweep leaves its last segment out, so the gap stays open.
  const int segments = sweep < 1.0f ? s - 1 : s;
  const glm::vec2 centre(0.0f);
  for (int i = 0; i < segments; ++i) {
    // Times are shares of the sweep: with sampling 4, a full circle has segments 0–0.25, 0.25–0.5,
    // 0.5–0.75 and 0.75–0. Ending at exactly 0 reuses the first angle, so rounding leaves no seam.
    const float t0 = static_cast<float>(i) / static_cast<float>(s);
    // The last segment of a full circle ends where the first began.
    const float t1 = i + 1 < s ? static_cast<float>(i + 1) / static_cast<float>(s) : 0.0f;
    for (int k = 1; k <= n; ++k) {
      const ShootingTarget::RingData& rd = *target.GetRingData(k - 1);
      // All rings are equally wide: with radius 1 and 5 rings, ring 3 runs from 0.4 to 0.6.
      const float outer = radius * static_cast<float>(k) / static_cast<float>(n);
      const float inner = radius * static_cast<float>(k - 1) / static_cast<float>(n);
      const glm::vec3 a = RoundTargetRenderer::GetCircularPointAtTime(centre, {0.0f, outer}, sweep, t0);
      const glm::vec3 b = RoundTargetRenderer::GetCircularPointAtTime(centre, {0.0f, outer}, sweep, t1);
      const std::uint32_t base = NextIndex(out);
      out.vertices.push_back(a);
      out.vertices.push_back(b);
      // The innermost ring has no inner edge, so it is a single triangle to the centre instead of
      // a quad.
      if (k == 1) {
        out.vertices.push_back(glm::vec3(0.0f));
        out.colors.insert(out.colors.end(), 3, rd.color);
        out.uvs.insert(out.uvs.end(), {{0.0f, 1.0f}, {kRingU, 1.0f}, {kRingU * 0.5f, 0.0f}});
        out.triangles.insert(out.triangles.end(), {base + 2, base + 1, base});
      } else {
        out.vertices.push_back(RoundTargetRenderer::GetCircularPointAtTime(centre, {0.0f, inner}, sweep, t0));
        out.vertices.push_back(RoundTargetRenderer::GetCircularPointAtTime(centre, {0.0f, inner}, sweep, t1));
        out.colors.insert(out.colors.end(), 4, rd.color);
        out.uvs.insert(out.uvs.end(), {{0.0f, 1.0f}, {kRingU, 1.0f}, {0.0f, 0.0f}, {kRingU, 0.0f}});
        // The two triangles share the diagonal from the outer end point to the inner start point.
        out.triangles.insert(out.triangles.end(), {base + 2, base + 1, base, base + 3, base + 1, base + 2});
      }
    }
  }
}

void AddLabel(RingMeshArrays& out, glm::vec2 centre, const std::array<glm::vec2, 4>& corners, float halfSide,
              const ShootingTarget::RingData& rd) {
  const std::uint32_t base = NextIndex(out);
  const std::array<glm::vec2, 4> cell = RoundTargetRenderer::GetNumberUvs(rd.ring);
  // Corners and atlas cell use the same vertex order, so another corner table turns the number
  // without touching its texture coordinates. The tables are rotations, not mirror images, which
  // keeps the triangles clockwise.
  for (std::size_t c = 0; c < 4; ++c) {
    const glm::vec2 p = centre + corners[c] * halfSide;
    out.vertices.emplace_back(p.x, p.y, kLabelDepth);
    out.colors.push_back(rd.fontColor);
    out.uvs.push_back(cell[c]);
  }
  out.triangles.insert(out.triangles.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
}

void AddLabels(const ShootingTarget& target, RingMeshArrays& out) {
  const int n = target.ringCount();
  for (int j = 0; j < n; ++j) {
    const ShootingTarget::RingData& rd = *target.GetRingData(j);
    if (!rd.showRing) continue;
    const float w = target.targetRadius / static_cast<float>(n);
    const float half = w * 0.5f;
    // The middle of ring j: with radius 1 and 5 rings, j = 2 gives 0.4 + 0.1 = 0.5. A fontSize of
    // 1 makes the square as wide as the ring.
    const float c = w * static_cast<float>(j) + half;
    const float s = half * target.fontSize;
    // The centre disc takes one upright number in its middle; outer rings repeat theirs on four
    // sides.
    if (j == 0) {
      AddLabel(out, {0.0f, 0.0f}, kUpright, s, rd);
      continue;
    }
    AddLabel(out, {0.0f, c}, kUpright, s, rd);
    AddLabel(out, {-c, 0.0f}, kTurnedLeft, s, rd);
    AddLabel(out, {c, 0.0f}, kTurnedRight, s, rd);
    AddLabel(out, {0.0f, -c}, kUpsideDown, s, rd);
  }
}

}  // namespace

void BuildRingMesh(const ShootingTarget& target, RingMeshArrays& out) {
  out.vertices.clear();
  out.uvs.clear();
  out.triangles.clear();
  out.colors.clear();
  AddRingSegments(target, out);
  AddLabels(target, out);
}

}  // namespace game
