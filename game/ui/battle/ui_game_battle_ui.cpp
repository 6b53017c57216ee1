/*
 * Mirrors the running battle into the display, partly by event and partly by polling. Round wins
 * and turn changes arrive through the controller's signals, while shots, scores, panel order and
 * the turn marker are read again from the gaming data every frame. Participants come from the
 * controller's static mPlayer and oPlayer, and either may be missing.
 */
#include "game/ui/battle/ui_game_battle_ui.h"

#include "engine/scene/world.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_player.h"
#include "game/foundation/ref_language.h"
#include "game/progress/game_level.h"

#include <string>

namespace game {
namespace {

bool InBattle(const GameController& controller) {
  const GameLevel* level = controller.gamingData().gameLevel.get();
  return level && level->gameMode() == ShootingGameMode::Battle;
}

// Gives null for a missing player, so callers test one pointer for both a missing player and a
// missing record.
const ShootingPlayer::RoundData* Round(const std::shared_ptr<ShootingPlayer>& player, int round) {
  return player ? player->GetRoundData(round) : nullptr;
}

}  // namespace

void UI_Game_BattleUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("mPlayerUI", mPlayerUI);
  v.Field("aiPlayerUI", aiPlayerUI);
  v.Field("currentPlayerFlash", currentPlayerFlash);
  v.Field("setText", setText);
  v.Field("setTime", setTime);
  v.Field("roundText", roundText);
}

std::int32_t UI_Game_BattleUI::ShotsLeft(std::int32_t setFireCount) {
  // The shots of both players share one counter, so half of it is each player's use. The cast
  // drops the fraction: after 3 shots 1.5 becomes 1 and 4 are left; after 10 none are left. The
  // result is not clamped at 0.
  return kShotsPerPlayer - static_cast<std::int32_t>(static_cast<float>(setFireCount) * 0.5f);
}

void UI_Game_BattleUI::Start() {
  GameController* controller = GameController::instance();
  // Leaves before connecting, so outside a battle the handlers are not subscribed to the
  // controller.
  if (!controller || !InBattle(*controller)) {
    gameObject()->SetActive(false);
    return;
  }
  controller->onBattleRoundUpdate.Connect(this, &UI_Game_BattleUI::OnRoundUpdate);
  controller->onPlayerChange.Connect(this, &UI_Game_BattleUI::OnPlayerChanger);
  if (GameController::mPlayer)
    if (UI_Game_BattlePlayerUI* panel = mPlayerUI.get()) panel->SetName(RefLanguage::GetValue("Me"));
  if (GameController::oPlayer)
    if (UI_Game_BattlePlayerUI* panel = aiPlayerUI.get()) panel->SetName(GameController::oPlayer->playerName);
  // The first turn was given while the scene was built, before anyone listened.
  if (ShootingPlayer* first = controller->gamingData().currentPlayer.get()) OnPlayerChanger(first);
}

void UI_Game_BattleUI::Update() {
  GameController* controller = GameController::instance();
  if (!controller) return;
  const GamingData& data = controller->gamingData();
  ShowShotsLeft(ShotsLeft(data.setFireCount));
  // Both records are looked up anew each frame with the current roundCount, so the score labels
  // switch to the new round's records as soon as it changes.
  const ShootingPlayer::RoundData* mine = Round(GameController::mPlayer, data.roundCount);
  const ShootingPlayer::RoundData* theirs = Round(GameController::oPlayer, data.roundCount);
  if (UI_Game_BattlePlayerUI* panel = mPlayerUI.get(); panel && mine) panel->SetScore(mine->score);
  if (UI_Game_BattlePlayerUI* panel = aiPlayerUI.get(); panel && theirs) panel->SetScore(theirs->score);
  // A missing record counts as no score.
  PutLeaderFirst((mine ? mine->score : 0) < (theirs ? theirs->score : 0));
  // Runs after PutLeaderFirst, because reordering the panels moves the position the marker is
  // placed on. With no current player the flag is false and the marker goes to the opponent's
  // panel.
  MoveTurnMarker(data.currentPlayer && data.currentPlayer == GameController::mPlayer);
}

void UI_Game_BattleUI::ShowShotsLeft(std::int32_t left) {
  engine::Text* label = setText.get();
  // Without a label shownShots_ is left alone, so a label assigned later still gets the current
  // number.
  if (!label || left == shownShots_) return;
  shownShots_ = left;
  label->SetText(std::to_string(left));
}

void UI_Game_BattleUI::PutLeaderFirst(bool opponentLeads) {
  UI_Game_BattlePlayerUI* leader = opponentLeads ? aiPlayerUI.get() : mPlayerUI.get();
  // Stops here on frames where the leader is already first, so the forced layout below runs only
  // when the order changes. At 7 to 7 the strict comparison in Update keeps the human's panel
  // first.
  if (!leader || leader->gameObject()->siblingIndex() == 0) return;
  leader->transform().SetAsFirstSibling();
  // The marker below reads the panels' places in this frame, before the canvas lays them out.
  if (auto* list = leader->gameObject()->parent() ? leader->gameObject()->parent()->GetComponent<engine::RectTransform>() : nullptr)
    engine::LayoutRebuilder::ForceRebuild(*list);
}

void UI_Game_BattleUI::MoveTurnMarker(bool humansTurn) {
  engine::SceneObject* marker = currentPlayerFlash.get();
  UI_Game_BattlePlayerUI* panel = humansTurn ? mPlayerUI.get() : aiPlayerUI.get();
  if (!marker || !panel) return;
  const glm::vec3 target = panel->transform().position();
  // Compares first, so the transform is written only when the panel has moved or the turn has
  // passed.
  if (marker->transform().position() != target) marker->transform().SetPosition(target);
}

void UI_Game_BattleUI::OnRoundUpdate(std::int32_t round) {
  // At most one trophy is lit per event, the human's record being asked first. A round that
  // neither side has won lights nothing.
  if (GameController::mPlayer && GameController::mPlayer->GetRoundWin(round)) {
    if (UI_Game_BattlePlayerUI* panel = mPlayerUI.get()) panel->SetRoundWin(round);
  } else if (GameController::oPlayer && GameController::oPlayer->GetRoundWin(round)) {
    if (UI_Game_BattlePlayerUI* panel = aiPlayerUI.get()) panel->SetRoundWin(round);
  }
}

void UI_Game_BattleUI::OnPlayerChanger(ShootingPlayer* player) {
  Vok_TweenRuntime* announcement = roundText.get();
  // The text is taken from the tween's own object; without one the animation still plays, with no
  // new wording.
  engine::Text* label = announcement ? announcement->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (label) {
    if (player && player == GameController::mPlayer.get()) {
      label->SetText(RefLanguage::GetValue("Your Round"));
    } else {
      // A null player lands here too and is announced as the opponent's turn. With no opponent the
      // name is empty and only the localised suffix shows.
      const std::string name = GameController::oPlayer ? GameController::oPlayer->playerName : std::string();
      label->SetText(name + RefLanguage::GetValue("'s Round"));
    }
  }
  if (announcement) {
    announcement->Play();
    announcement->PlayAtTime(0);
  }
}

}  // namespace game
