// The renderer's shader programs and how a material's shader name picks one.
//
// Shader names (Material::shader, case-insensitive):
//   contains "sky"                      → Sky: a vertical gradient from the named colour
//                                         "_BottomColor" to "_TopColor", by view direction
//   contains "grey" or "gray"           → Grey: the UI's disabled look (luminance, alpha kept)
//   contains "unlit" or starts "ui"     → Unlit (meshes) / Default (streamed geometry)
//   contains "lit", "standard", "diffuse" → Lit: one directional light (Light::Main) + ambient
//   anything else                       → Unlit
// Every program multiplies vertex colour × material colour × "_TintColor" × main texture; a
// missing texture samples as white. Contract: made with a Device's context current.
#pragma once

#include <string_view>

#include "engine/gl/shader.h"

namespace engine::gl {

enum class ShaderKind { Unlit, Lit, Sky, Grey };

ShaderKind ShaderKindFor(std::string_view shaderName);

class Programs {
 public:
  explicit Programs(const Device& device);

  // For meshes (mesh.vert); Grey falls back to Unlit.
  const ShaderProgram& Mesh(ShaderKind kind) const;
  // For streamed geometry (stream.vert): Default or Grey.
  const ShaderProgram& Stream(ShaderKind kind) const;

  // All programs linked.
  bool valid() const;

 private:
  ShaderProgram unlit_, lit_, sky_, stream_, grey_;
};

}  // namespace engine::gl
