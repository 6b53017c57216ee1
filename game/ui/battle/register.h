// Registers the battle screens' component types (the menu's battle page and matching panel, the
// game scene's battle display and result). Idempotent; call once at start-up before loading
// scenes.
#pragma once

namespace game {

void RegisterBattleComponents();

}  // namespace game
