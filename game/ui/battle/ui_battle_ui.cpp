/*
 * Runs the battle page: it shows the stage reached with the profile's wins, and steps through a
 * matching sequence that ends by loading the game scene. The battle button sets Login, and Update
 * then moves status on through Connected, MatchPlayer, Matched, InitData and LoadScene. SetStatus
 * does the work of entering a state and notes the time from which Update measures the waits. Both
 * participants are made here with random names, and they reach the game scene with the level and
 * equipment through GameController's static slots.
 */
#include "game/ui/battle/ui_battle_ui.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/bridge/ad_manager.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_player.h"
#include "game/foundation/ref_language.h"
#include "game/progress/player_data_manager.h"
#include "game/ui/battle/fair_loadout.h"

#include <fmt/format.h>

#include <array>
#include <memory>

namespace game {
namespace {

std::shared_ptr<ShootingPlayer> NewParticipant() {
  auto player = std::make_shared<ShootingPlayer>();
  player->SetRandomName();
  return player;
}

}  // namespace

void UI_BattleUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("levelManager", levelManager);
  v.Field("matchUI", matchUI);
  v.Field("cancelConnectButton", cancelConnectButton);
  v.Field("battleButton", battleButton);
  v.Field("battleStageManager", battleStageManager);
  v.Field("gameLevel", gameLevel);
  v.Field("stageImage", stageImage);
  v.Field("stageNameText", stageNameText);
  v.Field("starCountText", starCountText);
  v.Field("star", star);
  v.Field("starRoot", starRoot);
  v.Field("stars", stars);
  v.Field("waitMatchTime", waitMatchTime);
}

float UI_BattleUI::Now() {
  engine::World* w = world();
  return w ? w->clock().time() : 0.0f;
}

void UI_BattleUI::OnCreate() {
  Vok_ComponentSingletonObject::OnCreate();
  if (GUI_Button* b = cancelConnectButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { cancelConnectButton_OnClick(sender); });
  if (GUI_Button* b = battleButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { BattleButton_OnClick(sender); });
  // The original star serves as the first marker, so ShowStage makes copies only from the second
  // one on.
  if (stars.empty() && star) stars.emplace_back(star.get());
  PlayerDataManager* profile = PlayerDataManager::inter();
  ShowStage(profile ? profile->winCount() : 0);
  CatchUpWinCount();
  Send::RegisterMsg(SendType::LangChange, {this, &UI_BattleUI::OnLangChange});
}

void UI_BattleUI::OnDestroy() { Send::UnregisterMsg(SendType::LangChange, {this, &UI_BattleUI::OnLangChange}); }

void UI_BattleUI::CatchUpWinCount() {
  PlayerDataManager* profile = PlayerDataManager::inter();
  // Writes only when the counts differ, so repeated calls leave the profile alone.
  if (profile && profile->preWinCount() != profile->winCount()) profile->SetPreWinCount(profile->winCount());
}

void UI_BattleUI::ShowStage(int winCount) {
  BattleStageManager* ladder = battleStageManager.get();
  int inside = 0;
  const BattleStage::Stage* stage = ladder ? ladder->GetStage(winCount, inside) : nullptr;
  // Stored even when null, because ShowStageName relies on it later, on a language change, and
  // does nothing without a stage.
  shownStage_ = stage;
  if (!stage) {
    engine::log::Warning("UI_BattleUI: no battle stages");
    return;
  }
  // With 2 wins inside a stage of 4 stars, lit is 3: markers 0 to 2 lose the gray shader and
  // marker 3 gets it. A stage with a star count below 1 shows "X3" instead.
  const int lit = inside + 1;  // the wins made inside the stage and the battle to come
  if (engine::Image* badge = stageImage.get()) badge->SetSprite(stage->icon());
  ShowStageName();
  engine::Text* countText = starCountText.get();
  if (stage->starCount() < 1) {
    if (countText) {
      countText->gameObject()->SetActive(true);
      countText->SetText(fmt::format("X{}", lit));
    }
    return;
  }
  if (countText) countText->gameObject()->SetActive(false);
  engine::World* w = world();
  for (int i = 0; i < stage->starCount(); ++i) {
    const auto index = static_cast<std::size_t>(i);
    // Markers from an earlier call are reused, and a copy is made only when the list is too short.
    // Without a world or an original star the loop ends with the markers there are.
    if (index >= stars.size()) {
      GUI_Materials* original = star.get();
      if (!w || !original) break;
      engine::SceneObject* copy = w->Instantiate(original->object(), starRoot.get());
      stars.emplace_back(copy->GetComponent<GUI_Materials>());
    }
    GUI_Materials* marker = stars[index].get();
    if (!marker) continue;
    if (i < lit) marker->CancelGrayShader();
    else marker->SetGrayShader();
  }
}

// Builds the group's name in the current language plus a Roman numeral for the place in the group.
// Index 1 in a group of three gives the name followed by "II"; a group of one stage, or an index
// past 9, gives the name alone.
std::string UI_BattleUI::StageName(const BattleStage& group, int indexInGroup) {
  static constexpr std::array<std::string_view, 10> kNumerals = {"I",   "II",  "III",  "IV", "V",
                                                                 "VI",  "VII", "VIII", "IX", "X"};
  const auto name = group.m_name.GetLanguage(RefLanguage::CurLang());
  std::string text = name ? name->languageText : std::string();
  if (group.stageCount() > 1 && indexInGroup >= 0 && indexInGroup < static_cast<int>(kNumerals.size())) {
    if (!text.empty()) text += ' ';
    text += kNumerals[static_cast<std::size_t>(indexInGroup)];
  }
  return text;
}

void UI_BattleUI::ShowStageName() {
  engine::Text* label = stageNameText.get();
  BattleStageManager* ladder = battleStageManager.get();
  if (!label || !ladder || !shownStage_) return;
  int index = 0;
  const BattleStage* group = ladder->GroupOf(shownStage_, index);
  label->SetText(group ? StageName(*group, index) : std::string());
}

void UI_BattleUI::OnLangChange(const SendObjects&) { ShowStageName(); }

void UI_BattleUI::BattleButton_OnClick(engine::SceneObject*) {
  engine::World* w = world();
  if (w && w->application().internetReachability() == engine::InternetReachability::NotReachable) {
    engine::log::Info("{0}", kNoNetwork);
    return;
  }
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialLevel(false);
  // The level and equipment are handed over before the sequence starts, so they are in place when
  // it reaches LoadScene.
  GameController::gameLevelPrefab = gameLevel;
  CapBattleLoadout();
  SetStatus(BattleStatus::Login);
}

void UI_BattleUI::cancelConnectButton_OnClick(engine::SceneObject*) {
  // Update does nothing in Wait, so this stops the sequence until the battle button is pressed
  // again.
  SetStatus(BattleStatus::Wait);
  // Left open, the panel would hold the page with nothing left to press.
  ShowMatchPanel(false);
}

void UI_BattleUI::Hide() {
  Vok_ComponentSingletonObject::Hide();
  ShowMatchPanel(false);
}

void UI_BattleUI::ShowMatchPanel(bool shown) {
  if (UI_Battle_MatchPlayerUI* panel = matchUI.get()) panel->gameObject()->SetActive(shown);
}

// Does a state's one-time work on entry. The time is noted first, so the waits in Update count
// from here, and status is stored last. States without entry work take the default branch.
void UI_BattleUI::SetStatus(BattleStatus s) {
  statusChangeTiemNote = Now();
  UI_Battle_MatchPlayerUI* panel = matchUI.get();
  switch (s) {
    case BattleStatus::MatchPlayer: {
      ShowMatchPanel(true);
      if (panel) panel->Matching();
      engine::World* w = world();
      // The search length is drawn anew for each match; without a world it is the minimum.
      waitMatchTime = w ? w->random().Range(kMinMatchSeconds, kMaxMatchSeconds) : kMinMatchSeconds;
      // Assigned before the panel call below, which dereferences it.
      GameController::mPlayer = NewParticipant();
      if (panel) panel->SetMPlayerData(*GameController::mPlayer);
      break;
    }
    case BattleStatus::Matched:
      GameController::oPlayer = NewParticipant();
      if (panel) {
        panel->SetOPlayerData(*GameController::oPlayer);
        panel->Matched();
      }
      break;
    case BattleStatus::LoadScene: {
      const GameLevel* level = gameLevel.get();
      std::string scene = level ? level->loadSceneName() : std::string();
      // A missing level and a level without a scene name both end up at the default scene.
      if (scene.empty()) scene = std::string(kDefaultGameScene);
      if (engine::World* w = world()) w->LoadScene(std::move(scene));
      break;
    }
    default: break;
  }
  status = s;
}

// Makes at most one transition per call, so each state lasts until at least the next update. The
// elapsed time is taken before the switch and belongs to the state being left.
void UI_BattleUI::Update() {
  const float t = Now() - statusChangeTiemNote;
  switch (status) {
    case BattleStatus::Login:
      SetStatus(BattleStatus::Connected);
      ShowMatchPanel(true);
      break;
    case BattleStatus::Connected: SetStatus(BattleStatus::MatchPlayer); break;
    case BattleStatus::MatchPlayer:
      matchTime = t;
      if (t >= waitMatchTime) SetStatus(BattleStatus::Matched);
      // Also runs in the update that found the opponent, so the label ends on the full search
      // time. The cast drops the fraction: 3.9 shows as 3 seconds.
      if (UI_Battle_MatchPlayerUI* panel = matchUI.get()) panel->SetMatchTime(static_cast<int>(matchTime));
      break;
    case BattleStatus::Matched:
      if (t >= kShowOpponentSeconds) SetStatus(BattleStatus::InitData);
      break;
    case BattleStatus::InitData: SetStatus(BattleStatus::LoadScene); break;
    case BattleStatus::Wait:
    // The load was requested once, on entering the state; doing it here would repeat it every
    // frame.
    case BattleStatus::LoadScene: break;
  }
}

}  // namespace game
