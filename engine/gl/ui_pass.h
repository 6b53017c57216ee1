// UiPass: the UI drawn over the cameras — every screen-space canvas's draw list
// (Canvas::CollectAll, engine/ui/draw_list.h) batched into as few draws as texture, material
// and clipping allow.
//
// Per item, in order: its effect passes (shadow, outline: the same triangles shifted, in the
// effect's colour), then the item itself in colour × its material's colour. Images and raw
// images sample their sprite's or texture's picture (render textures included); text samples
// the text atlas. A material whose shader names grey/gray draws the disabled look (programs.h);
// any other material draws as the default UI. Clipped items are scissored to their clip rect.
//
// Contract: internal to FrameRenderer; main thread with the context current. Positions are the
// UI's screen pixels (origin bottom-left); the pass maps the engine's screen onto the target,
// so a larger target (super-size screenshot) scales the UI and rasterises text at that scale.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gl/gpu_resources.h"
#include "engine/gl/text_atlas.h"
#include "engine/ui/draw_list.h"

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

  // Collect, then DrawCollected.
  void Draw(const RenderTarget& target, glm::vec2 screenSize);
  // The canvases' draw list for this frame; DrawCollected draws it.
  void Collect();
  void DrawCollected(const RenderTarget& target, glm::vec2 screenSize);
  // Appends the pictures the collected list samples (for Texture::DecodeTogether).
  void AddTextures(std::vector<const Texture*>& textures) const;

  const TextAtlas& atlas() const { return atlas_; }
  std::size_t itemCount() const { return list_.items.size(); }

 private:
  // Resolves every text quad of the list to atlas coordinates; false if a run is missing.
  bool PlaceText(float scale);
  GLuint TextureOf(const UiDrawItem& item);

  Device* device_;
  const Programs* programs_;
  TextureCache* textures_;
  Stream* stream_;
  TextAtlas atlas_;
  UiDrawList list_;
  std::vector<glm::vec2> text_uv_;        // per vertex of the list, atlas coordinates of text
  std::vector<std::uint8_t> drawable_;    // per vertex: 0 for text whose run could not be drawn
};

}  // namespace engine::gl
