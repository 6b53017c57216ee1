/*
 * Funnels the three switch queries through one helper, so they share its default and read any
 * non-zero value as on.
 */
#include "game/marksman/feature_switches.h"

#include "game/foundation/local_save.h"

namespace game::marksman {
namespace {
bool SwitchOn(std::string_view key) { return LocalSave::GetInt(key, 1) != 0; }
}  // namespace

bool ShotReviewOn() { return SwitchOn(kShotReviewKey); }
bool WhyMissedOn() { return SwitchOn(kWhyMissedKey); }
bool HoldBreathOn() { return SwitchOn(kHoldBreathKey); }

}  // namespace game::marksman
