// The three aiming aids of the game scene — the shot review, the "why you missed" line and
// holding the breath — each on unless its stored switch says 0.
//
// The switches are game-side keys of the key-value store (an int, 1 on, 0 off; absent = on),
// read when asked, so a change takes effect at the next read. Main thread only.
#pragma once

#include <string_view>

namespace game::marksman {

inline constexpr std::string_view kShotReviewKey = "SettingShotReview";
inline constexpr std::string_view kWhyMissedKey = "SettingWhyMissed";
inline constexpr std::string_view kHoldBreathKey = "SettingHoldBreath";

bool ShotReviewOn();
bool WhyMissedOn();
bool HoldBreathOn();

}  // namespace game::marksman
