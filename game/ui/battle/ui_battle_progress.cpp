/*
 * Delegates to a static function, so no battle page is needed.
 */
#include "game/ui/battle/ui_battle_progress.h"

#include "game/ui/battle/ui_battle_ui.h"

namespace game {

void UI_BattleProgress::OnCreate() { UI_BattleUI::CatchUpWinCount(); }

}  // namespace game
