// The shooter's fire solutions: the human's ray along the view, the opponent's drawn ring.
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/core/carried_rings.h"
#include "game/core/fire_ray.h"
#include "game/core/fire_solution.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_gun.h"
#include "game/core/shooting_player_controller.h"
#include "game/progress/game_level.h"
#include "game/targets/shooting_bullet.h"
#include "game/targets/shooting_target.h"
#include "game/targets/shooting_target_setting.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

// Falls back from the gun's muzzle to the camera, then to the world origin, so a solution has a
// start point even with no gun mounted.
glm::vec3 MuzzlePosition(const ShootingGun* gun, const engine::Camera* camera) {
  if (gun && gun->firePosition) return gun->firePosition->transform().position();
  return camera ? camera->position() : glm::vec3(0);
}

// Compares object identity, so a target hit more than once by the same ray is entered and scored
// once.
bool AlreadyStruck(const FireData& data, const ShootingTarget* target) {
  return std::any_of(data.targets.begin(), data.targets.end(),
                     [&](const engine::Ref<ShootingTarget>& t) { return t.get() == target; });
}

// Appends the first target in `targets` that carries `ring`; false if none does.
bool StrikeRing(FireData& data, const std::vector<ShootingTarget*>& targets, std::int32_t ring) {
  for (ShootingTarget* target : targets) {
    const glm::vec3 point = target->GetRingPosition(ring);
    engine::log::Info("AIFireRing:{0}", ring);
    // A zero vector from GetRingPosition is read as "this target lacks the ring". Nothing has been
    // written to data by then, so after a false result the caller can try another ring on the same
    // data.
    if (point == glm::vec3(0)) continue;
    data.targets.emplace_back(target);
    data.targetPositions.push_back(point);
    // Set, not added: this kind of shot strikes a single target, unlike the sum in GetFrieData.
    data.ring = ring;
    return true;
  }
  return false;
}

}  // namespace

// The ray starts at the camera, not the muzzle; firePosition is only recorded. Hits are taken in
// the order Cast gives them, and each newly struck target adds its ring to the total.
FireDataPtr ShootingPlayerController::GetFrieData() {
  auto data = std::make_shared<FireData>();
  const engine::Camera* camera = mainCamera();
  data->firePosition = MuzzlePosition(m_gunController.get(), camera);
  const GameController* game = GameController::instance();
  const glm::vec3 forward = camera ? camera->forward() : glm::vec3(0, 0, 1);
  const glm::vec3 origin = camera ? camera->position() : transform().position();
  const float resistance = bulletPrefab ? bulletPrefab->windResistance.value : 0.0f;
  static const std::optional<ShootingWind> kNoWind;
  const glm::vec3 aim = fire_solution::AimVector(forward, game ? game->gameWind() : kNoWind, resistance);
  bool struck = false;
  for (const FireRayCaster::Hit& hit : rayCaster_->Cast(*world(), origin, aim)) {
    ShootingTarget* target = hit.object ? hit.object->GetComponentInParent<ShootingTarget>() : nullptr;
    // Hits on objects that belong to no target are passed over and do not stop the shot.
    if (!target || AlreadyStruck(*data, target)) continue;
    data->targets.emplace_back(target);
    data->targetPositions.push_back(hit.point);
    data->ring += target->GetRing(hit.point);
    struck = true;
    // Only a target with isPuncture set lets the shot go on: one scoring 8 followed by a plain one
    // scoring 9 gives 17, and later hits are ignored.
    if (!target->isPuncture) break;
  }
  // A miss has one position and no target, so the two lists match in length only after a hit.
  if (!struck) data->targetPositions.push_back(fire_solution::MissPoint(origin, forward, aim));
  fireData = data;
  return data;
}

// Casts no ray and applies no wind: a ring is drawn first, then a target point is looked up for
// it. At most two draws are made before the shot becomes a miss.
FireDataPtr ShootingPlayerController::GetBattleFireData() {
  auto data = std::make_shared<FireData>();
  const engine::Camera* camera = mainCamera();
  data->firePosition = MuzzlePosition(m_gunController.get(), camera);
  const GameController* game = GameController::instance();
  const ShootingTargetSetting* arrangement = game ? game->targetSetting() : nullptr;
  std::vector<ShootingTarget*> targets;
  if (arrangement) targets = arrangement->gameObject()->GetComponentsInChildren<ShootingTarget>();
  bool struck = StrikeRing(*data, targets, GetAIFireRing());
  if (!struck) {
    // No target carries the drawn ring: draw again among the rings the arrangement has.
    const std::vector<std::int32_t> carried = CarriedRings(targets);
    if (!carried.empty()) {
      const float level = game && game->gamingData().gameLevel ? static_cast<float>(game->gamingData().gameLevel->levelID()) : 0.0f;
      engine::Random& random = world() ? world()->random() : engine::GlobalRandom();
      // The redraw gets the same level's weights plus the carried rings. For example, a first draw
      // of 10 against targets carrying 6 to 9 fails in StrikeRing and leads here.
      const std::int32_t ring =
          fire_solution::RedrawCarriedRing(fire_solution::AIFireRingWeights(level), carried, random);
      struck = StrikeRing(*data, targets, ring);
    }
  }
  if (!struck) {
    // Nothing to aim at: a miss, never an empty solution.
    const glm::vec3 forward = camera ? camera->forward() : glm::vec3(0, 0, 1);
    const glm::vec3 origin = camera ? camera->position() : transform().position();
    data->ring = 0;
    data->targetPositions.push_back(
        fire_solution::MissPoint(origin, forward, forward * fire_solution::kAimDistance));
  }
  fireData = data;
  return data;
}

// Without a game level the weights are those of level 0, the same fallback as the redraw in
// GetBattleFireData; keep the two alike.
std::int32_t ShootingPlayerController::GetAIFireRing() {
  const GameController* game = GameController::instance();
  const GameLevel* level = game ? game->gamingData().gameLevel.get() : nullptr;
  const auto weights = fire_solution::AIFireRingWeights(level ? static_cast<float>(level->levelID()) : 0.0f);
  const float total = weights.total();
  engine::Random& random = world() ? world()->random() : engine::GlobalRandom();
  // The draw is scaled to the sum of the weights, so they need not add up to 1 or 100: with a
  // total of 50, r falls between 0 and 50.
  const float r = random.Range(0.0f, total);
  engine::log::Info("Total:{0}  Pro:{1}", total, r);
  return fire_solution::AIFireRingFromDraw(weights, r);
}

}  // namespace game
