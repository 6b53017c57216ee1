// The ring target's face as four parallel lists (vertices, texture coordinates, triangle indices,
// colours), built from a target's ring list. RoundTargetRenderer puts them into a Mesh; the
// builder is separate so the geometry can be checked and measured without a scene.
//
// Layout (renderer-local, x right, y up, the shooter looking along +z): rings in the plane z = 0,
// built segment by segment (all rings of segment 0, then segment 1, …); labels at z = −0.001.
// Ring uv span u 0–0.3 (v 0 inner edge, 1 outer edge); labels address the digit atlas cells of
// RoundTargetRenderer::GetNumberUvs. Every triangle is clockwise as the shooter sees it.
// With N rings, S segments and every label shown: S × (3 + 4(N − 1)) ring vertices (S − 1
// segments for a partial sweep, roundValue < 1) and 4 + 16(N − 1) label vertices.
// The lists are cleared first; their capacity is kept, so a rebuild into the same lists does not
// allocate.
#pragma once

#include "engine/scene/fields.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace game {

class ShootingTarget;

struct RingMeshArrays {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> triangles;
  std::vector<engine::Color> colors;
};

void BuildRingMesh(const ShootingTarget& target, RingMeshArrays& out);

}  // namespace game
