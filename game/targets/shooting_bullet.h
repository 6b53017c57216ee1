// ShootingBullet: the equipped bullet (an equipment item whose windResistance the fire solution
// reads on the template) and the visible projectile of one shot.
//
// One copy per shot: the gun places it at the muzzle and calls Fire once. The shot's outcome is
// already in the solution; the flight only shows it. The bullet flies straight legs through the
// solution's points at kSpeed units per second of game time on its Vok_PositionTween (the tween's
// own clock setting applies). Target k (k < n) reacts just after leg k + 1 has started; the last
// one at the end of the last leg; then GameController::instance()->Fired is called exactly once,
// isHit turns true in that same call, the object is deactivated and destroyed 1 s later.
// A leg of length 0 lasts 0 s and ends on the next frame that advances the clock. In the frame one leg ends
// and the next begins, the bullet is drawn at the new leg's start.
// The solution must hold at least one point (a miss has exactly one, and no target). Main thread.
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/audio/vok_audio_manager.h"
#include "game/core/fire_data.h"
#include "game/targets/shooting_item.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace game {

class ShootingTarget;
class Vok_PositionTween;

class ShootingBullet : public ShootingItem {
  LONGSHOT_COMPONENT(ShootingBullet)

 public:
  static constexpr float kSpeed = 70;           // world units per second of game time
  static constexpr float kDestroyDelay = 1;     // seconds after the report

  void Fields(engine::FieldVisitor& v) override;

  void Fire(const FireDataPtr& fireData);
  bool isHit() const { return _isHit; }
  // End of a leg (the tween's finish callback); Fire calls it once to start the first leg.
  void OnFinishing();
  void BulletMove(glm::vec3 fromPos, glm::vec3 toPos);
  // BulletHit on the target if it still exists.
  void ShowBulletHoles(ShootingTarget* thisTarget, glm::vec3 hitPosition);

  engine::Ref<Vok_PositionTween> tween;
  FireDataPtr currentFireData;
  ShootingPropertyValue windResistance;
  Vok_AudioSetting hitAudio;
  Vok_AudioSetting flyAudio;
  engine::Ref<engine::SceneObject> flyEffect;   // template, may be empty
  std::int32_t hitID = 0;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Report();

  bool _isHit = false;
  bool legChangedThisFrame_ = false;
};

}  // namespace game
