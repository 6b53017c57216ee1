// UI_BattleUI: the menu's battle page — the player's battle stage (badge, name, star markers for
// the wins inside it) and the battle button, which stages a short matching sequence and then
// loads the battle level's scene. Single instance.
//
// Creation: registers, wires the two buttons, shows the stage for the profile's win count (the
// lit markers count the wins made inside the stage plus the battle to come; an open-ended stage
// shows "X" + that count instead) and lets the profile's preWinCount catch up (also done at menu
// start by UI_BattleProgress: the page is built only when its tab is first shown).
// The status machine (Update, so it runs only while the page is active and stops where it is
// when the tab bar hides the page): the battle button (with the network reachable) requests the
// level interstitial, hands gameLevel to GameController::gameLevelPrefab, empties any equipment
// slot of the hand-over holding an item the player does not own (fair_loadout) and enters Login; then
// Login, Connected and MatchPlayer follow on successive frames; MatchPlayer creates the human
// participant (GameController::mPlayer) and waits a random 1-6 s of game time; Matched creates
// the opponent (GameController::oPlayer) and shows it for 1 s; InitData, then LoadScene loads the
// level's scene ("Scene01" when it names none) at the end of that frame. Cancel goes back to Wait
// and closes the matching panel. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/anim/gui_materials.h"
#include "game/core/battle_stage.h"
#include "game/foundation/send.h"
#include "game/foundation/singleton.h"
#include "game/progress/game_level.h"
#include "game/ui/battle/ui_battle_match_player_ui.h"
#include "game/ui/widgets/gui_button.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class UI_BattleUI : public Vok_ComponentSingletonObject<UI_BattleUI> {
  LONGSHOT_COMPONENT(UI_BattleUI)

 public:
  enum class BattleStatus : std::int32_t {
    Wait = 0,
    Login = 1,
    Connected = 2,
    MatchPlayer = 3,
    Matched = 4,
    InitData = 5,
    LoadScene = 6,
  };

  static constexpr std::string_view kNoNetwork = "The network is not available,Please check your network settings！";
  static constexpr std::string_view kDefaultGameScene = "Scene01";
  static constexpr float kMinMatchSeconds = 1;
  static constexpr float kMaxMatchSeconds = 6;
  static constexpr float kShowOpponentSeconds = 1;

  void Fields(engine::FieldVisitor& v) override;

  void SetStatus(BattleStatus s);
  void BattleButton_OnClick(engine::SceneObject* sender);
  void cancelConnectButton_OnClick(engine::SceneObject* sender);
  // Hides the page and the matching panel.
  void Hide() override;
  // The stage display for a win count (done at creation with the profile's).
  void ShowStage(int winCount);
  // Lets the profile's preWinCount catch up with its winCount (at creation, and at menu start
  // through UI_BattleProgress).
  static void CatchUpWinCount();
  // "Name" for a group of one stage, else "Name I", "Name II"...; the name in the language
  // the text table shows.
  static std::string StageName(const BattleStage& group, int indexInGroup);

  engine::Ref<GameLevelManager> levelManager;
  engine::Ref<UI_Battle_MatchPlayerUI> matchUI;
  engine::Ref<GUI_Button> cancelConnectButton;
  engine::Ref<GUI_Button> battleButton;
  engine::Ref<BattleStageManager> battleStageManager;
  BattleStatus status = BattleStatus::Wait;
  engine::Ref<GameLevel> gameLevel;
  engine::Ref<engine::Image> stageImage;
  engine::Ref<engine::Text> stageNameText;
  engine::Ref<engine::Text> starCountText;
  engine::Ref<GUI_Materials> star;
  engine::Ref<engine::SceneObject> starRoot;
  std::vector<engine::Ref<GUI_Materials>> stars;
  float matchTime = 0;
  float waitMatchTime = 1;
  float statusChangeTiemNote = 0;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;

 private:
  float Now();
  void ShowMatchPanel(bool shown);
  void ShowStageName();
  void OnLangChange(const SendObjects& objs);

  const BattleStage::Stage* shownStage_ = nullptr;
};

}  // namespace game

LONGSHOT_ENUM_NAMES(game::UI_BattleUI::BattleStatus, {game::UI_BattleUI::BattleStatus::Wait, "Wait"},
                    {game::UI_BattleUI::BattleStatus::Login, "Login"},
                    {game::UI_BattleUI::BattleStatus::Connected, "Connected"},
                    {game::UI_BattleUI::BattleStatus::MatchPlayer, "MatchPlayer"},
                    {game::UI_BattleUI::BattleStatus::Matched, "Matched"},
                    {game::UI_BattleUI::BattleStatus::InitData, "InitData"},
                    {game::UI_BattleUI::BattleStatus::LoadScene, "LoadScene"});
