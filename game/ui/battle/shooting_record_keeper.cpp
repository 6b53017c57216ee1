#include "game/ui/battle/shooting_record_keeper.h"

#include "game/core/game_controller.h"
#include "game/core/shooting_player_controller.h"
#include "game/progress/shooting_record.h"
#include "game/targets/shooting_target.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace game {

bool ShootingRecordKeeper::LandedInInnerRings(const FireData& data) {
  for (std::size_t i = 0; i < data.targets.size() && i < data.targetPositions.size(); ++i) {
    const ShootingTarget* target = data.targets[i].get();
    if (!target || target->targetType != ShootingTargetType::Ring || target->ringCount() == 0) continue;
    const float width = target->targetRadius / static_cast<float>(target->ringCount());
    if (width <= 0) continue;
    const float d = glm::distance(data.targetPositions[i], target->transform().position());
    if (std::floor(d / width) < kInnerRingCount) return true;
  }
  return false;
}

void ShootingRecordKeeper::Start() {
  if (ShootingPlayerController* shooter = ShootingPlayerController::instance())
    shooter->onFire.Connect(this, &ShootingRecordKeeper::OnFire);
  if (GameController* game = GameController::instance()) game->onGetScore.Connect(this, &ShootingRecordKeeper::OnScore);
}

void ShootingRecordKeeper::OnFire(const FireDataPtr& data) {
  const ShootingPlayerController* shooter = ShootingPlayerController::instance();
  if (!data || (shooter && shooter->isAIControl())) {
    pending_.reset();
    return;
  }
  pending_ = LandedInInnerRings(*data);
}

void ShootingRecordKeeper::OnScore(std::int32_t) {
  if (!pending_) return;
  ShootingRecord::Book(*pending_);
  pending_.reset();
}

}  // namespace game
