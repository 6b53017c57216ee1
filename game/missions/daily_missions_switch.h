// The switch of the daily missions panel: the int under "SettingDailyMissions" in the key-value
// store, 1 on, 0 off, absent on. Read each time the level list is built; a settings row only has
// to write the key.
#pragma once

namespace game {

inline constexpr const char* kDailyMissionsKey = "SettingDailyMissions";

bool DailyMissionsOn();

}  // namespace game
