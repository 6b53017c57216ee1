// Stream: geometry built on the CPU every frame (UI quads, sprites, lines, particles) and drawn
// in batches — one draw call per run of quads that share program, texture, blending and clip.
//
// Contract: main thread, with the Device's context current. Begin a batch state with SetState,
// add quads or triangles, and Flush when done; a state change flushes what came before. Vertex
// positions are in the space of the view-projection given to Flush's caller (world space for
// 3D passes, screen pixels for the UI). Buffers keep their capacity, so steady frames do not
// allocate once the largest frame has been seen.
#pragma once

#include "engine/gl/gl_api.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/material.h"

namespace engine::gl {

class Device;
class ShaderProgram;

struct StreamVertex {
  glm::vec3 position;
  std::uint8_t color[4];
  glm::vec2 uv;
};

// Packs a colour as the stream's vertices (and mesh vertices) carry it: clamped, rounded bytes.
void PackColor(const Color& color, std::uint8_t out[4]);

// Component-wise product: how tints and material colours combine before packing.
inline Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct StreamState {
  const ShaderProgram* program = nullptr;
  GLuint texture = 0;
  BlendMode blend = BlendMode::Alpha;
  bool clip = false;
  int clipRect[4] = {0, 0, 0, 0};   // scissor box in target pixels when clip

  bool operator==(const StreamState& other) const;
};

class Stream {
 public:
  explicit Stream(Device& device);
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // The view-projection for the following draws (flushes first if it changes).
  void SetViewProjection(const glm::mat4& viewProjection);
  void SetState(const StreamState& state);

  // Corners in order bottom-left, bottom-right, top-left, top-right.
  void AddQuad(const StreamVertex& bl, const StreamVertex& br, const StreamVertex& tl, const StreamVertex& tr);
  void AddTriangle(const StreamVertex& a, const StreamVertex& b, const StreamVertex& c);

  void Flush();

 private:
  void Reserve(std::size_t vertices, std::size_t indices);

  Device* device_;
  GLuint vertex_array_ = 0, vertex_buffer_ = 0, index_buffer_ = 0;
  std::size_t vertex_capacity_ = 0, index_capacity_ = 0;   // GPU buffer sizes, in elements
  std::size_t vertex_used_ = 0, index_used_ = 0;           // filled since the last orphaning
  std::vector<StreamVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  StreamState state_;
  glm::mat4 view_projection_{1.0f};
};

}  // namespace engine::gl
