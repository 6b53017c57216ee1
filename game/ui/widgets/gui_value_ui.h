// Small value widgets: GUI_ValueUI (a value label on a background with an optional icon label,
// button and slider), GUI_SliderImage (an image whose width follows sliderValue) and GUI_TextBox
// (a label with an icon, an icon label and a "more" button). Parts that are not set are skipped.
// Sizes are canvas units.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/widgets/gui_button.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class GUI_ValueUI : public engine::Component {
  LONGSHOT_COMPONENT(GUI_ValueUI)

 public:
  void Fields(engine::FieldVisitor& v) override;

  // Background (w + 12) × 60, slider (w − 20) × 40.
  void SetWidth(int w);
  void SetValue(std::string_view text);
  void SetSliderValue(float value);
  void SetIconValue(std::string_view text);
  // Adds the callback to the event button's click.
  void SetButtonEvent(std::function<void()> callback);

  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> valueText;
  engine::Ref<engine::Text> iconText;
  engine::Ref<GUI_Button> eventButton;
  engine::Ref<engine::Slider> slider;
  bool showIconText = false;
  bool showEventButton = false;
  bool showSlider = false;

 protected:
  void OnCreate() override;
  void Start() override;
};

class GUI_SliderImage : public engine::Component {
  LONGSHOT_COMPONENT(GUI_SliderImage)

 public:
  void Fields(engine::FieldVisitor& v) override;

  float sliderValue = 1.0f;
  float curLenght = 0.0f;
  float curHight = 0.0f;
  engine::Ref<engine::Image> image;

 protected:
  void Start() override;
  void Update() override;
};

class GUI_TextBox : public engine::Component {
  LONGSHOT_COMPONENT(GUI_TextBox)

 public:
  void Fields(engine::FieldVisitor& v) override;

  void SetIcon(std::shared_ptr<engine::Sprite> sprite);
  void SetText(std::string_view value) { SetText(value, ""); }
  // An empty icon value hides the icon label; otherwise the label takes it (shown or not).
  void SetText(std::string_view value, std::string_view iconValue);
  // Sets the more button's handler.
  void AddButtonListener(GUI_Button::Handler handler);

  engine::Ref<engine::Image> textIcon;
  engine::Ref<engine::Text> valueText;
  engine::Ref<engine::Text> iconValueText;
  engine::Ref<GUI_Button> moreButton;
};

}  // namespace game
