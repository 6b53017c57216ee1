/*
 * Adds the battle screens' component types to the engine's component registry, one call per type.
 */
#include "game/ui/battle/register.h"

#include "engine/scene/scene_loader.h"
#include "game/ui/battle/shooting_record_keeper.h"
#include "game/ui/battle/ui_battle_match_player_ui.h"
#include "game/ui/battle/ui_battle_odds_ui.h"
#include "game/ui/battle/ui_battle_progress.h"
#include "game/ui/battle/ui_battle_ui.h"
#include "game/ui/battle/ui_game_battle_complete_ui.h"
#include "game/ui/battle/ui_game_battle_player_ui.h"
#include "game/ui/battle/ui_game_battle_ui.h"

namespace game {

// The type is the only input of a Register call, so a new battle component is not picked up by
// itself: it needs its own line here, and its header among the includes above.
void RegisterBattleComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<UI_BattleUI>();
  ComponentRegistry::Register<UI_Battle_MatchPlayerUI>();
  ComponentRegistry::Register<UI_Game_BattleUI>();
  ComponentRegistry::Register<UI_Game_BattlePlayerUI>();
  ComponentRegistry::Register<UI_Game_BattleCompleteUI>();
  ComponentRegistry::Register<UI_BattleOddsUI>();
  ComponentRegistry::Register<UI_BattleProgress>();
  ComponentRegistry::Register<ShootingRecordKeeper>();
}

}  // namespace game
