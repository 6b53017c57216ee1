// RoundTargetRenderer: draws a ring target's face on a child object of the target — coloured
// rings and each ring's number from the digit atlas, as one mesh (see ring_mesh_builder.h).
//
// Start rebuilds the mesh from `shootingTarget` (nothing when it is empty), so the drawn rings
// always match the scoring rings. RestMesh adds a MeshFilter and a MeshRenderer to its object
// when missing, builds into a mesh this renderer owns (a mesh shared with other objects, such as
// a built-in shape or a template's, is never overwritten) and gives the renderer the target's
// roundMaterial. Main thread only.
#pragma once

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <memory>

namespace game {

class ShootingTarget;

class RoundTargetRenderer : public engine::Component {
  LONGSHOT_COMPONENT(RoundTargetRenderer)

 public:
  void Fields(engine::FieldVisitor& v) override;

  void RestMesh(ShootingTarget* setTarget);

  // endPoint turned counter-clockwise about startPoint by v × 360 × t degrees (z = 0).
  static glm::vec3 GetCircularPointAtTime(glm::vec2 startPoint, glm::vec2 endPoint, float v, float t);
  // The atlas cell of a number (4 columns from u = 0.5, 8 rows from v = 0, cells 0.125 wide):
  // top-left, top-right, bottom-left, bottom-right. Numbers outside 1–32 address cells outside
  // the grid.
  static std::array<glm::vec2, 4> GetNumberUvs(int score);

  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::Ref<ShootingTarget> shootingTarget;

 protected:
  void Start() override;

 private:
  // The mesh this renderer built last, reused by the next rebuild while the filter still holds it.
  std::weak_ptr<engine::Mesh> builtMesh_;
};

}  // namespace game
