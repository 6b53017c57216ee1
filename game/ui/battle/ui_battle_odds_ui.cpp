/*
 * Fills the strength card from two sources: the battle page on the same object supplies the level
 * for the bars and percentages, and the saved shooting record supplies the player's line. Refresh
 * writes everything, while a language change goes through ShowRate alone.
 */
#include "game/ui/battle/ui_battle_odds_ui.h"

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/ref_language.h"
#include "game/progress/game_level.h"
#include "game/ui/battle/battle_odds.h"
#include "game/ui/battle/ui_battle_ui.h"

#include <algorithm>
#include <cmath>

namespace game {

void UI_BattleOddsUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("bars", bars);
  v.Field("percents", percents);
  v.Field("rateText", rateText);
  v.Field("barHeight", barHeight);
}

void UI_BattleOddsUI::Start() {
  Refresh();
  Send::RegisterMsg(SendType::LangChange, {this, &UI_BattleOddsUI::OnLangChange});
}

// Matches the registration in Start, so no message reaches a destroyed component.
void UI_BattleOddsUI::OnDestroy() { Send::UnregisterMsg(SendType::LangChange, {this, &UI_BattleOddsUI::OnLangChange}); }

std::string UI_BattleOddsUI::RateLine(const ShootingRecord& record) {
  const auto rate = record.InnerRate();
  if (!rate) return RefLanguage::GetValue(kNoRate);
  // A rate of 0.625 over 8 shots is 62.5, which lround takes away from zero to 63: "63% of 8
  // shots".
  return RefLanguage::GetValueParam(kRateFormat, static_cast<int>(std::lround(*rate * 100.0f)), record.shots);
}

void UI_BattleOddsUI::Refresh() {
  const UI_BattleUI* page = gameObject()->GetComponent<UI_BattleUI>();
  const GameLevel* level = page ? page->gameLevel.get() : nullptr;
  if (!level) engine::log::Warning("UI_BattleOddsUI: no battle level");
  // Without a page or level the list is empty, so the card shows 100% in the miss band and 0%
  // elsewhere.
  const auto chances = level ? battle_odds::OpponentChances(*level) : std::vector<fire_solution::RingChance>{};
  const battle_odds::BandChances bands = battle_odds::Bands(chances);
  const auto shown = battle_odds::WholePercents(bands);
  // The likeliest band fills the column, so the shape of the chances reads at a glance.
  const float likeliest = *std::max_element(bands.begin(), bands.end());
  // With barHeight 120 and a likeliest band of 0.4, a band of 0.1 is 30 tall. Either widget list
  // may be shorter than the bands; the surplus bands are skipped.
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (i < bars.size()) {
      if (auto* rect = bars[i] ? bars[i]->gameObject()->GetComponent<engine::RectTransform>() : nullptr) {
        // A sliver even at 0 % keeps the empty bands readable as bars.
        rect->SetSizeDelta({rect->sizeDelta().x, std::max(4.0f, likeliest > 0 ? barHeight * bands[i] / likeliest : 0.0f)});
      }
    }
    if (i < percents.size() && percents[i]) percents[i]->SetText(std::to_string(shown[i]) + "%");
  }
  ShowRate();
}

void UI_BattleOddsUI::ShowRate() {
  if (engine::Text* label = rateText.get()) label->SetText(RateLine(ShootingRecord::Load()));
}

void UI_BattleOddsUI::OnLangChange(const SendObjects&) { ShowRate(); }

}  // namespace game
