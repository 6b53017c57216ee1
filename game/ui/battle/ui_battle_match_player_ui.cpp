/*
 * Writes the matching panel's labels and switches its searching indicator, as its caller moves
 * through the search. Each widget reference is checked before use, so a panel lacking one still
 * works.
 */
#include "game/ui/battle/ui_battle_match_player_ui.h"

#include "game/core/shooting_player.h"
#include "game/foundation/ref_language.h"
#include "game/foundation/vok_tools.h"

namespace game {

void UI_Battle_MatchPlayerUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("mPlayerIcon", mPlayerIcon);
  v.Field("oPlayerIcon", oPlayerIcon);
  v.Field("mPlayerName", mPlayerName);
  v.Field("oPlayerName", oPlayerName);
  v.Field("matchTimeText", matchTimeText);
  v.Field("matchingUI", matchingUI);
}

// Has to run before Matching: a later Start would switch the indicator off in the middle of a
// search.
void UI_Battle_MatchPlayerUI::Start() {
  if (engine::SceneObject* indicator = matchingUI.get()) indicator->SetActive(false);
}

void UI_Battle_MatchPlayerUI::Matching() {
  if (engine::SceneObject* indicator = matchingUI.get()) indicator->SetActive(true);
  if (engine::Text* name = oPlayerName.get()) name->SetText(std::string());
  SetMatchTime(0);
}

void UI_Battle_MatchPlayerUI::Matched() {
  if (engine::SceneObject* indicator = matchingUI.get()) indicator->SetActive(false);
}

// The player argument is ignored, so the random name given to the human does not appear here.
void UI_Battle_MatchPlayerUI::SetMPlayerData(const ShootingPlayer&) {
  if (engine::Text* name = mPlayerName.get()) name->SetText(RefLanguage::GetValue("Me"));
}

void UI_Battle_MatchPlayerUI::SetOPlayerData(const ShootingPlayer& player) {
  if (engine::Text* name = oPlayerName.get()) name->SetText(player.playerName);
}

void UI_Battle_MatchPlayerUI::SetMatchTime(int seconds) {
  // matchTime starts at -1, so the first call with 0 still writes the label.
  if (seconds == matchTime) return;
  matchTime = seconds;
  if (engine::Text* label = matchTimeText.get()) label->SetText(Vok_Tools::TimeString(seconds, 2));
}

}  // namespace game
