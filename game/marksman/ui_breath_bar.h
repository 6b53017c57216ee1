// UI_BreathBar: the breath display while the human aims — a bar of the breath left, and the two
// steady buttons on a phone or the space bar's hint on a desktop.
//
// Reads the HoldBreath on the same object. Every frame: `group` is shown exactly while the
// HoldBreath aims (so never for the computer opponent, nor when the aid is switched off); within
// it `touchGroup` (the steady buttons) on the phone platforms (Android, iPhone) and `keyHint` on
// the others; the
// bar's fill is the breath left, tinted `gaspColor` while the shooter gasps and `steadyColor`
// while the breath is held, `readyColor` otherwise. Visibility and colour are set only when they
// change. Main thread only.
#pragma once

#include "engine/scene/fields.h"
#include "engine/core/application.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace game {

class HoldBreath;

// Whether the platform is a phone, where the steady buttons replace the space bar.
bool OnPhone(engine::RuntimePlatform platform);

class UI_BreathBar : public engine::Component {
  LONGSHOT_COMPONENT(UI_BreathBar)

 public:
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::SceneObject> group;
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::SceneObject> touchGroup;
  engine::Ref<engine::SceneObject> keyHint;
  engine::Color readyColor = engine::Color::White();
  engine::Color steadyColor = engine::Color::White();
  engine::Color gaspColor = engine::Color::White();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<HoldBreath> hold_;
};

}  // namespace game
