// ShootingRecordKeeper: books the player's own shots into the lifetime ShootingRecord.
//
// A component of the game screens (template UI/GameScreens). Start follows the shooter's fire
// event and the game controller's score event: a shot the player fires (never the opponent's) is
// judged when it is fired — in the two inner rings when a ring target it strikes is hit inside
// its two innermost rings — and booked, and saved, when the game books its score at the end of
// the flight. A shot still in flight when the scene goes is not booked. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "game/core/fire_data.h"

#include <cstdint>
#include <optional>

namespace game {

class ShootingRecordKeeper : public engine::Component {
  LONGSHOT_COMPONENT(ShootingRecordKeeper)

 public:
  // Whether a fire solution struck a ring target inside its two innermost rings (the same
  // shot the daily missions count: StrikesInnerRings).
  static bool LandedInInnerRings(const FireData& data);

 protected:
  void Start() override;

 private:
  void OnFire(const FireDataPtr& data);
  void OnScore(std::int32_t score);

  std::optional<bool> pending_;  // the shot in flight: inner or not
};

}  // namespace game
