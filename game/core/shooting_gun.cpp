/*
 * Turns a shot's solution into a flying bullet: copy the template, place and turn the copy, start
 * its flight, then play the sound. The caller gets the bullet back to follow it, or null, in which
 * case no sound was played either.
 */
#include "game/core/shooting_gun.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/foundation/vok_tools.h"
#include "game/targets/shooting_bullet.h"

namespace game {

void ShootingGun::Fields(engine::FieldVisitor& v) {
  ShootingItem::Fields(v);
  v.Field("firePosition", firePosition);
  v.Field("redDotPosition", redDotPosition);
  v.Field("bullet", bullet);
  v.Field("power", power);
  v.Field("loadBulletAudio", loadBulletAudio);
  v.Field("toAimAudio", toAimAudio);
  v.Field("fireAudio", fireAudio);
  v.Field("hand", hand);
}

void ShootingGun::PutOnGunLayer() { Vok_Tools::SetLayer(gameObject(), kGunLayer); }

void ShootingGun::OnCreate() { PutOnGunLayer(); }

void ShootingGun::OnChildrenChanged() { PutOnGunLayer(); }

ShootingBullet* ShootingGun::Fire(const FireDataPtr& fireData) {
  if (!fireData || fireData->targetPositions.empty()) return nullptr;
  ShootingBullet* bulletTemplate = bullet.get();
  engine::World* w = world();
  if (!bulletTemplate || !w) return nullptr;
  engine::SceneObject* copy = w->Instantiate(bulletTemplate->object());
  ShootingBullet* flying = copy->GetComponent<ShootingBullet>();
  // A copy without the bullet component is destroyed again, so a failed shot leaves no stray
  // object in the world.
  if (!flying) {
    w->Destroy(copy);
    return nullptr;
  }
  copy->transform().SetPosition(fireData->firePosition);
  // Looking at one's own position gives no direction, so in that case the copy keeps the rotation
  // it was created with.
  if (fireData->targetPositions.front() != fireData->firePosition)
    copy->transform().LookAt(fireData->targetPositions.front());
  flying->Fire(fireData);
  Vok_AudioManager::Play(fireAudio);
  return flying;
}

void ShootingGun::HideHand() {
  if (hand) hand->SetActive(false);
}

void ShootingGun::ShowHand() {
  if (hand) hand->SetActive(true);
}

}  // namespace game
