// ShootingTargetSetting: a level's arrangement of targets (its descendants), copied once per game
// by the game controller.
//
// Standard: the targets stand where they were authored; runtime tweens among the descendants move
// them, frozen from the shooter's fire event until its reset event (Stop / Play).
// SpawnTarget: falling targets. Start spawns one whose fall begins at y = 12, then (interval 0)
// the first Update spawns another from y = 20; from then one falls every 5–8 s of game time.
// A spawn takes the most recently finished target from the pool (last in, first out) or copies a
// random template, places it at (x ∈ [−3, 3], 20, z ∈ [z0 − 2, z0 + 2]) and lets a position tween
// carry it to y = −1 in moveTime seconds; at the end it is deactivated and pooled.
// Lifecycle: Start collects the runtime tweens (hierarchy order) and subscribes to the shooter's
// events if a shooter exists; OnDisable drops those subscriptions. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/core/fire_data.h"

#include <cstdint>
#include <vector>

namespace game {

class Vok_TweenRuntime;

class ShootingTargetSetting : public engine::Component {
  LONGSHOT_COMPONENT(ShootingTargetSetting)

 public:
  enum class TargetSettingType : std::int32_t { Standard = 0, SpawnTarget = 1 };

  static constexpr float kSpawnHeight = 20;
  static constexpr float kFirstSpawnHeight = 12;
  static constexpr float kFallEndHeight = -1;
  static constexpr float kSpawnHalfWidth = 3;
  static constexpr float kSpawnHalfDepth = 2;
  static constexpr float kMinSpawnInterval = 5;
  static constexpr float kMaxSpawnInterval = 8;

  void Fields(engine::FieldVisitor& v) override;

  // The first runtime tween's transform (what the opponent tracks), or null.
  engine::Transform* moveTran() const;
  engine::SceneObject* SpawnTarget();
  // A pooled target (reactivated) or a new copy of a random template with its fall tween; null
  // when there is neither (logged).
  engine::SceneObject* GetNewSpawnTarget();
  void Stop();
  void Play();
  void OnPlayerFire(const FireDataPtr& fireData);
  void OnResetPlayer();
  void OnFinishing(engine::SceneObject* go);

  TargetSettingType type = TargetSettingType::Standard;
  std::vector<engine::Ref<engine::SceneObject>> spawnTarget;   // templates
  float moveTime = 18.0f;
  std::vector<engine::Ref<Vok_TweenRuntime>> tweenRuntings;
  std::vector<engine::Ref<engine::SceneObject>> hideTarget;
  float spawnTimeNote = 0.0f;
  float spawnTimeInterval = 2.0f;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Connection fireConnection_;
  engine::Connection resetConnection_;
};

}  // namespace game

LONGSHOT_ENUM_NAMES(game::ShootingTargetSetting::TargetSettingType,
                    {game::ShootingTargetSetting::TargetSettingType::Standard, "Standard"},
                    {game::ShootingTargetSetting::TargetSettingType::SpawnTarget, "SpawnTarget"});
