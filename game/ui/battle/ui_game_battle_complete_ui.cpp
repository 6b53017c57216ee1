/*
 * Counts each side's round wins from the participants' own records and turns the totals into
 * trophies, a score line, a title and a highlight on the winner's panel. All the work happens in
 * one call to Show, which keeps no state between calls. Panels, labels and highlight objects may
 * each be unset; the totals and the title don't depend on them.
 */
#include "game/ui/battle/ui_game_battle_complete_ui.h"

#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_player.h"
#include "game/foundation/ref_language.h"

#include <fmt/format.h>

#include <string>

namespace game {
namespace {

// The screen has just been shown: its rects have not been laid out since it was hidden, so
// both ends are brought up to date before a world position is read or written.
void Settle(engine::SceneObject& object) {
  if (auto* rect = object.GetComponent<engine::RectTransform>()) rect->SyncWithAncestors();
}

// The copy is in world space, so the highlight and the panel may hang under different parents. The
// highlight is activated first, and both rects are settled before the panel's position is read and
// written to the highlight.
void MoveOnto(const engine::Ref<engine::SceneObject>& highlight, UI_Game_BattlePlayerUI& panel) {
  engine::SceneObject* object = highlight.get();
  if (!object) return;
  object->SetActive(true);
  Settle(panel.object());
  Settle(*object);
  object->transform().SetPosition(panel.transform().position());
}

void SetShown(const engine::Ref<engine::SceneObject>& target, bool shown) {
  if (engine::SceneObject* object = target.get()) object->SetActive(shown);
}

}  // namespace

void UI_Game_BattleCompleteUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("mPlayerUI", mPlayerUI);
  v.Field("oPlayerUI", oPlayerUI);
  v.Field("titleText", titleText);
  v.Field("scoreText", scoreText);
  v.Field("flash", flash);
  v.Field("winUI", winUI);
}

void UI_Game_BattleCompleteUI::Show() {
  const auto& human = GameController::mPlayer;
  const auto& opponent = GameController::oPlayer;
  UI_Game_BattlePlayerUI* humanPanel = mPlayerUI.get();
  UI_Game_BattlePlayerUI* opponentPanel = oPlayerUI.get();
  int humanWins = 0, opponentWins = 0;
  for (int round = 0; round < ShootingPlayer::kRoundCount; ++round) {
    if (humanPanel) humanPanel->SetName(human ? human->playerName : std::string());
    if (opponentPanel) opponentPanel->SetName(opponent ? opponent->playerName : std::string());
    // Wins are counted even when the panel is missing, so the score line stays right. With rounds
    // 0 and 2 to the human and round 1 to the opponent, the label reads "2:1".
    if (human && human->GetRoundWin(round)) {
      if (humanPanel) humanPanel->SetRoundWin(round);
      ++humanWins;
    }
    if (opponent && opponent->GetRoundWin(round)) {
      if (opponentPanel) opponentPanel->SetRoundWin(round);
      ++opponentWins;
    }
  }
  if (engine::Text* label = scoreText.get())
    label->SetText(fmt::format("{}:{}", humanWins, opponentWins));

  const char* title = nullptr;
  // Equal totals, 0:0 included, take the draw branch, so the comparisons further down only tell a
  // win from a loss.
  if (humanWins == opponentWins) {
    SetShown(flash, false);
    SetShown(winUI, false);
    title = "LEVEL THE SCORE";
  } else {
    UI_Game_BattlePlayerUI* winner = humanWins > opponentWins ? humanPanel : opponentPanel;
    // Without a winner's panel the highlights stay as they were, but the title is still written.
    if (winner) {
      MoveOnto(flash, *winner);
      MoveOnto(winUI, *winner);
    }
    title = humanWins > opponentWins ? "YOU WIN!" : "YOU LOSE!";
  }
  if (engine::Text* label = titleText.get()) label->SetText(RefLanguage::GetValue(title));
}

}  // namespace game
