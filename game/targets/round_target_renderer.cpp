/*
 * Shows a target's face as a mesh on this object, at Start for the assigned target or whenever
 * RestMesh is given one. RestMesh gets the geometry from BuildRingMesh, which calls back to the
 * static helpers here for circle points and atlas cells. The weak pointer builtMesh_ lets a later
 * rebuild tell its own mesh from one put there by others.
 */
#include "game/targets/round_target_renderer.h"

#include "game/targets/ring_mesh_builder.h"
#include "game/targets/shooting_target.h"

#include <cmath>

namespace game {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}

void RoundTargetRenderer::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("meshRenderer", meshRenderer);
  v.Field("meshFilter", meshFilter);
  v.Field("shootingTarget", shootingTarget);
}

void RoundTargetRenderer::Start() { RestMesh(shootingTarget.get()); }

glm::vec3 RoundTargetRenderer::GetCircularPointAtTime(glm::vec2 startPoint, glm::vec2 endPoint, float v, float t) {
  // With v = 1 and t = 0.25 the angle is 90°, so (0, 1) about the origin goes to (−1, 0).
  const float a = v * 360.0f * t * kDegreesToRadians;
  const glm::vec2 d = endPoint - startPoint;
  const float c = std::cos(a);
  const float s = std::sin(a);
  return {startPoint.x + d.x * c - d.y * s, startPoint.y + d.x * s + d.y * c, 0.0f};
}

std::array<glm::vec2, 4> RoundTargetRenderer::GetNumberUvs(int score) {
  // ⌈score / 4⌉ in integers (exact where score × 0.25 rounded up is).
  const int row = score > 0 ? (score + 3) / 4 : -(-score / 4);
  // Columns count from 1: score 10 is row 3, column 2, which gives u 0.625–0.75 and v 0.25–0.375.
  const int col = score - (row - 1) * 4;
  const float u0 = static_cast<float>(col - 1) * 0.125f + 0.5f;
  const float u1 = static_cast<float>(col) * 0.125f + 0.5f;
  const float vTop = static_cast<float>(row) * 0.125f;
  const float vBottom = static_cast<float>(row - 1) * 0.125f;
  return {glm::vec2(u0, vTop), glm::vec2(u1, vTop), glm::vec2(u0, vBottom), glm::vec2(u1, vBottom)};
}

void RoundTargetRenderer::RestMesh(ShootingTarget* setTarget) {
  // Without a target the object keeps the mesh and material it has.
  if (!setTarget) return;
  shootingTarget = setTarget;
  if (!meshFilter) meshFilter = object().AddMissingComponent<engine::MeshFilter>();
  if (!meshRenderer) meshRenderer = object().AddMissingComponent<engine::MeshRenderer>();

  RingMeshArrays arrays;
  BuildRingMesh(*setTarget, arrays);

  // Rebuild only a mesh of our own: the filter may hold one shared with a template or other copies.
  std::shared_ptr<engine::Mesh> mesh = meshFilter->sharedMesh();
  // An empty filter is tested separately: if the last mesh is gone too, both pointers are null and
  // would compare as equal.
  if (!mesh || mesh != builtMesh_.lock()) mesh = std::make_shared<engine::Mesh>();
  mesh->Clear();
  mesh->SetVertices(std::move(arrays.vertices));
  mesh->SetColors(std::move(arrays.colors));
  mesh->SetTriangles(std::move(arrays.triangles));
  mesh->SetUV(std::move(arrays.uvs));
  // Must come before the move below, which empties the local pointer.
  builtMesh_ = mesh;
  meshRenderer->SetSharedMaterial(setTarget->roundMaterial);
  meshFilter->SetSharedMesh(std::move(mesh));
}

}  // namespace game
