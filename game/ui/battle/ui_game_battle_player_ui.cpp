/*
 * Writes one participant's name, score and trophy colours into widgets that may each be unset.
 */
#include "game/ui/battle/ui_game_battle_player_ui.h"

#include <string>

namespace game {

void UI_Game_BattlePlayerUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("playerIcon", playerIcon);
  v.Field("trophys", trophys);
  v.Field("playerNameText", playerNameText);
  v.Field("scoreText", scoreText);
}

void UI_Game_BattlePlayerUI::SetRoundWin(int round) {
  // The range check comes before the cast, since a negative round would turn into a huge index.
  if (round < 0 || round >= static_cast<int>(trophys.size())) return;
  if (engine::Image* trophy = trophys[static_cast<std::size_t>(round)].get()) trophy->SetColor(kTrophyWon);
}

void UI_Game_BattlePlayerUI::SetName(std::string name) {
  if (engine::Text* label = playerNameText.get()) label->SetText(std::move(name));
}

void UI_Game_BattlePlayerUI::SetScore(int score) {
  engine::Text* label = scoreText.get();
  // shownScore_ starts at -1, so a first score of 0 is still written. It is updated only when a
  // label exists.
  if (!label || score == shownScore_) return;
  shownScore_ = score;
  label->SetText(std::to_string(score));
}

}  // namespace game
