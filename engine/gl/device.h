// Device: the OpenGL context the renderer draws with — its kind, limits and the few pieces of
// state every pass sets (blending, depth, culling, the bound framebuffer and viewport).
//
// Contract: main thread, with the context current for the device's whole life; every other
// engine/gl object is made and destroyed while a device exists. Shaders are GLSL ES 3.00
// (`#version 300 es`) everywhere: on a desktop core context PrepareShaderSource swaps that
// first line for `#version 330 core` (precision qualifiers are accepted and ignored there).
// State setters skip the GL call when the state already holds, so passes may set what they
// need without tracking what the previous pass left.
#pragma once

#include "engine/gl/gl_api.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/material.h"

namespace engine::gl {

// The source as the current context compiles it.
std::string PrepareShaderSource(std::string_view source, bool es);

struct DeviceInfo {
  bool es = true;
  int major = 3, minor = 0;
  std::string renderer;     // GL_RENDERER
  int maxTextureSize = 2048;
  int maxRenderbufferSize = 2048;
};

class Device {
 public:
  // Reads the current context. Logs the renderer string once.
  Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  const DeviceInfo& info() const { return info_; }

  void SetBlend(BlendMode mode);
  void SetDepth(bool test, bool write);
  void SetCulling(bool cullBack);
  void BindFramebuffer(GLuint framebuffer);
  void SetViewport(int x, int y, int width, int height);
  void SetScissor(bool enabled, int x = 0, int y = 0, int width = 0, int height = 0);
  void UseProgram(GLuint program);
  void BindTexture(GLuint texture);   // unit 0
  void BindVertexArray(GLuint vertexArray);

  // Forgets the cached state (after code outside the device touched GL).
  void Invalidate();

  // Draw calls since the last ResetCounters (every glDraw* goes through CountDraw).
  void CountDraw(std::size_t triangles) {
    ++draw_calls_;
    triangles_ += triangles;
  }
  void ResetCounters() { draw_calls_ = triangles_ = 0; }
  std::size_t drawCalls() const { return draw_calls_; }
  std::size_t triangles() const { return triangles_; }

 private:
  DeviceInfo info_;
  int blend_ = -1;   // BlendMode or -1 unknown
  int depth_test_ = -1, depth_write_ = -1, cull_ = -1, scissor_ = -1;
  GLuint framebuffer_ = ~0u, program_ = ~0u, texture_ = ~0u, vertex_array_ = ~0u;
  int viewport_[4] = {-1, -1, -1, -1};
  int scissor_box_[4] = {-1, -1, -1, -1};
  std::size_t draw_calls_ = 0;
  std::size_t triangles_ = 0;
};

}  // namespace engine::gl
