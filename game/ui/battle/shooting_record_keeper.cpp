/*
 * Carries one judged shot from the fire event to the score event through pending_, which is empty
 * when there is nothing to book.
 */
#include "game/ui/battle/shooting_record_keeper.h"

#include "game/core/game_controller.h"
#include "game/core/inner_ring_shot.h"
#include "game/core/shooting_player_controller.h"
#include "game/progress/shooting_record.h"

namespace game {

bool ShootingRecordKeeper::LandedInInnerRings(const FireData& data) { return StrikesInnerRings(data); }

void ShootingRecordKeeper::Start() {
  if (ShootingPlayerController* shooter = ShootingPlayerController::instance())
    shooter->onFire.Connect(this, &ShootingRecordKeeper::OnFire);
  if (GameController* game = GameController::instance()) game->onGetScore.Connect(this, &ShootingRecordKeeper::OnScore);
}

void ShootingRecordKeeper::OnFire(const FireDataPtr& data) {
  const ShootingPlayerController* shooter = ShootingPlayerController::instance();
  // An opponent's shot clears pending_, so its score books nothing. Without a shooter instance the
  // shot counts as the player's.
  if (!data || (shooter && shooter->isAIControl())) {
    pending_.reset();
    return;
  }
  pending_ = LandedInInnerRings(*data);
}

void ShootingRecordKeeper::OnScore(std::int32_t) {
  if (!pending_) return;
  ShootingRecord::Book(*pending_);
  // Cleared after booking, so a further score event cannot book the same shot twice.
  pending_.reset();
}

}  // namespace game
