// UIViewport: fits the camera on its object to the screen rectangle between two marker objects.
//
// Every frame after all updates, when topLeft and bottomRight are set: if topLeft's object is
// inactive the camera is disabled; otherwise the markers' screen points, as seen by sourceCamera
// (the main camera when not set), give the camera's normalised viewport rect
// (tl.x/W, br.y/H, (br.x − tl.x)/W, (tl.y − br.y)/H) on a W × H pixel screen, its orthographic
// size becomes fullSize × the rect's height, and the camera is enabled. Values are written only
// when they differ.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace game {

class UIViewport : public engine::Component {
  LONGSHOT_COMPONENT(UIViewport)

 public:
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Camera> sourceCamera;
  engine::Ref<engine::SceneObject> topLeft;
  engine::Ref<engine::SceneObject> bottomRight;
  float fullSize = 1.0f;
  engine::Ref<engine::Camera> mCam;

 protected:
  void OnCreate() override;
  void LateUpdate() override;
};

}  // namespace game
