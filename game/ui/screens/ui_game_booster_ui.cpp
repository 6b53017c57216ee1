/*
 * Runs one booster button from its saved count to its single use. Start loads the count and
 * settles whether the button can be used; UseBooster turns the booster's type into a flag on the
 * shooter controller; Update keeps the badge's number current. haveBooster is the gate between
 * them: once it is false, UseBooster does nothing.
 */
#include "game/ui/screens/ui_game_booster_ui.h"

#include "engine/core/log.h"
#include "game/core/shooting_player_controller.h"
#include "game/ui/screens/ui_show_game_info.h"

#include <fmt/format.h>

#include <iterator>

namespace game {

void UI_GameUI_GameBoosterUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("button", button);
  v.Field("booster", booster);
  v.Field("countUI", countUI);
  v.Field("countText", countText);
  v.Field("icon", icon);
  v.Field("haveBooster", haveBooster);
}

void UI_GameUI_GameBoosterUI::Start() {
  // Must come first: both grey-outs below go through SetGrayShader, which prefers these materials.
  guiMaterials = object().GetComponent<GUI_Materials>();
  ShootingGameBooster* kind = booster.get();
  if (!kind) {
    engine::log::Warning("UI_GameUI_GameBoosterUI: no booster on {0}", object().name());
    haveBooster = false;
    SetGrayShader();
    return;
  }
  // count() is read right after, so the saved value has to be loaded first.
  kind->Load();
  if (kind->count() < 1) {
    if (engine::SceneObject* badge = countUI.get()) badge->SetActive(false);
    haveBooster = false;
    SetGrayShader();
  }
  // A booster without an icon keeps the authored picture rather than a blank square.
  engine::Image* picture = icon.get();
  if (picture && kind->icon) picture->SetSprite(kind->icon);
}

void UI_GameUI_GameBoosterUI::Update() {
  engine::SceneObject* badge = countUI.get();
  ShootingGameBooster* kind = booster.get();
  if (!badge || !kind || !badge->activeInHierarchy()) return;
  char buffer[16];
  auto end = fmt::format_to_n(buffer, std::size(buffer), "{}", kind->count()).out;
  SetLabelIfChanged(countText.get(), std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

bool UI_GameUI_GameBoosterUI::UseBooster() {
  if (!haveBooster) return false;
  ShootingGameBooster* kind = booster.get();
  ShootingPlayerController* shooter = ShootingPlayerController::instance();
  if (!kind || !shooter) {
    engine::log::Warning("UI_GameUI_GameBoosterUI: booster used without a booster or a shooter");
    return false;
  }
  using Type = ShootingGameBooster::BoosterType;
  switch (kind->type) {
    case Type::ClearWind: shooter->SetUseClearWind(true); break;
    case Type::MaxZoom: shooter->SetUseMaxZoom(true); break;
    case Type::ScoreBouns: shooter->SetUseScoreBouns(true); break;
  }
  // With 3 in store, 2 stay saved, yet a second click returns false because haveBooster is cleared
  // below.
  kind->ChangeCount(-1);
  SetGrayShader();
  haveBooster = false;
  return true;
}

void UI_GameUI_GameBoosterUI::SetNewListener(GUI_Button::Handler handler) {
  if (GUI_Button* b = button.get()) b->SetNewListener(std::move(handler));
}

// Takes one path: the object's materials if Start found them, else the button's own shader.
void UI_GameUI_GameBoosterUI::SetGrayShader() {
  if (GUI_Materials* materials = guiMaterials.get()) materials->SetGrayShader();
  else if (GUI_Button* b = button.get()) b->SetGrayShader();
}

}  // namespace game
