/*
 * Pushes values into the UI components a scene has wired up, one null-checked reference at a time.
 * GUI_ValueUI takes a default size on creation and hides its unwanted parts once at start, while
 * its setters write straight to the labels, slider and button. GUI_SliderImage works by polling
 * instead: it records its size at start, then rescales its width from that record on each update.
 * GUI_TextBox keeps no state beyond its references.
 */
#include "game/ui/widgets/gui_value_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

#include <utility>

namespace game {
namespace {

// Resizes the object that owns the component, not the component itself. A null component or an
// object without a RectTransform is left alone, so callers can pass unresolved references.
void SetSize(engine::Component* c, glm::vec2 size) {
  if (!c) return;
  engine::RectTransform* rect = c->object().GetComponent<engine::RectTransform>();
  if (!rect) return;
  rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, size.x);
  rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, size.y);
}

void Show(engine::Component* c, bool shown) {
  if (c) c->object().SetActive(shown);
}

}  // namespace

// ---- value box ---------------------------------------------------------------------------

void GUI_ValueUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("background", background);
  v.Field("icon", icon);
  v.Field("valueText", valueText);
  v.Field("iconText", iconText);
  v.Field("eventButton", eventButton);
  v.Field("slider", slider);
  v.Field("showIconText", showIconText);
  v.Field("showEventButton", showEventButton);
  v.Field("showSlider", showSlider);
}

// Gives a 312 × 60 background and a 280 × 40 slider until SetWidth is called again.
void GUI_ValueUI::OnCreate() { SetWidth(300); }

// Only hides: a part whose flag is true keeps the active state it already had, and changing a flag
// after this has run shows or hides nothing.
void GUI_ValueUI::Start() {
  if (!showIconText) Show(iconText.get(), false);
  if (!showEventButton) Show(eventButton.get(), false);
  if (!showSlider) Show(slider.get(), false);
}

void GUI_ValueUI::SetWidth(int w) {
  const float width = static_cast<float>(w);
  SetSize(background.get(), {width + 12.0f, 60.0f});
  SetSize(slider.get(), {width - 20.0f, 40.0f});
}

void GUI_ValueUI::SetValue(std::string_view text) {
  if (engine::Text* label = valueText.get()) label->SetText(std::string(text));
}

void GUI_ValueUI::SetIconValue(std::string_view text) {
  if (engine::Text* label = iconText.get()) label->SetText(std::string(text));
}

void GUI_ValueUI::SetSliderValue(float value) {
  if (engine::Slider* s = slider.get()) s->SetValue(value);
}

void GUI_ValueUI::SetButtonEvent(std::function<void()> callback) {
  if (GUI_Button* b = eventButton.get())
    if (engine::Event<>* click = b->onClick()) click->Connect(std::move(callback));
}

// ---- slider image ------------------------------------------------------------------------

void GUI_SliderImage::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("sliderValue", sliderValue);
}

// The size read here stands for sliderValue 1. It is taken once, because Update overwrites the
// rect's width, and reading it back later would shrink the image further each time.
void GUI_SliderImage::Start() {
  image = object().GetComponent<engine::Image>();
  if (engine::RectTransform* rect = object().GetComponent<engine::RectTransform>()) {
    curLenght = rect->width();
    curHight = rect->height();
  }
}

void GUI_SliderImage::Update() {
  if (!image) return;
  SetSize(image.get(), {sliderValue * curLenght, curHight});
}

// ---- text box ----------------------------------------------------------------------------

void GUI_TextBox::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("textIcon", textIcon);
  v.Field("valueText", valueText);
  v.Field("iconValueText", iconValueText);
  v.Field("moreButton", moreButton);
}

void GUI_TextBox::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::Image* image = textIcon.get()) image->SetSprite(std::move(sprite));
}

void GUI_TextBox::SetText(std::string_view value, std::string_view iconValue) {
  if (engine::Text* label = iconValueText.get()) {
    if (iconValue.empty()) label->object().SetActive(false);
    else label->SetText(std::string(iconValue));
  }
  if (engine::Text* label = valueText.get()) label->SetText(std::string(value));
}

void GUI_TextBox::AddButtonListener(GUI_Button::Handler handler) {
  if (GUI_Button* b = moreButton.get()) b->SetNewListener(std::move(handler));
}

}  // namespace game
