// The renderer's shaders (engine/gl/shaders/*.vert, *.frag), built into the binary.
//
// Every file is GLSL ES 3.00 source as written; Device-specific changes happen at compile time
// (device.h). Names are file names ("unlit.frag").
#pragma once

#include <span>
#include <string_view>

namespace engine::gl {

struct ShaderFile {
  std::string_view name;
  std::string_view source;
};

std::span<const ShaderFile> ShaderFiles();
// Empty when there is no such file.
std::string_view ShaderSource(std::string_view name);

}  // namespace engine::gl
