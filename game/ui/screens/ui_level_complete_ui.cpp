/*
 * Runs the screen shown after a won game. Show moves the saved level on, writes the score, then
 * hands over to the level or the battle result, which switch the same parts of the screen. The
 * buttons leave through LoadScene, after closing the patch advert that the result requested. The
 * level in play is looked up afresh through CurrentLevel. The advert objects are optional: where
 * one is null, its calls are skipped and the scene change still goes ahead.
 */
#include "game/ui/screens/ui_level_complete_ui.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/bridge/ad_manager.h"
#include "game/bridge/ads_mgr.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_player_controller.h"
#include "game/foundation/local_save.h"
#include "game/progress/game_level.h"
#include "game/ui/battle/ui_game_battle_complete_ui.h"

#include <fmt/format.h>

namespace game {
namespace {

void SetShown(const engine::Ref<engine::SceneObject>& target, bool shown) {
  if (engine::SceneObject* o = target.get()) o->SetActive(shown);
}

void SetButtonShown(const engine::Ref<GUI_Button>& button, bool shown) {
  if (GUI_Button* b = button.get()) b->gameObject()->SetActive(shown);
}

// Null without a controller or when neither reference holds a level; the level in the game's data
// wins over the controller's own.
GameLevel* CurrentLevel() {
  GameController* controller = GameController::instance();
  if (!controller) return nullptr;
  if (GameLevel* level = controller->gamingData().gameLevel.get()) return level;
  return controller->gameLevel.get();
}

void LoadScene(std::string name) {
  if (engine::World* world = engine::World::Current()) world->LoadScene(std::move(name));
}

// The patch advert of the end and pause screens, when the bridge is there.
void ClosePatchAd() {
  if (AdsMgr* bridge = AdsMgr::ins.get()) bridge->ClosePatchAd(bridge->m_PatchAdParam1);
}

// Requests the patch advert with the same parameter that ClosePatchAd later passes, so the two
// must stay in step.
void RequestEndScreenAdverts() {
  AdsMgr* bridge = AdsMgr::ins.get();
  if (!bridge) return;
  bridge->RequestNativeInterstitialAd();
  bridge->RequestWaterFallPatchAd(bridge->m_PatchAdParam1);
}

}  // namespace

void UI_LevelCompleteUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("scoreText", scoreText);
  v.Field("starLevelImage", starLevelImage);
  v.Field("mainButton", mainButton);
  v.Field("restartButton", restartButton);
  v.Field("nextButton", nextButton);
  v.Field("gameLevelUI", gameLevelUI);
  v.Field("battleUI", battleUI);
  v.Field("scoreBounsUI", scoreBounsUI);
  v.Field("starLevelIcon", starLevelIcon);
  v.Field("completeAudio", completeAudio);
}

// A level without a scene name of its own is played in kDefaultGameScene.
std::string UI_LevelCompleteUI::SceneOf(const GameLevel& level) {
  std::string scene = level.loadSceneName();
  return scene.empty() ? std::string(kDefaultGameScene) : scene;
}

// Keeps the member and the saved value equal; change the level through here, not through
// m_LevelID.
void UI_LevelCompleteUI::SetLevelID(std::int32_t value) {
  m_LevelID = value;
  LocalSave::SetInt(LEVEL_ID, value);
}

void UI_LevelCompleteUI::Start() {
  Hide();
  if (GUI_Button* b = mainButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { mainButton_OnClick(sender); });
  if (GUI_Button* b = restartButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { restartButton_OnClick(sender); });
  if (GUI_Button* b = nextButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { nextButton_OnClick(sender); });
  // With nothing saved this yields 1 and writes it back.
  SetLevelID(LocalSave::GetInt(LEVEL_ID, 1));
}

void UI_LevelCompleteUI::Show() {
  gameObject()->SetActive(true);
  GameController* controller = GameController::instance();
  GameLevel* level = CurrentLevel();
  if (!controller || !level) {
    engine::log::Warning("UI_LevelCompleteUI: shown without a game");
    return;
  }
  // Finishing level 5 with 3 saved stores 6; replaying level 2 with 6 saved gives 3, which is
  // lower, so progress does not fall back. This runs ahead of the mode switch, so a battle counts
  // as well.
  const std::int32_t reached = level->levelID() + 1;
  if (reached >= LevelID()) SetLevelID(reached);

  const GamingData& data = controller->gamingData();
  if (engine::Text* label = scoreText.get())
    label->SetText(fmt::format("{}/{}", data.gameScore, level->GetStarScore(3)));
  switch (level->gameMode()) {
    case ShootingGameMode::Bullet:
    case ShootingGameMode::TimeGame: ShowLevelResult(*level); break;
    case ShootingGameMode::Battle: ShowBattleResult(); break;
  }
  Vok_AudioManager::Play(completeAudio);
}

// Uses the controller without a null check, so call it from Show, which has made that check.
void UI_LevelCompleteUI::ShowLevelResult(GameLevel& level) {
  const GamingData& data = GameController::instance()->gamingData();
  SetShown(gameLevelUI, true);
  SetShown(battleUI, false);
  if (engine::Image* image = starLevelImage.get()) image->gameObject()->SetActive(true);
  SetButtonShown(restartButton, true);
  // After the very last level there is nowhere to go on to.
  SetButtonShown(nextButton, level.GetNextLevel() != nullptr);
  const ShootingPlayerController* shooter = ShootingPlayerController::instance();
  SetShown(scoreBounsUI, shooter && shooter->useScoreBouns() && data.bounsGold > 0);
  engine::log::Info("结算");
  RequestEndScreenAdverts();
  engine::log::Info("Star:{0}", data.starLevel);
  // Star levels count from 1 and the icons from 0: level 3 takes icon 2. A level of 0 or past the
  // list keeps the present picture.
  engine::Image* image = starLevelImage.get();
  if (image && data.starLevel >= 1 && data.starLevel <= static_cast<std::int32_t>(starLevelIcon.size()))
    image->SetSprite(starLevelIcon[static_cast<std::size_t>(data.starLevel - 1)]);
}

// Sets the same parts as ShowLevelResult, so neither result leaves remnants of the other on
// screen.
void UI_LevelCompleteUI::ShowBattleResult() {
  SetShown(gameLevelUI, false);
  SetShown(battleUI, true);
  SetShown(scoreBounsUI, false);
  engine::log::Info("结算");
  RequestEndScreenAdverts();
  SetButtonShown(restartButton, false);
  SetButtonShown(nextButton, false);
  // A battle earns no stars: the round result takes their place.
  if (engine::Image* image = starLevelImage.get()) image->gameObject()->SetActive(false);
  engine::SceneObject* result = battleUI.get();
  if (auto* battle = result ? result->GetComponentInChildren<UI_Game_BattleCompleteUI>(true) : nullptr) battle->Show();
}

// Besides the interstitial and the patch advert, this way out also calls TimeAD(false) and closes
// the banner, which the other two buttons do not.
void UI_LevelCompleteUI::mainButton_OnClick(engine::SceneObject*) {
  AdManager* ads = AdManager::Instance();
  if (ads) {
    ads->TimeAD(false);
    ads->CloseBanner();
  }
  ClosePatchAd();
  if (ads) ads->ShowInterstitialLevel(false);
  LoadScene(std::string(kMenuScene));
}

void UI_LevelCompleteUI::restartButton_OnClick(engine::SceneObject*) {
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialLevel(false);
  ClosePatchAd();
  GameLevel* level = CurrentLevel();
  LoadScene(level ? SceneOf(*level) : std::string(kDefaultGameScene));
}

void UI_LevelCompleteUI::nextButton_OnClick(engine::SceneObject*) {
  GameLevel* level = CurrentLevel();
  GameLevel* next = level ? level->GetNextLevel() : nullptr;
  if (!next) {
    engine::log::Warning("UI_LevelCompleteUI: no level after this one");
    return;
  }
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialLevel(false);
  ClosePatchAd();
  // The member is static, so the choice outlives this scene; set it before the load is asked for.
  GameController::gameLevelPrefab = next;
  LoadScene(SceneOf(*next));
}

}  // namespace game
