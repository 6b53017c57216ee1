/*
 * Switches one tab between its highlighted and idle looks and passes on size and click handler.
 * The public operations that touch the parts run FindParts first, so a caller may use a tab before
 * its OnCreate has run.
 */
#include "game/ui/menu/ui_button_tab.h"

#include "engine/ui/rect_transform.h"

#include <utility>

namespace game {

// Only the colours and the page type are listed; the parts are found by FindParts instead.
void UI_ButtonTab::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("highlightColor", highlightColor);
  v.Field("standardColor", standardColor);
  v.Field("uiType", uiType);
}

void UI_ButtonTab::OnCreate() { FindParts(); }

void UI_ButtonTab::FindParts() {
  engine::SceneObject* self = gameObject();
  // A reference already set is kept and only empty ones are searched for, which keeps repeated
  // calls cheap. The lookup depends on the child names "Name", "Icon" and "Icon/IconImage"; a part
  // not found stays empty and is skipped by its users.
  if (!background) background = self->GetComponent<engine::Image>();
  if (!button) button = self->GetComponent<GUI_Button>();
  if (!nameUI) nameUI = self->FindChild("Name");
  if (!iconUI) iconUI = self->FindChild("Icon");
  if (!iconImage)
    if (engine::SceneObject* icon = self->FindChild("Icon/IconImage")) iconImage = icon->GetComponent<engine::Image>();
}

void UI_ButtonTab::SetNewListener(GUI_Button::Handler handler) {
  FindParts();
  if (GUI_Button* b = button.get()) b->SetNewListener(std::move(handler));
}

void UI_ButtonTab::SetSize(float width, float height) {
  FindParts();
  if (engine::Image* image = background.get())
    if (auto* rect = image->gameObject()->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({width, height});
}

void UI_ButtonTab::PlaceIcon(float scale, engine::Color tint) {
  // Position and scale go to the icon's root object, while the tint goes to the image beneath it.
  if (engine::SceneObject* icon = iconUI.get()) {
    icon->transform().SetLocalPosition({0, kIconY, 0});
    icon->transform().SetLocalScale({scale, scale, scale});
  }
  if (engine::Image* image = iconImage.get()) image->SetColor(tint);
}

void UI_ButtonTab::Highlight() {
  FindParts();
  if (engine::Image* image = background.get()) image->SetColor(highlightColor);
  if (engine::SceneObject* name = nameUI.get()) name->SetActive(true);
  PlaceIcon(1, engine::Color::White());
}

void UI_ButtonTab::ClearHighlight() {
  FindParts();
  if (engine::Image* image = background.get()) image->SetColor(standardColor);
  if (engine::SceneObject* name = nameUI.get()) name->SetActive(false);
  PlaceIcon(kIdleIconScale, engine::Color{0.7f, 0.7f, 0.7f, 1});
}

}  // namespace game
