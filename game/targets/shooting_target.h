// ShootingTarget: one target of an arrangement — what a hit at a world point scores, where a hit
// of a given ring value would land, whether a shot passes through, and the reaction when the
// flying bullet reaches it.
//
// Ring targets score by concentric rings of equal width w = targetRadius / ringCount around the
// object's world position: ring i covers i·w ≤ d < (i + 1)·w (d the 3D distance), so a point on
// a boundary scores the outer ring; d ≥ targetRadius scores 0. Mesh targets score `score`
// anywhere. The scoring face is expected to face the shooter along world z.
// Random draws (GetRingPosition) come from the world's random source. BulletHit never changes a
// score: the shot was scored when it was fired. The drawn rings (RoundTargetRenderer on a child
// object) are built from the same ring list. Units: world units. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/listeners.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/audio/vok_audio_manager.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class RoundTargetRenderer;

enum class ShootingTargetType : std::int32_t { Ring = 0, Mesh = 1 };

class ShootingTarget : public engine::Component {
  LONGSHOT_COMPONENT(ShootingTarget)

 public:
  // One ring, from the centre outwards; `ring` is both its score and the number drawn on it.
  struct RingData {
    engine::Color color = engine::Color::White();
    engine::Color fontColor = engine::Color::Black();
    std::int32_t ring = 1;
    bool showRing = true;

    void Fields(engine::FieldVisitor& v) {
      v.Field("color", color);
      v.Field("fontColor", fontColor);
      v.Field("ring", ring);
      v.Field("showRing", showRing);
    }
  };

  // The hole mark sits this far in front of the face (towards the shooter).
  static constexpr float kHoleOffset = 0.002f;
  static constexpr float kHitEffectSeconds = 1.3f;
  static constexpr const char* kRendererObjectName = "RoundTargetRenderer";

  void Fields(engine::FieldVisitor& v) override;

  int ringCount() const { return static_cast<int>(ringDatas.size()); }
  // Null when index is at or beyond the end (or negative).
  const RingData* GetRingData(int index) const;
  int GetRing(glm::vec3 position) const;
  // A random world point in the first ring (from the centre) scoring thisRing, offset in the
  // world x–y plane; the zero vector when no ring carries the value.
  glm::vec3 GetRingPosition(int thisRing);
  // Hole mark (child of the target), deactivation or hit sound, hit effect, then m_onHit.
  void BulletHit(glm::vec3 hitPosition);
  RoundTargetRenderer* roundTargetRenderer() const;

  // Authoring operations (the level-authoring tool, never during a game).
  void AddRoundTargetRenderer();
  void RemoveTargetRenderer();
  // A setting changed in the authoring tool: rebuilds the attached renderer's mesh, but only for
  // a target that is not part of a running game (an inert template).
  void OnValidate();

  engine::ListenerList m_onHit;
  ShootingTargetType targetType = ShootingTargetType::Ring;
  std::vector<RingData> ringDatas;
  float targetRadius = 1.0f;
  std::int32_t score = 0;
  bool isHitDestroy = false;
  bool isPuncture = false;
  Vok_AudioSetting destroyAudio;
  Vok_AudioSetting hitAudio;
  engine::Ref<engine::SceneObject> bulletHoles;   // template, may be empty
  engine::Ref<engine::SceneObject> m_hitEffect;   // template, may be empty
  engine::Ref<RoundTargetRenderer> m_roundTargetRenderer;
  float roundValue = 1.0f;
  std::int32_t sampling = 36;
  float fontSize = 1.0f;
  std::shared_ptr<engine::Material> roundMaterial;
};

}  // namespace game

LONGSHOT_ENUM_NAMES(game::ShootingTargetType, {game::ShootingTargetType::Ring, "Ring"},
                    {game::ShootingTargetType::Mesh, "Mesh"});
