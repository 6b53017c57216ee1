// UI_GameUI_GameBoosterUI: one in-game booster button — icon, remaining-count badge, and one use
// per game.
//
// Start: finds the GUI_Materials on its object, loads the booster's saved count, shows its icon;
// with no booster left it hides the badge, greys out and cannot be used. UseBooster spends one
// (the saved count drops by one), sets the matching flag on the shooter controller and greys the
// button out for the rest of the game whatever remains: haveBooster only resets with a new scene.
// While the badge is shown its label follows the count every frame. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/anim/gui_materials.h"
#include "game/targets/shooting_game_booster.h"
#include "game/ui/widgets/gui_button.h"

namespace game {

class UI_GameUI_GameBoosterUI : public engine::Component {
  LONGSHOT_COMPONENT(UI_GameUI_GameBoosterUI)

 public:
  void Fields(engine::FieldVisitor& v) override;

  // True when the booster was spent by this call.
  bool UseBooster();
  void SetNewListener(GUI_Button::Handler handler);
  void SetGrayShader();

  engine::Ref<GUI_Button> button;
  engine::Ref<ShootingGameBooster> booster;
  engine::Ref<engine::SceneObject> countUI;
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::Image> icon;
  engine::Ref<GUI_Materials> guiMaterials;
  bool haveBooster = true;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
