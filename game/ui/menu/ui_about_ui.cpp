#include "game/ui/menu/ui_about_ui.h"

#include <string>

namespace game {

void UI_AboutUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("versionText", versionText);
}

void UI_AboutUI::OnCreate() {
  Vok_ComponentSingletonObject::OnCreate();
  if (engine::Text* label = versionText.get()) label->SetText("Version " + std::string(kVersion));
}

}  // namespace game
