// RandomSprite: at start, shows one of its sprites, picked uniformly, on the sprite renderer of
// its object; nothing afterwards. Without sprites (or a renderer) it leaves the renderer as it is.
#pragma once

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <memory>
#include <vector>

namespace game {

class RandomSprite : public engine::Component {
  LONGSHOT_COMPONENT(RandomSprite)

 public:
  void Fields(engine::FieldVisitor& v) override;

  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  engine::Ref<engine::SpriteRenderer> spriteRender;

 protected:
  void Start() override;
};

}  // namespace game
