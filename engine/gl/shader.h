// Shader programs: a vertex and a fragment shader from the built-in sources, linked, with the
// locations of the uniforms the renderer sets.
//
// Contract: made and destroyed with a Device's context current. A program that fails to compile
// or link logs the GL info log with the file names and is not valid(); drawing with it is
// skipped by the renderer. Uniform locations are looked up once at link time (-1 when the
// program does not use that uniform; GL ignores sets to -1).
#pragma once

#include "engine/gl/gl_api.h"

#include <string>
#include <string_view>

namespace engine::gl {

class Device;

struct UniformLocations {
  GLint model = -1, viewProjection = -1, normalMatrix = -1, uvTransform = -1;
  GLint texture = -1, color = -1, tint = -1;
  GLint lightDirection = -1, lightColor = -1, ambient = -1;
  GLint cameraPosition = -1, skyTop = -1, skyBottom = -1;
};

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const Device& device, std::string_view vertexFile, std::string_view fragmentFile);
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool valid() const { return program_ != 0; }
  GLuint id() const { return program_; }
  const UniformLocations& uniforms() const { return uniforms_; }
  const std::string& name() const { return name_; }

 private:
  GLuint program_ = 0;
  UniformLocations uniforms_;
  std::string name_;
};

}  // namespace engine::gl
