// UI_ButtonTab: one tab of the main menu's tab bar — background, caption ("Name") and icon
// ("Icon" with its "IconImage"); uiType names the page it opens.
//
// The parts are looked up on creation and again on first use while missing. Highlight shows the
// caption and the full-size, untinted icon on the highlight colour; ClearHighlight hides the
// caption and shrinks and dims the icon on the standard colour. Sizes are canvas units.
#pragma once

#include "engine/scene/fields.h"
#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "game/ui/widgets/gui_button.h"

namespace game {

enum class UIType { GameLevel = 0, About = 1, Battle = 2, Arsenal = 3, Store = 4 };

}  // namespace game

LONGSHOT_ENUM_NAMES(game::UIType, {game::UIType::GameLevel, "GameLevel"}, {game::UIType::About, "About"},
                    {game::UIType::Battle, "Battle"}, {game::UIType::Arsenal, "Arsenal"},
                    {game::UIType::Store, "Store"});

namespace game {

class UI_ButtonTab : public engine::Component {
  LONGSHOT_COMPONENT(UI_ButtonTab)

 public:
  using UIType = game::UIType;
  static constexpr float kIconY = -89;
  static constexpr float kIdleIconScale = 0.7f;

  void Fields(engine::FieldVisitor& v) override;

  void Highlight();
  void ClearHighlight();
  void SetSize(float width, float height);
  void SetID(int id) { m_id = id; }
  int id() const { return m_id; }
  void SetNewListener(GUI_Button::Handler handler);

  engine::Color highlightColor{0, 1, 0, 1};
  engine::Color standardColor = engine::Color::White();
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<GUI_Button> button;
  engine::Ref<engine::SceneObject> nameUI;
  engine::Ref<engine::SceneObject> iconUI;
  int m_id = 0;
  UIType uiType = UIType::GameLevel;

 protected:
  void OnCreate() override;

 private:
  void FindParts();
  void PlaceIcon(float scale, engine::Color tint);
};

}  // namespace game
