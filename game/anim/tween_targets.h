// Shared by the tweens: writing colours and alphas onto renderers without a per-frame allocation.
#pragma once

#include "engine/render/material.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

#include <glm/vec3.hpp>

namespace game::anim_detail {

// The renderer's own material copy (made on the first call), or null without a material.
inline engine::Material* OwnMaterial(engine::Renderer& renderer) {
  if (!renderer.sharedMaterial()) return nullptr;
  if (renderer.HasInstanceMaterial(0)) return renderer.sharedMaterial().get();
  return renderer.material();
}

// The components a colour or alpha tween writes, each looked up on `target` (empty when absent).
inline void FindColourTargets(engine::SceneObject& target, engine::Ref<engine::Graphic>& graphic,
                              engine::Ref<engine::Renderer>& renderer, engine::Ref<engine::SpriteRenderer>& sprite,
                              engine::Ref<engine::ParticleEmitter>& particles) {
  graphic = target.GetComponent<engine::Graphic>();
  renderer = target.GetComponent<engine::Renderer>();
  sprite = target.GetComponent<engine::SpriteRenderer>();
  particles = target.GetComponent<engine::ParticleEmitter>();
}

inline engine::Color WithAlpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

inline glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float c) { return a + (b - a) * c; }
inline float Lerp(float a, float b, float c) { return a + (b - a) * c; }

}  // namespace game::anim_detail
