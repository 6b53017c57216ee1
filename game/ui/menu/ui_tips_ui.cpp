/*
 * Shows a short message by activating its own object and playing the tween found on it. The object
 * stays inactive between messages, and HideTips, bound to the message "Hide", puts it away again.
 */
#include "game/ui/menu/ui_tips_ui.h"

#include "game/foundation/util.h"

#include <string>

namespace game {

void UI_TipsUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("text", text);
}

void UI_TipsUI::Messages(engine::MessageBinder& m) {
  m.Bind("Hide", &UI_TipsUI::HideTips);
}

void UI_TipsUI::HideTips() { Hide(); }

void UI_TipsUI::OnCreate() {
  Vok_ComponentSingletonObject::OnCreate();
  tween = gameObject()->GetComponent<Vok_TweenRuntime>();
  gameObject()->SetActive(false);
}

void UI_TipsUI::Show(std::string_view message) {
  if (engine::Text* label = text.get()) {
    label->SetText(std::string(message));
    Util::SetText(label, message);
  }
  Show();
}

void UI_TipsUI::Show() {
  // Activated before the tween is played, since OnCreate leaves the object inactive.
  gameObject()->SetActive(true);
  if (Vok_TweenRuntime* runtime = tween.get()) {
    runtime->SetEnabled(true);  // a finished one-shot pass disables it
    runtime->Play();
  }
}

}  // namespace game
