/*
 * Keeps a camera's viewport on the area between two markers by recomputing it each frame from
 * their projected positions.
 */
#include "game/ui/widgets/ui_viewport.h"

#include "engine/scene/world.h"

namespace game {

void UIViewport::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("sourceCamera", sourceCamera);
  v.Field("topLeft", topLeft);
  v.Field("bottomRight", bottomRight);
  v.Field("fullSize", fullSize);
}

void UIViewport::OnCreate() { mCam = object().GetComponent<engine::Camera>(); }

// The early returns differ: a missing marker or camera leaves everything as it was, while a hidden
// topLeft switches the camera off.
void UIViewport::LateUpdate() {
  engine::SceneObject* tlObject = topLeft.get();
  engine::SceneObject* brObject = bottomRight.get();
  engine::Camera* camera = mCam.get();
  if (!tlObject || !brObject || !camera) return;
  if (!tlObject->activeInHierarchy()) {
    camera->SetEnabled(false);
    return;
  }
  // The main camera is stored once found; until then the lookup is repeated each frame.
  if (!sourceCamera) sourceCamera = engine::Camera::Main();
  engine::Camera* source = sourceCamera.get();
  engine::World* w = world();
  if (!source || !w) return;
  const glm::vec3 tl = source->WorldToScreenPoint(tlObject->transform().position());
  const glm::vec3 br = source->WorldToScreenPoint(brObject->transform().position());
  const float W = static_cast<float>(w->application().screenWidth());
  const float H = static_cast<float>(w->application().screenHeight());
  if (W <= 0.0f || H <= 0.0f) return;
  // On a 1000 × 500 screen, tl (100, 400) and br (600, 100) give (0.1, 0.2, 0.5, 0.6), with y
  // counted upwards.
  const engine::Rect rect{tl.x / W, br.y / H, (br.x - tl.x) / W, (tl.y - br.y) / H};
  if (camera->rect != rect) camera->rect = rect;
  const float size = fullSize * rect.height;
  if (camera->orthographicSize != size) camera->orthographicSize = size;
  camera->SetEnabled(true);
}

}  // namespace game
