/*
 * Composes the version label from a translated word and a fixed number, and composes it again
 * whenever the language may have changed.
 */
#include "game/ui/menu/ui_about_ui.h"

#include "game/foundation/ref_language.h"

#include <string>

namespace game {

void UI_AboutUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("versionText", versionText);
}

void UI_AboutUI::OnCreate() {
  Vok_ComponentSingletonObject::OnCreate();
  ShowVersion();
  Send::RegisterMsg(SendType::LangChange, {this, &UI_AboutUI::OnLangChange});
}

// Must name the same object and method pair as the registration in OnCreate, so that the message
// no longer reaches this object.
void UI_AboutUI::OnDestroy() { Send::UnregisterMsg(SendType::LangChange, {this, &UI_AboutUI::OnLangChange}); }

void UI_AboutUI::OnEnable() { ShowVersion(); }

void UI_AboutUI::ShowVersion() {
  if (engine::Text* label = versionText.get()) label->SetText(RefLanguage::GetValue("Version") + " " + std::string(kVersion));
}

}  // namespace game
