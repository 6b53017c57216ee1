/*
 * Keeps a copy of the OpenGL state that passes change, so a setter calls GL only when the wanted
 * value differs from the remembered one. Construction reads the context's kind and limits, fixes
 * the winding and byte-packing conventions, and leaves the remembered state unknown. The copy
 * stays true while changes go through the setters; after GL calls made elsewhere, Invalidate makes
 * the next setters reach GL again.
 */
#include "engine/gl/device.h"

#include "engine/core/log.h"
#include "engine/gl/gl_version.h"

#include <cstdio>

namespace engine::gl {

// Text before the version line is kept, and source without that line gets a desktop one put in
// front. The replacement is 17 characters against 15, so the 8 spare bytes reserved cover the
// swap.
std::string PrepareShaderSource(std::string_view source, bool es) {
  if (es) return std::string(source);
  constexpr std::string_view kEsVersion = "#version 300 es";
  std::string out;
  out.reserve(source.size() + 8);
  const std::size_t at = source.find(kEsVersion);
  if (at == std::string_view::npos) {
    out = "#version 330 core\n";
    out += source;
    return out;
  }
  out.append(source.substr(0, at));
  out += "#version 330 core";
  out.append(source.substr(at + kEsVersion.size()));
  return out;
}

Device::Device() {
#if defined(__EMSCRIPTEN__)
  // WebGL 2, which is OpenGL ES 3.0 (its version string reads "OpenGL ES 3.0 (WebGL 2.0 ...)").
  info_.es = true;
  info_.major = 3;
  info_.minor = 0;
#else
  const GLubyte* version = glGetString(GL_VERSION);
  const GlVersion kind = ParseGlVersion(version ? reinterpret_cast<const char*>(version) : "");
  info_.es = kind.es;
  info_.major = kind.major;
  info_.minor = kind.minor;
#endif
  if (const GLubyte* name = glGetString(GL_RENDERER)) info_.renderer = reinterpret_cast<const char*>(name);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info_.maxTextureSize);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &info_.maxRenderbufferSize);
  log::Info("gl: {0} {1}.{2} on {3}", info_.es ? "OpenGL ES" : "OpenGL", info_.major, info_.minor, info_.renderer);
  glFrontFace(GL_CW);   // meshes are clockwise seen from the front (engine/render/mesh.h)
  glCullFace(GL_BACK);
  // Rows are taken as tightly packed. With GL's default alignment of 4, a row of five 3-byte
  // pixels would be read as 16 bytes instead of 15 and each following row would shift.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  Invalidate();
}

// The markers are values no setter is asked for: -1 is neither 0, 1 nor a valid width, and ~0u is
// used because 0 is a real binding (the default framebuffer, no texture).
void Device::Invalidate() {
  blend_ = depth_test_ = depth_write_ = cull_ = scissor_ = -1;
  framebuffer_ = program_ = texture_ = vertex_array_ = ~0u;
  for (int i = 0; i < 4; ++i) viewport_[i] = scissor_box_[i] = -1;
}

void Device::SetBlend(BlendMode mode) {
  const int value = static_cast<int>(mode);
  if (blend_ == value) return;
  blend_ = value;
  switch (mode) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Colour blends by alpha; the target's alpha accumulates coverage so render textures and
      // screenshots keep an opaque alpha where something opaque was drawn.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Light is added to the colour, while the factors zero and one leave the target's alpha as
      // it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

void Device::SetDepth(bool test, bool write) {
  if (depth_test_ != static_cast<int>(test)) {
    depth_test_ = test;
    if (test) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    // Less-or-equal lets a surface at exactly the stored depth draw over the earlier one.
    glDepthFunc(GL_LEQUAL);
  }
  if (depth_write_ != static_cast<int>(write)) {
    depth_write_ = write;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
  }
}

void Device::SetCulling(bool cullBack) {
  if (cull_ == static_cast<int>(cullBack)) return;
  cull_ = cullBack;
  if (cullBack) glEnable(GL_CULL_FACE);
  else glDisable(GL_CULL_FACE);
}

void Device::BindFramebuffer(GLuint framebuffer) {
  if (framebuffer_ == framebuffer) return;
  framebuffer_ = framebuffer;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void Device::SetViewport(int x, int y, int width, int height) {
  if (viewport_[0] == x && viewport_[1] == y && viewport_[2] == width && viewport_[3] == height) return;
  viewport_[0] = x;
  viewport_[1] = y;
  viewport_[2] = width;
  viewport_[3] = height;
  glViewport(x, y, width, height);
}

void Device::SetScissor(bool enabled, int x, int y, int width, int height) {
  if (scissor_ != static_cast<int>(enabled)) {
    scissor_ = enabled;
    if (enabled) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
  }
  // The box is neither sent nor remembered while the test is off, so the remembered box still
  // matches GL's when it is enabled again.
  if (!enabled) return;
  if (scissor_box_[0] == x && scissor_box_[1] == y && scissor_box_[2] == width && scissor_box_[3] == height) return;
  scissor_box_[0] = x;
  scissor_box_[1] = y;
  scissor_box_[2] = width;
  scissor_box_[3] = height;
  glScissor(x, y, width, height);
}

void Device::UseProgram(GLuint program) {
  if (program_ == program) return;
  program_ = program;
  glUseProgram(program);
}

void Device::BindTexture(GLuint texture) {
  if (texture_ == texture) return;
  texture_ = texture;
  // glBindTexture acts on the active unit, so unit 0 is selected first.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
}

void Device::BindVertexArray(GLuint vertexArray) {
  if (vertex_array_ == vertexArray) return;
  vertex_array_ = vertexArray;
  glBindVertexArray(vertexArray);
}

}  // namespace engine::gl
