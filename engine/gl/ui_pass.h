// UiPass: the UI drawn over the cameras — every screen-space canvas, its graphics in drawing
// order, batched into as few draws as texture, material and clipping allow.
//
// Contract: internal to FrameRenderer; main thread with the context current. Positions come
// from the UI's own layout in screen pixels (origin bottom-left); the pass maps the engine's
// screen onto the target, so a larger target (super-size screenshot) scales the UI with it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/gl/gpu_resources.h"

namespace engine {
class World;
}

namespace engine::gl {

class Device;
class Programs;
class Stream;

class UiPass {
 public:
  UiPass(Device& device, const Programs& programs, TextureCache& textures, Stream& stream);
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  void Draw(World& world, const RenderTarget& target, glm::vec2 screenSize);

 private:
  Device* device_;
  const Programs* programs_;
  TextureCache* textures_;
  Stream* stream_;
};

}  // namespace engine::gl
