/*
 * Copies the player's gold into a label and passes three button clicks on to the advert bridge.
 * The buttons are wired once in Start, while the gold is polled in Update and compared with the
 * last value written.
 */
#include "game/ui/menu/ui_main_top_ui.h"

#include "game/bridge/ads_mgr.h"
#include "game/progress/player_data_manager.h"

#include <string>
#include <utility>

namespace game {
namespace {

void Wire(const engine::Ref<GUI_Button>& button, GUI_Button::Handler handler) {
  if (GUI_Button* b = button.get()) b->SetNewListener(std::move(handler));
}

}  // namespace

void UI_MainTopUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("goldText", goldText);
  v.Field("battleButton", battleButton);
  v.Field("priBtn", priBtn);
  v.Field("ageBtn", ageBtn);
}

void UI_MainTopUI::Start() {
  // The bridge is looked up at each click, not captured here, so one that appears after Start
  // still works.
  Wire(battleButton, [](engine::SceneObject*) {
    if (AdsMgr* bridge = AdsMgr::ins.get()) bridge->Quit();
  });
  Wire(priBtn, [](engine::SceneObject*) {
    if (AdsMgr* bridge = AdsMgr::ins.get()) bridge->ShowPrivacyDialog(0);
  });
  Wire(ageBtn, [](engine::SceneObject*) {
    if (AdsMgr* bridge = AdsMgr::ins.get()) bridge->ShowPrivacyDialog(1);
  });
}

void UI_MainTopUI::Update() {
  engine::Text* label = goldText.get();
  PlayerDataManager* profile = PlayerDataManager::inter();
  // Leaves shownGold_ unchanged, so the value is written once both exist. Its initial -1 makes a
  // balance of 0 count as a change.
  if (!label || !profile) return;
  // Only a changed value is written: a new text re-lays the label.
  if (profile->gold() == shownGold_) return;
  shownGold_ = profile->gold();
  label->SetText(std::to_string(shownGold_));
}

}  // namespace game
