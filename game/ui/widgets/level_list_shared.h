// State the level list shares with the widgets, kept across scene loads.
//
// unlockGroupID: the group index of the last unlocked level the level list found while building
// its pages; the group scroller centres that group's page when it starts. The level list screen
// derives from this holder, so that UI_GameLevelListUI::unlockGroupID names this same static.
#pragma once

#include <cstdint>

namespace game {

class UI_GameLevelListUIShared {
 public:
  static inline std::int32_t unlockGroupID = 0;
};

}  // namespace game
