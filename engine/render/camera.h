// Camera: how a view of the scene is taken — projection, viewport, order, layers, clearing —
// and the conversions between world, viewport and screen points.
//
// Spaces (all right = +x, up = +y):
//   world     engine units; the camera looks along its transform's forward (+z) with its up (+y).
//   camera    the camera at the origin looking along +z (scale of the transform is ignored).
//   viewport  (0, 0) bottom-left to (1, 1) top-right of the camera's own rect; z = distance
//             along the camera's forward, in world units.
//   screen    pixels of the render target (the screen from application(), or the target
//             texture), origin bottom-left, y up, as input.h reports the pointer; z as viewport.
// Perspective: the vertical field of view in degrees; at distance z the view is
// 2·z·tan(fov/2) high and aspect times as wide. Orthographic: orthographicSize is half the height.
// aspect() is pixelRect width / height unless SetAspect gave one.
//
// Matrices for the renderer: viewMatrix() maps world to camera space (+z forward);
// projectionMatrix() maps camera space straight to OpenGL clip space (left-handed, NDC z −1 at
// the near plane and +1 at the far plane), so a GL backend uses projection × view as it is and
// needs no z flip of its own. Triangles that are clockwise on screen face the camera (see mesh.h).
//
// The renderer clears renderRequested() after drawing a camera that asked for one frame.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/ray.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::CameraClearFlags, {engine::CameraClearFlags::SolidColor, "SolidColor"},
                    {engine::CameraClearFlags::DepthOnly, "DepthOnly"},
                    {engine::CameraClearFlags::Nothing, "Nothing"});

namespace engine {

class Camera : public Component {
  LONGSHOT_COMPONENT(Camera)

 public:
  static constexpr const char* kMainCameraName = "Main Camera";

  // ---- authored state
  bool orthographic = false;
  float fieldOfView = 60;        // vertical, degrees (perspective)
  float orthographicSize = 5;    // half the view height, world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Rect rect{0, 0, 1, 1};         // normalised viewport on the target
  float depth = 0;               // drawing order: lower first
  std::int32_t cullingMask = -1; // bit n draws layer n; -1 draws all
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  bool isMain = false;           // Main() prefers this flag to the object name

  void Fields(FieldVisitor& v) override;

  // ---- runtime state
  // Where the camera draws; null draws to the screen.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }

  // Asks the renderer to draw this camera once more this frame even if it is disabled.
  void RequestRender() { render_requested_ = true; }
  bool renderRequested() const { return render_requested_; }
  void ClearRenderRequest() { render_requested_ = false; }

  bool DrawsLayer(int layer) const;

  float aspect() const;
  void SetAspect(float aspect);  // non-positive or non-finite values are ignored (logged)
  void ResetAspect() { aspect_override_ = 0; }

  // Size of the render target in pixels (the screen or the target texture).
  glm::vec2 targetSize() const;
  // rect on the target, in pixels.
  Rect pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }

  glm::vec3 position() const;
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;

  // Half the width and half the height of the view at a distance along forward.
  glm::vec2 HalfExtentsAt(float distance) const;
  // The corners of the view rectangle at a distance, in world space:
  // [0] upper left, [1] upper right, [2] lower left, [3] lower right.
  std::array<glm::vec3, 4> ViewCornersAt(float distance) const;

  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
  glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
  // From the near plane through the point; for orthographic cameras along forward.
  Ray ViewportPointToRay(glm::vec3 viewport) const;
  Ray ScreenPointToRay(glm::vec3 screen) const;

  // Cameras of the current world that are enabled and active, by depth (ties in tree order).
  static std::vector<Camera*> AllActive();
  // The first of AllActive() flagged isMain, else the first on an object named "Main Camera";
  // null if none.
  static Camera* Main();

 private:
  std::shared_ptr<RenderTexture> target_;
  float aspect_override_ = 0;
  bool render_requested_ = false;
};

}  // namespace engine
