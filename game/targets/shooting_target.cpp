/*
 * Answers what a hit at a point scores, offers a landing point for a wanted ring value, and plays
 * the reaction to a hit. GetRing and GetRingPosition work in opposite directions over the same
 * ring list, both with one equal ring width. BulletHit shows the result and notifies listeners.
 * The remaining methods attach, rebuild or remove the child object that draws the rings.
 */
#include "game/targets/shooting_target.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/targets/round_target_renderer.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace game {

void ShootingTarget::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("m_onHit", m_onHit);
  v.Field("targetType", targetType);
  v.Field("ringDatas", ringDatas);
  v.Field("targetRadius", targetRadius);
  v.Field("score", score);
  v.Field("isHitDestroy", isHitDestroy);
  v.Field("isPuncture", isPuncture);
  v.Field("destroyAudio", destroyAudio);
  v.Field("hitAudio", hitAudio);
  v.Field("bulletHoles", bulletHoles);
  v.Field("m_hitEffect", m_hitEffect);
  v.Field("m_roundTargetRenderer", m_roundTargetRenderer);
  v.Field("roundValue", roundValue);
  v.Field("sampling", sampling);
  v.Field("fontSize", fontSize);
  v.Field("roundMaterial", roundMaterial);
}

const ShootingTarget::RingData* ShootingTarget::GetRingData(int index) const {
  if (index < 0 || index >= ringCount()) return nullptr;
  return &ringDatas[static_cast<std::size_t>(index)];
}

int ShootingTarget::GetRing(glm::vec3 position) const {
  switch (targetType) {
    case ShootingTargetType::Mesh:
      return score;
    case ShootingTargetType::Ring: {
      if (ringDatas.empty()) return 0;
      const float d = glm::distance(position, transform().position());
      const float w = targetRadius / static_cast<float>(ringCount());
      // With targetRadius 1 and four rings w is 0.25, so d = 0.6 gives floor(2.4) = 2, the third
      // ring; d = 1 gives 4 and scores 0.
      const float i = std::floor(d / w);
      // Also rejects NaN (a zero radius) and negative indices (a negative radius).
      if (!(i >= 0.0f && i < static_cast<float>(ringCount()))) return 0;
      return ringDatas[static_cast<std::size_t>(i)].ring;
    }
  }
  return 0;
}

glm::vec3 ShootingTarget::GetRingPosition(int thisRing) {
  const float w = targetRadius / static_cast<float>(ringCount());
  int index = -1;
  for (int i = 0; i < ringCount(); ++i) {
    if (ringDatas[static_cast<std::size_t>(i)].ring == thisRing) {
      index = i;
      break;
    }
  }
  if (index < 0) return glm::vec3(0.0f);

  engine::Random& random = world() ? world()->random() : engine::GlobalRandom();
  const float inner = w * static_cast<float>(index);
  // For the ring at index 2 of four with targetRadius 1, the distance is drawn between 0.5 and
  // 0.75.
  const float r = random.Range(inner, inner + w);
  // These two draws give only the direction: after normalizing, the distance from the centre
  // depends on r alone.
  const float a = random.Range(-1.0f, 1.0f);
  const float b = random.Range(-1.0f, 1.0f);
  const glm::vec3 raw(a, b, 0.0f);
  const float length = glm::length(raw);
  // Both draws 0: no direction, and the point is the target's origin.
  const glm::vec3 direction = length > 0.0f ? raw / length : glm::vec3(0.0f);
  return transform().position() + direction * r;
}

void ShootingTarget::BulletHit(glm::vec3 hitPosition) {
  engine::World* w = world();
  if (!w) return;

  if (engine::SceneObject* holeTemplate = bulletHoles.get()) {
    engine::SceneObject* hole = w->Instantiate(*holeTemplate, gameObject());
    // Set after parenting and in world terms, so the target's own position and rotation do not
    // shift the mark; the scale is local, so the mark still scales with the target.
    hole->transform().SetPosition(hitPosition + glm::vec3(0.0f, 0.0f, -kHoleOffset));
    hole->transform().SetEulerAngles(glm::vec3(0.0f));
    hole->transform().SetLocalScale(glm::vec3(1.0f));
  }

  if (isHitDestroy) {
    object().SetActive(false);
    Vok_AudioManager::Play(destroyAudio);
  } else {
    Vok_AudioManager::Play(hitAudio);
  }

  if (engine::SceneObject* effectTemplate = m_hitEffect.get()) {
    // Created without a parent, so deactivating the target above does not take the effect with it.
    engine::SceneObject* effect = w->Instantiate(*effectTemplate);
    effect->transform().SetPosition(hitPosition);
    w->Destroy(effect, kHitEffectSeconds);
  }

  // Comes last, so listeners find a target with isHitDestroy already deactivated.
  m_onHit.Invoke();
}

RoundTargetRenderer* ShootingTarget::roundTargetRenderer() const { return m_roundTargetRenderer.get(); }

// Reuses what is there before creating anything: first the stored reference, then a renderer found
// in the hierarchy, so repeated calls add no second one.
void ShootingTarget::AddRoundTargetRenderer() {
  if (m_roundTargetRenderer) return;
  if (auto* existing = object().GetComponentInChildren<RoundTargetRenderer>(true)) {
    m_roundTargetRenderer = existing;
    return;
  }
  engine::World* w = world() ? world() : engine::World::Current();
  if (!w) {
    engine::log::Error("ShootingTarget: no world to add a RoundTargetRenderer to {0}", object().name());
    return;
  }
  engine::SceneObject* child = w->CreateObject(kRendererObjectName, gameObject());
  child->transform().SetLocalEulerAngles(glm::vec3(0.0f));
  child->transform().SetLocalPosition(glm::vec3(0.0f));
  child->transform().SetLocalScale(glm::vec3(1.0f));
  auto* renderer = child->AddComponent<RoundTargetRenderer>();
  // Stored before RestMesh so that roundTargetRenderer() already returns it during the rebuild.
  m_roundTargetRenderer = renderer;
  renderer->RestMesh(this);
}

void ShootingTarget::RemoveTargetRenderer() {
  RoundTargetRenderer* renderer = m_roundTargetRenderer.get();
  if (!renderer) return;
  engine::World* w = world() ? world() : engine::World::Current();
  // Removes the renderer's whole object, not just the component.
  if (w) w->DestroyNow(renderer->gameObject());
  m_roundTargetRenderer.Reset();
}

void ShootingTarget::OnValidate() {
  // A running game never rebuilds here: the renderer rebuilds when it starts.
  if (!inert()) return;
  if (RoundTargetRenderer* renderer = m_roundTargetRenderer.get()) renderer->RestMesh(this);
}

}  // namespace game
