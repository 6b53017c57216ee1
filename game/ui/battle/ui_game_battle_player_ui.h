// UI_Game_BattlePlayerUI: one participant's panel — portrait, name, score and one trophy per
// round. Used twice by the in-game battle display and twice by the battle result.
//
// Pure display: the owner writes the labels; SetRoundWin tints the round's trophy yellow
// (trophies are authored grey and stay lit for the rest of the scene). Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class UI_Game_BattlePlayerUI : public engine::Component {
  LONGSHOT_COMPONENT(UI_Game_BattlePlayerUI)

 public:
  static constexpr engine::Color kTrophyWon{1.0f, 0.92f, 0.016f, 1.0f};

  void Fields(engine::FieldVisitor& v) override;

  // Ignored for a round without a trophy.
  void SetRoundWin(int round);
  void SetName(std::string name);
  // Writes the label only when the value changed (called every frame by the display).
  void SetScore(int score);

  engine::Ref<engine::Image> playerIcon;
  std::vector<engine::Ref<engine::Image>> trophys;
  engine::Ref<engine::Text> playerNameText;
  engine::Ref<engine::Text> scoreText;

 private:
  int shownScore_ = -1;
};

}  // namespace game
