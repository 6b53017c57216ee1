/*
 * Plays one shot as a chain of straight tween legs and then reports it. Fire stores the solution
 * and starts the chain by calling OnFinishing itself; after that the tween's finish callback
 * drives it, with hitID counting the calls and choosing the next leg. When the legs run out,
 * Report hands the solution to the game controller and retires the object. LateUpdate corrects the
 * drawn position in frames where a follow-up leg has begun.
 */
#include "game/targets/shooting_bullet.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/anim/vok_tween_base.h"
#include "game/core/game_controller.h"
#include "game/targets/shooting_target.h"

#include <glm/geometric.hpp>

namespace game {

void ShootingBullet::Fields(engine::FieldVisitor& v) {
  ShootingItem::Fields(v);
  v.Field("tween", tween);
  v.Field("windResistance", windResistance);
  v.Field("hitAudio", hitAudio);
  v.Field("flyAudio", flyAudio);
  v.Field("flyEffect", flyEffect);
}

void ShootingBullet::Start() {
  if (!tween) tween = object().GetComponent<Vok_PositionTween>();
}

void ShootingBullet::Fire(const FireDataPtr& fireData) {
  hitID = 0;
  // Looked up again because Fire may come before Start has run on a fresh copy.
  if (!tween) tween = object().GetComponent<Vok_PositionTween>();
  if (!fireData || fireData->targetPositions.empty() || !tween) {
    // Nothing to fly: the solution has no point, or the template lacks its tween.
    engine::log::Error("ShootingBullet: cannot fly {0} (solution without a point or no position tween)",
                       object().name());
    return;
  }
  tween->AddOnFinished(this, &ShootingBullet::OnFinishing);
  currentFireData = fireData;
  OnFinishing();
  if (engine::SceneObject* effect = flyEffect.get())
    if (engine::World* w = world()) w->Instantiate(*effect, gameObject());
  Vok_AudioManager::Play(flyAudio);
}

void ShootingBullet::OnFinishing() {
  // Once _isHit is set, a further finish callback does nothing, so the shot cannot be reported
  // twice.
  if (!currentFireData || _isHit) return;
  const FireData& data = *currentFireData;
  const auto& points = data.targetPositions;
  const auto& targets = data.targets;
  const auto n = static_cast<std::int32_t>(targets.size());
  const auto index = [](std::int32_t i) { return static_cast<std::size_t>(i); };

  if (hitID == 0) {
    BulletMove(data.firePosition, points[0]);
  } else {
    const glm::vec3 reached = points[index(hitID - 1)];
    // With two targets, call 1 flies to points[0], call 2 hits targets[0] and flies to points[1],
    // and call 3 hits targets[1] and reports. A miss with one point reports on call 2 without
    // touching targets.
    if (hitID < n && index(hitID) < points.size()) {
      BulletMove(reached, points[index(hitID)]);
      legChangedThisFrame_ = true;
      ShowBulletHoles(targets[index(hitID - 1)].get(), reached);
    } else {
      if (n > 0) ShowBulletHoles(targets[index(hitID - 1)].get(), reached);
      Report();
    }
  }
  ++hitID;
}

void ShootingBullet::Report() {
  if (GameController* controller = GameController::instance()) controller->Fired(*currentFireData);
  else engine::log::Warning("ShootingBullet: no GameController to report the shot to");
  _isHit = true;
  legChangedThisFrame_ = false;
  object().SetActive(false);
  if (engine::World* w = world()) w->Destroy(gameObject(), kDestroyDelay);
}

void ShootingBullet::BulletMove(glm::vec3 fromPos, glm::vec3 toPos) {
  Vok_PositionTween* t = tween.get();
  if (!t) return;
  t->fromVector = fromPos;
  t->toVector = toPos;
  // Keeps the speed constant: a 140-unit leg takes 140 / 70 = 2 seconds.
  t->animationTime = glm::distance(fromPos, toPos) / kSpeed;
  t->Play();
}

void ShootingBullet::LateUpdate() {
  if (!legChangedThisFrame_) return;
  legChangedThisFrame_ = false;
  // The tween wrote the finished pass's end value through the new leg; show the leg's start.
  if (Vok_PositionTween* t = tween.get()) t->SetCurrentValueToStart();
}

void ShootingBullet::ShowBulletHoles(ShootingTarget* thisTarget, glm::vec3 hitPosition) {
  if (thisTarget) thisTarget->BulletHit(hitPosition);
}

}  // namespace game
