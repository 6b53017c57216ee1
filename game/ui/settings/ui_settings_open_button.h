// UI_SettingsOpenButton: put beside a GUI_Button (the top bar's gear) to make it open the
// settings panel. Wired when the scene starts. panel is the object the panel is built into on
// its first opening (a TemplateSlot, authored inactive; showing it builds the panel, which hides
// itself when created, then the click shows it); without one, a panel already in the scene is
// opened. A click without any panel is logged.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace game {

class UI_SettingsOpenButton : public engine::Component {
  LONGSHOT_COMPONENT(UI_SettingsOpenButton)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void Open();

  engine::Ref<engine::SceneObject> panel;

 protected:
  void Start() override;
};

}  // namespace game
