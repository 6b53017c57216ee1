/*
 * Keeps falling targets coming and holds moving ones still around a shot. In spawn mode Update
 * calls SpawnTarget at random intervals; it takes a target from hideTarget or copies a template,
 * and when the fall ends OnFinishing deactivates the target and puts it back into hideTarget.
 * Independently of the mode, Start gathers the tween runtimes below this object and connects to
 * the shooter, whose fire signal disables them and whose reset signal enables them again.
 */
#include "game/targets/shooting_target_setting.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/anim/vok_tween_base.h"
#include "game/anim/vok_tween_runtime.h"
#include "game/core/shooting_player_controller.h"

namespace game {

namespace {
// The fall tween is the one added last, after any the template brought with it. (A plain walk:
// reusing a pooled target makes no heap allocation.)
Vok_PositionTween* FallTween(const engine::SceneObject& target) {
  Vok_PositionTween* last = nullptr;
  for (const auto& component : target.components())
    if (auto* tween = dynamic_cast<Vok_PositionTween*>(component.get()); tween && !component->destroyed()) last = tween;
  return last;
}
}  // namespace

void ShootingTargetSetting::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("type", type);
  v.Field("spawnTarget", spawnTarget);
  v.Field("moveTime", moveTime);
  v.Field("spawnTimeNote", spawnTimeNote);
  v.Field("spawnTimeInterval", spawnTimeInterval);
}

engine::Transform* ShootingTargetSetting::moveTran() const {
  if (tweenRuntings.empty()) return nullptr;
  Vok_TweenRuntime* first = tweenRuntings.front().get();
  return first ? &first->transform() : nullptr;
}

void ShootingTargetSetting::Start() {
  // Gathered once, before the first spawn, so targets spawned later are not in this list and Stop
  // and Play do not touch them.
  for (Vok_TweenRuntime* runtime : object().GetComponentsInChildren<Vok_TweenRuntime>())
    tweenRuntings.emplace_back(runtime);

  if (type == TargetSettingType::SpawnTarget) {
    // Lowers the start height that SpawnTarget has just set; a later spawn that reuses this target
    // writes fromVector anew, so the change lasts one fall.
    if (engine::SceneObject* first = SpawnTarget()) {
      // The first target starts lower, so the range is not empty for long.
      if (Vok_PositionTween* fall = FallTween(*first)) fall->fromVector.y = kFirstSpawnHeight;
    }
  }
  // Replaces the authored interval, so Update spawns again as soon as the clock passes
  // spawnTimeNote and only then draws a random interval.
  spawnTimeInterval = 0.0f;

  if (ShootingPlayerController* shooter = ShootingPlayerController::instance()) {
    fireConnection_ = shooter->onFire.Connect(this, &ShootingTargetSetting::OnPlayerFire);
    resetConnection_ = shooter->onResetPlayer.Connect(this, &ShootingTargetSetting::OnResetPlayer);
  }
}

void ShootingTargetSetting::Update() {
  if (type != TargetSettingType::SpawnTarget) return;
  engine::World* w = world();
  if (!w) return;
  const float now = w->clock().time();
  if (now - spawnTimeNote > spawnTimeInterval) {
    // Counted from the frame that spawned, not from the due time: with a note of 10 and an
    // interval of 2, a frame at 12.1 spawns and the next wait starts at 12.1.
    spawnTimeNote = now;
    spawnTimeInterval = w->random().Range(kMinSpawnInterval, kMaxSpawnInterval);
    SpawnTarget();
  }
}

void ShootingTargetSetting::OnDisable() {
  fireConnection_.Disconnect();
  resetConnection_.Disconnect();
}

engine::SceneObject* ShootingTargetSetting::SpawnTarget() {
  engine::SceneObject* target = GetNewSpawnTarget();
  if (!target) return nullptr;
  engine::Random& random = world()->random();
  // x is drawn around world 0, while z is drawn around this object's own position.
  const float x = random.Range(-kSpawnHalfWidth, kSpawnHalfWidth);
  const float z0 = transform().position().z;
  const float z = random.Range(z0 - kSpawnHalfDepth, z0 + kSpawnHalfDepth);
  const glm::vec3 spot(x, kSpawnHeight, z);
  target->transform().SetPosition(spot);

  if (Vok_PositionTween* fall = FallTween(*target)) {
    fall->fromVector = spot;
    fall->toVector = glm::vec3(x, kFallEndHeight, z);
    fall->animationTime = moveTime;
    fall->Play();
  }
  return target;
}

engine::SceneObject* ShootingTargetSetting::GetNewSpawnTarget() {
  while (!hideTarget.empty()) {
    engine::SceneObject* pooled = hideTarget.back().get();
    hideTarget.pop_back();
    if (!pooled) continue;   // destroyed while it waited
    pooled->SetActive(true);
    return pooled;
  }

  engine::World* w = world();
  if (!w || spawnTarget.empty()) {
    engine::log::Error("ShootingTargetSetting: no target template to spawn on {0}", object().name());
    return nullptr;
  }
  const int index = w->random().Range(0, static_cast<int>(spawnTarget.size()));
  engine::SceneObject* source = spawnTarget[static_cast<std::size_t>(index)].get();
  if (!source) {
    engine::log::Error("ShootingTargetSetting: spawn template {0} of {1} is missing", index, object().name());
    return nullptr;
  }
  engine::SceneObject* copy = w->Instantiate(*source);
  // FallTween finds this tween by its being the last one, so no other position tween may be added
  // after it.
  auto* fall = copy->AddComponent<Vok_PositionTween>();
  // The copy has no parent: the fall is in world space.
  fall->isLocal = false;
  // The copy can outlive this component, so the callback checks the token before it touches this.
  // A reused target keeps the callback set here.
  std::weak_ptr<const void> alive = LifetimeToken();
  fall->onFinishing = [this, alive](engine::SceneObject* go) {
    if (!alive.expired()) OnFinishing(go);
  };
  return copy;
}

void ShootingTargetSetting::Stop() {
  for (const auto& runtime : tweenRuntings)
    if (Vok_TweenRuntime* r = runtime.get()) r->SetEnabled(false);
}

void ShootingTargetSetting::Play() {
  for (const auto& runtime : tweenRuntings)
    if (Vok_TweenRuntime* r = runtime.get()) r->SetEnabled(true);
}

void ShootingTargetSetting::OnPlayerFire(const FireDataPtr&) { Stop(); }

void ShootingTargetSetting::OnResetPlayer() { Play(); }

void ShootingTargetSetting::OnFinishing(engine::SceneObject* go) {
  if (!go) return;
  go->SetActive(false);
  hideTarget.emplace_back(go);
}

}  // namespace game
