// ShootingRedDot: the red-dot sight, an equipment item mounted on the gun. Its lens is a flat
// mesh (local x–z rectangle, +x right, +z up) whose material shows the sight camera's picture;
// every frame the lens's texture coordinates are remapped so the picture lines up with the scene
// behind the lens (or, under computer control, shows the picture's centre).
//
// Start takes the three cameras from ShootingPlayerController::instance() and the lens mesh's
// authored texture coordinates and corners (the rectangle always contains the local origin).
// Update puts the sight camera at the main camera with its field of view and remaps, always from
// the authored coordinates (no drift). Offsets use signed angles, so a lens corner below or left
// of the view's corner maps to a negative offset. The first LateUpdate makes the render texture
// (screen size of that moment, 24-bit depth), targets the sight camera at it and sets it as the
// main texture of the lens's own material; it is never resized. When the sight's direct children
// change, the sight and its descendants go on layer 8 (the gun camera's). Degrees; world units.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/ref.h"
#include "game/targets/shooting_item.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <vector>

namespace game {

class ShootingRedDot : public ShootingItem {
  LONGSHOT_COMPONENT(ShootingRedDot)

 public:
  static constexpr int kSightLayer = 8;

  // The lens's place in the gun camera's view, as shares of the view's width and height.
  struct LensMapping {
    float uOffset = 0, vOffset = 0;
    float su = 1, sv = 1;
  };

  void Fields(engine::FieldVisitor& v) override;

  // The corners of the camera's view rectangle at a distance: upper left, upper right, lower
  // left, lower right.
  std::array<glm::vec3, 4> GetCorners(engine::Camera& theCamera, float distance);
  // Where the lens lies in the gun camera's view now (the cameras must be set).
  LensMapping ComputeLensMapping();

  float lensSize = 1.0f;
  engine::Ref<engine::MeshRenderer> lens;
  engine::Ref<engine::MeshRenderer> lensMast;
  engine::Ref<engine::Camera> redDotCamera;
  engine::Ref<engine::Camera> gunCamera;
  engine::Ref<engine::Camera> mainCamera;
  ShootingPropertyValue zoom;
  std::shared_ptr<engine::RenderTexture> rt;
  engine::Ref<engine::MeshFilter> meshFilter;
  std::vector<glm::vec2> uvs;
  glm::vec3 upLeftPoint{0};
  glm::vec3 upRightPoint{0};
  glm::vec3 downLeftPoint{0};

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnChildrenChanged() override;

 private:
  std::vector<glm::vec2> mapped_;   // reused every frame
};

}  // namespace game
