/*
 * An absent key reads as 1, and any nonzero value counts as on.
 */
#include "game/missions/daily_missions_switch.h"

#include "game/foundation/local_save.h"

namespace game {

bool DailyMissionsOn() { return LocalSave::GetInt(kDailyMissionsKey, 1) != 0; }

}  // namespace game
