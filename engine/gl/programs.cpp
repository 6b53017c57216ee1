/*
 * Sorts shader names into a few kinds and holds one compiled program for each use. Meshes and
 * streamed geometry have different vertex shaders, so the same kind is looked up through Mesh or
 * Stream depending on what is drawn.
 */
#include "engine/gl/programs.h"

#include <algorithm>
#include <cctype>

namespace engine::gl {

ShaderKind ShaderKindFor(std::string_view shaderName) {
  // Lower-cased on the stack: this runs for every draw.
  char lower[96];
  // Only the first 96 characters take part in the match; a keyword beyond them is not seen.
  const std::size_t length = std::min(shaderName.size(), sizeof lower);
  for (std::size_t i = 0; i < length; ++i)
    lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(shaderName[i])));
  const std::string_view name(lower, length);
  auto has = [&](std::string_view part) { return name.find(part) != std::string_view::npos; };
  // The order of the tests matters. "unlit" contains "lit", so it must be tested first, and
  // "UI/Grey" has to reach the grey test before the "ui" prefix makes it Unlit.
  if (has("sky")) return ShaderKind::Sky;
  if (has("grey") || has("gray")) return ShaderKind::Grey;
  if (has("unlit") || name.starts_with("ui")) return ShaderKind::Unlit;
  if (has("lit") || has("standard") || has("diffuse")) return ShaderKind::Lit;
  return ShaderKind::Unlit;
}

Programs::Programs(const Device& device)
    : unlit_(device, "mesh.vert", "unlit.frag"),
      lit_(device, "mesh.vert", "lit.frag"),
      sky_(device, "mesh.vert", "sky.frag"),
      stream_(device, "stream.vert", "stream.frag"),
      grey_(device, "stream.vert", "stream_grey.frag") {}

const ShaderProgram& Programs::Mesh(ShaderKind kind) const {
  switch (kind) {
    case ShaderKind::Lit:
      return lit_;
    case ShaderKind::Sky:
      return sky_;
    default:
      return unlit_;
  }
}

const ShaderProgram& Programs::Stream(ShaderKind kind) const { return kind == ShaderKind::Grey ? grey_ : stream_; }

bool Programs::valid() const {
  return unlit_.valid() && lit_.valid() && sky_.valid() && stream_.valid() && grey_.valid();
}

}  // namespace engine::gl
