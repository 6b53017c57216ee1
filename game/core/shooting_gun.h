// ShootingGun: the rifle, an equipment item with a muzzle, a sight mount, a hand model and three
// sounds. Fire launches a fresh copy of the `bullet` template for one shot's solution.
//
// `bullet` is set by the shooter when it starts (the equipped bullet template). Whenever the
// gun's direct children change (the sight is mounted), and when it is created, the gun puts
// itself and every descendant on kGunLayer, the layer the gun camera draws. Main thread only.
#pragma once

#include "engine/scene/ref.h"
#include "game/audio/vok_audio_manager.h"
#include "game/core/fire_data.h"
#include "game/targets/shooting_item.h"

namespace game {

class ShootingBullet;

class ShootingGun : public ShootingItem {
  LONGSHOT_COMPONENT(ShootingGun)

 public:
  static constexpr int kGunLayer = 8;

  void Fields(engine::FieldVisitor& v) override;

  // Copies the bullet template (no parent) at the muzzle position of the solution, turned to its
  // first point, and flies it. Null (nothing launched) without a solution, a point or a bullet.
  ShootingBullet* Fire(const FireDataPtr& fireData);
  void HideHand();
  void ShowHand();
  // Itself and every descendant on kGunLayer; the shooter calls it again once the sight is
  // mounted on a placement inside the gun (not a direct child, so no children-changed call).
  void PutOnGunLayer();

  engine::Ref<engine::SceneObject> firePosition;
  engine::Ref<engine::SceneObject> redDotPosition;
  engine::Ref<ShootingBullet> bullet;
  ShootingPropertyValue power;
  Vok_AudioSetting loadBulletAudio;
  Vok_AudioSetting toAimAudio;
  Vok_AudioSetting fireAudio;
  engine::Ref<engine::SceneObject> hand;

 protected:
  void OnCreate() override;
  void OnChildrenChanged() override;
};

}  // namespace game
