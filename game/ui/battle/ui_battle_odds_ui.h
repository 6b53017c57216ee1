// UI_BattleOddsUI: the battle page's strength card — the opponent's chance of each ring band per
// shot as a row of bars with whole percentages (battle_odds, from the same weights as its aim),
// and the player's own lifetime share of shots in the two inner rings (ShootingRecord).
//
// On the battle page's root object beside UI_BattleUI, whose gameLevel is the battle level the
// chances are computed for. Start fills the card; the player's line is written again on a
// language change (the bars and figures do not depend on the language). Bars are bottom-anchored
// images; the likeliest band's is barHeight tall, the others in proportion (at least 4, so an
// empty band still shows). Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/send.h"
#include "game/progress/shooting_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class UI_BattleOddsUI : public engine::Component {
  LONGSHOT_COMPONENT(UI_BattleOddsUI)

 public:
  static constexpr std::string_view kRateFormat = "Your 9s and 10s: {0}% of {1} shots";
  static constexpr std::string_view kNoRate = "Your 9s and 10s: no shots yet";

  void Fields(engine::FieldVisitor& v) override;

  // The player's line for a record, in the current language.
  static std::string RateLine(const ShootingRecord& record);
  // Fills the bars, figures and the player's line (done at Start).
  void Refresh();

  std::vector<engine::Ref<engine::Image>> bars;   // one per band, left to right
  std::vector<engine::Ref<engine::Text>> percents;
  engine::Ref<engine::Text> rateText;
  float barHeight = 120;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowRate();
  void OnLangChange(const SendObjects& objs);
};

}  // namespace game
