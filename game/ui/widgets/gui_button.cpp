/*
 * Puts a replaceable handler and a grey state on top of the engine's button. The engine button
 * raises the click, OnClick filters it by buttonEventState, and the handler receives this object.
 * The grey methods change material and state together, so the look matches whether clicks get
 * through.
 */
#include "game/ui/widgets/gui_button.h"

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "game/foundation/util.h"

#include <string>

namespace game {
namespace {

// A material assigned in the scene is kept. If loading fails, the slot stays null and only a
// warning is logged.
void LoadIfEmpty(std::shared_ptr<engine::Material>& slot, std::string_view name) {
  if (slot) return;
  slot = engine::Resources::Load<engine::Material>(name);
  if (!slot) engine::log::Warning("GUI_Button: material {0} not found", name);
}

}  // namespace

void GUI_Button::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("buttonEventState", buttonEventState);
  v.Field("buttonText", buttonText);
  v.Field("buttonDefulMaterial", buttonDefulMaterial);
  v.Field("buttonGrayMaterial", buttonGrayMaterial);
}

void GUI_Button::OnCreate() {
  button_ = object().AddMissingComponent<engine::Button>();
  button_->onClick.Connect(this, &GUI_Button::OnClick);
  FindText();
  LoadIfEmpty(buttonDefulMaterial, "Vok_ButtonDefulMaterial");
  LoadIfEmpty(buttonGrayMaterial, "Vok_ButtonGrayMaterial");
}

engine::Event<>* GUI_Button::onClick() const {
  engine::Button* b = button_.get();
  return b ? &b->onClick : nullptr;
}

void GUI_Button::FindText() {
  // An assigned or already found caption is kept. SetText calls this again, so a label added below
  // the button after creation is still picked up.
  if (!buttonText) buttonText = object().GetComponentInChildren<engine::Text>();
}

void GUI_Button::OnClick() {
  if (buttonEventState == CallState::RuntimeOnly && onButtonEventClick) onButtonEventClick(gameObject());
}

void GUI_Button::SetText(std::string_view text) {
  FindText();
  engine::Text* label = buttonText.get();
  if (!label) return;
  // The plain text is set first, then the lookup runs on the same label with that text as key.
  label->SetText(std::string(text));
  Util::SetText(label, text);
}

void GUI_Button::SetGrayShader() {
  if (engine::Button* b = button_.get())
    if (engine::Graphic* target = b->targetGraphic()) target->SetMaterial(buttonGrayMaterial);
  // Set even when there is no engine button or target graphic, so clicks are blocked regardless of
  // the look.
  buttonEventState = CallState::Off;
}

void GUI_Button::CancelGrayShader() {
  if (engine::Button* b = button_.get())
    if (engine::Graphic* target = b->targetGraphic()) target->SetMaterial(buttonDefulMaterial);
  buttonEventState = CallState::RuntimeOnly;
}

void GUI_Button::SetActive(bool on) {
  // Showing the button also undoes an earlier SetGrayShader, so a button that should appear grey
  // must be greyed after this call.
  if (on) CancelGrayShader();
  else SetGrayShader();
  object().SetActive(on);
}

}  // namespace game
