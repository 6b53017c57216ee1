// UI_BattleProgress: the battle page's bookkeeping of the profile's battle wins, done when the
// menu scene starts whether or not the page is ever built (the page is built when its tab is
// first shown): the profile's preWinCount catches up with its winCount
// (UI_BattleUI::CatchUpWinCount). Main thread only.
#pragma once

#include "engine/scene/component.h"

namespace game {

class UI_BattleProgress : public engine::Component {
  LONGSHOT_COMPONENT(UI_BattleProgress)

 protected:
  void OnCreate() override;
};

}  // namespace game
