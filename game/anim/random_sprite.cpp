/*
 * Looks up the renderer once in Start and gives it a random entry of the list.
 */
#include "game/anim/random_sprite.h"

#include "engine/scene/scene_object.h"
#include "game/anim/tween_clock.h"

namespace game {

void RandomSprite::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("sprites", sprites);
}

void RandomSprite::Start() {
  spriteRender = object().GetComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* renderer = spriteRender.get();
  if (!renderer || sprites.empty()) return;
  // Relies on Range leaving out its upper bound: three sprites give an index from 0 to 2.
  const int k = anim_detail::RandomOf(*this).Range(0, static_cast<int>(sprites.size()));
  renderer->sprite = sprites[static_cast<std::size_t>(k)];
}

}  // namespace game
