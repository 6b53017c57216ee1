// UI_ArsenalStage: names the parts of the arsenal's model stage (a template copied into the menu
// scene by the arsenal page when the page is built): the camera that draws the selected item's
// model, the turntable that turns it and the root each kind's model is put under. Plain data;
// the page reads it once. Main thread only.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace game {

class UI_ArsenalStage : public engine::Component {
  LONGSHOT_COMPONENT(UI_ArsenalStage)

 public:
  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    v.Field("camera", camera);
    v.Field("turntable", turntable);
    v.Field("gunRoot", gunRoot);
    v.Field("redDotRoot", redDotRoot);
    v.Field("bulletRoot", bulletRoot);
  }

  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::SceneObject> turntable;
  engine::Ref<engine::SceneObject> gunRoot;
  engine::Ref<engine::SceneObject> redDotRoot;
  engine::Ref<engine::SceneObject> bulletRoot;
};

}  // namespace game
