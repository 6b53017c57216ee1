#include "engine/gl/ui_pass.h"

#include "engine/gl/device.h"
#include "engine/gl/programs.h"
#include "engine/gl/stream.h"
#include "engine/render/material.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine::gl {

UiPass::UiPass(Device& device, const Programs& programs, TextureCache& textures, Stream& stream)
    : device_(&device), programs_(&programs), textures_(&textures), stream_(&stream), atlas_(device) {}

UiPass::~UiPass() = default;

bool UiPass::PlaceText(float scale) {
  const int clearsBefore = atlas_.clears();
  text_uv_.resize(list_.vertices.size());
  drawable_.assign(list_.vertices.size(), 1);
  for (const UiTextQuad& quad : list_.textQuads) {
    const std::uint32_t v = quad.firstVertex;
    if (v + 3 >= list_.vertices.size()) continue;
    const int size = static_cast<int>(std::lround(static_cast<float>(quad.pixelSize) * scale));
    const TextAtlas::Run run = quad.font ? atlas_.Get(*quad.font, quad.face, size, quad.text) : TextAtlas::Run{};
    if (!run.valid) {
      for (std::uint32_t i = 0; i < 4; ++i) drawable_[v + i] = 0;
      continue;
    }
    // Quad corners: bottom-left, top-left, top-right, bottom-right; it spans the first face's
    // descent to ascent around the baseline. Align the run image's baseline with it (a fallback
    // face may be taller or shorter); along the line the image spans the quad.
    const glm::vec2 bl = list_.vertices[v].position, tl = list_.vertices[v + 1].position;
    const glm::vec2 br = list_.vertices[v + 3].position;
    const float quadHeight = glm::length(tl - bl) * scale, quadWidth = glm::length(br - bl) * scale;
    // A size between two pixel sizes is drawn with the nearer face, so the run's image can be a
    // few pixels wider than the layout measured it: the quad grows along the line to the
    // image's width rather than cutting off the last glyph.
    if (quadWidth > 0 && static_cast<float>(run.width) > quadWidth) {
      const glm::vec2 along = (br - bl) * (static_cast<float>(run.width) / quadWidth);
      list_.vertices[v + 2].position = tl + along;
      list_.vertices[v + 3].position = bl + along;
    }
    const FontMetrics first = quad.font->Metrics(size);
    const float imageHeight = static_cast<float>(run.ascent - run.descent);
    float v0 = 0.0f, v1 = 1.0f;
    if (imageHeight > 0 && first.height > 0) {
      const float bottom = first.descent * (quadHeight / first.height);   // below the baseline
      const float top = bottom + quadHeight;
      v0 = (bottom - static_cast<float>(run.descent)) / imageHeight;
      v1 = (top - static_cast<float>(run.descent)) / imageHeight;
    }
    auto at = [&](float u, float vv) {
      u = std::clamp(u, 0.0f, 1.0f);
      vv = std::clamp(vv, 0.0f, 1.0f);
      return run.uvMin + (run.uvMax - run.uvMin) * glm::vec2(u, vv);
    };
    text_uv_[v] = at(0, v0);
    text_uv_[v + 1] = at(0, v1);
    text_uv_[v + 2] = at(1, v1);
    text_uv_[v + 3] = at(1, v0);
  }
  return atlas_.clears() == clearsBefore;
}

GLuint UiPass::TextureOf(const UiDrawItem& item) {
  if (item.textQuadCount > 0) return atlas_.texture();
  if (!item.texture) return textures_->white();
  // The list names textures by address; the graphic holds them shared, which the cache needs
  // to notice a texture that went away.
  if (const auto* image = dynamic_cast<const Image*>(item.graphic); image && image->sprite())
    return textures_->Get(image->sprite()->texture);
  if (const auto* raw = dynamic_cast<const RawImage*>(item.graphic)) return textures_->Get(raw->texture());
  return textures_->white();
}

void UiPass::Draw(const RenderTarget& target, glm::vec2 screenSize) {
  Collect();
  DrawCollected(target, screenSize);
}

void UiPass::Collect() { Canvas::CollectAll(list_); }

void UiPass::AddTextures(std::vector<const Texture*>& textures) const {
  for (const UiDrawItem& item : list_.items) {
    if (item.textQuadCount > 0 || !item.texture) continue;
    if (const auto* image = dynamic_cast<const Image*>(item.graphic); image && image->sprite())
      textures.push_back(image->sprite()->texture.get());
    else if (const auto* raw = dynamic_cast<const RawImage*>(item.graphic))
      textures.push_back(raw->texture().get());
  }
}

void UiPass::DrawCollected(const RenderTarget& target, glm::vec2 screenSize) {
  if (list_.items.empty() || screenSize.x <= 0 || screenSize.y <= 0) return;
  const float scale = static_cast<float>(target.height) / screenSize.y;
  // A full atlas is emptied while placing; placing again then holds only this frame's runs.
  if (!list_.textQuads.empty() && !PlaceText(scale)) PlaceText(scale);

  device_->BindFramebuffer(target.framebuffer);
  device_->SetViewport(0, 0, target.width, target.height);
  device_->SetDepth(false, false);
  device_->SetCulling(false);
  stream_->SetViewProjection(glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1.0f, 1.0f));

  for (const UiDrawItem& item : list_.items) {
    StreamState state;
    const ShaderKind kind = item.material ? ShaderKindFor(item.material->shader) : ShaderKind::Unlit;
    state.program = &programs_->Stream(kind);
    state.texture = TextureOf(item);
    state.blend = BlendMode::Alpha;
    if (item.clipped) {
      const float x0 = std::floor(item.clip.xMin() * scale), y0 = std::floor(item.clip.yMin() * scale);
      const float x1 = std::ceil(item.clip.xMax() * scale), y1 = std::ceil(item.clip.yMax() * scale);
      state.clip = true;
      state.clipRect[0] = static_cast<int>(x0);
      state.clipRect[1] = static_cast<int>(y0);
      state.clipRect[2] = std::max(0, static_cast<int>(x1 - x0));
      state.clipRect[3] = std::max(0, static_cast<int>(y1 - y0));
    }
    stream_->SetState(state);

    const bool text = item.textQuadCount > 0;
    const Color materialColor = item.material ? item.material->color : Color::White();
    auto emit = [&](glm::vec2 offset, const Color& color) {
      std::uint8_t packed[4];
      PackColor(Multiply(color, materialColor), packed);
      for (std::uint32_t i = 0; i + 2 < item.indexCount; i += 3) {
        StreamVertex corner[3];
        bool ok = true;
        for (std::uint32_t k = 0; k < 3; ++k) {
          const std::uint32_t index = list_.indices[item.firstIndex + i + k];
          const UiVertex& v = list_.vertices[index];
          ok = ok && (!text || drawable_[index]);
          corner[k].position = glm::vec3(v.position + offset, 0.0f);
          std::copy(packed, packed + 4, corner[k].color);
          corner[k].uv = text ? text_uv_[index] : v.uv;
        }
        if (ok) stream_->AddTriangle(corner[0], corner[1], corner[2]);
      }
    };
    for (std::uint32_t e = 0; e < item.effectCount; ++e) {
      const UiEffectPass& pass = list_.effects[item.firstEffect + e];
      emit(pass.offset, pass.color);
    }
    emit({0.0f, 0.0f}, item.color);
  }
  stream_->Flush();
}

}  // namespace engine::gl
