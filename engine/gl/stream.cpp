/*
 * Collects triangles in CPU vectors and draws them as one batch when the state or matrix changes,
 * or when Flush is called. SetState and SetViewProjection come before the geometry they apply to.
 * Flush uploads the batch behind the earlier ones in two GPU buffers, with Reserve starting them
 * afresh when either lacks room. Indices are relative to the pending batch until Flush shifts them
 * to their place in the vertex buffer.
 */
#include "engine/gl/stream.h"

#include "engine/gl/device.h"
#include "engine/gl/shader.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace engine::gl {

void PackColor(const Color& color, std::uint8_t out[4]) {
  // Clamping comes first because converting an out-of-range float to a byte is undefined. Adding
  // 0.5 rounds: 0.5 gives 128, and 1.0 gives 255.5, cut to 255.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  out[0] = byte(color.r);
  out[1] = byte(color.g);
  out[2] = byte(color.b);
  out[3] = byte(color.a);
}

bool StreamState::operator==(const StreamState& other) const {
  if (program != other.program || texture != other.texture || blend != other.blend || clip != other.clip) return false;
  // With clipping off the rectangle has no effect, so a leftover one must not split a batch.
  if (!clip) return true;
  return std::equal(clipRect, clipRect + 4, other.clipRect);
}

Stream::Stream(Device& device) : device_(&device) {
  glGenVertexArrays(1, &vertex_array_);
  glGenBuffers(1, &vertex_buffer_);
  glGenBuffers(1, &index_buffer_);
  // The vertex array records the index buffer binding and the attribute layout, so it must be
  // bound before both are set.
  device_->BindVertexArray(vertex_array_);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, position)));
  glEnableVertexAttribArray(1);
  // GL_TRUE maps bytes 0 to 255 onto 0.0 to 1.0 for the shader.
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, uv)));
  // Room for 1024 quads, at four vertices and six indices each.
  vertices_.reserve(4096);
  indices_.reserve(6144);
}

Stream::~Stream() {
  glDeleteVertexArrays(1, &vertex_array_);
  glDeleteBuffers(1, &vertex_buffer_);
  glDeleteBuffers(1, &index_buffer_);
}

void Stream::SetViewProjection(const glm::mat4& viewProjection) {
  if (viewProjection == view_projection_) return;
  // Pending triangles were added under the old matrix, so they are drawn before it is replaced;
  // SetState keeps the same order.
  Flush();
  view_projection_ = viewProjection;
}

void Stream::SetState(const StreamState& state) {
  if (state == state_) return;
  Flush();
  state_ = state;
}

void Stream::AddQuad(const StreamVertex& bl, const StreamVertex& br, const StreamVertex& tl, const StreamVertex& tr) {
  // Taken before the corners are pushed: with 8 vertices pending, the quad's indices are 8, 10, 9,
  // 9, 10, 11.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back(bl);
  vertices_.push_back(br);
  vertices_.push_back(tl);
  vertices_.push_back(tr);
  // Clockwise on screen for a quad laid out with x right and y up; the stream draws without
  // culling, so mirrored quads show too.
  for (std::uint32_t i : {0u, 2u, 1u, 1u, 2u, 3u}) indices_.push_back(base + i);
}

void Stream::AddTriangle(const StreamVertex& a, const StreamVertex& b, const StreamVertex& c) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  for (std::uint32_t i : {0u, 1u, 2u}) indices_.push_back(base + i);
}

// Works on the currently bound buffers, so Flush binds them first.
void Stream::Reserve(std::size_t vertices, std::size_t indices) {
  // Later batches of a frame append behind the earlier ones, so the GPU can still be reading
  // those; a full buffer is orphaned (the driver hands out fresh storage) and filled from the start.
  if (vertex_used_ + vertices > vertex_capacity_ || index_used_ + indices > index_capacity_) {
    // Capacities never shrink. With 16000 of 16384 vertices used, a batch of 500 restarts at 0 in
    // storage of the same size; a batch of 20000 raises the capacity to 20000. Both buffers are
    // renewed together because both offsets are reset.
    vertex_capacity_ = std::max({vertices, vertex_capacity_, std::size_t{16384}});
    index_capacity_ = std::max({indices, index_capacity_, std::size_t{24576}});
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertex_capacity_ * sizeof(StreamVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index_capacity_ * sizeof(std::uint32_t)), nullptr,
                 GL_STREAM_DRAW);
    vertex_used_ = index_used_ = 0;
  }
}

void Stream::Flush() {
  if (indices_.empty()) {
    vertices_.clear();
    return;
  }
  // Without a valid program the batch is dropped: the vectors are still cleared below.
  if (state_.program && state_.program->valid()) {
    device_->UseProgram(state_.program->id());
    // Uniforms belong to a program, so the matrix is sent with each batch; this program may still
    // hold an older one.
    glUniformMatrix4fv(state_.program->uniforms().viewProjection, 1, GL_FALSE, glm::value_ptr(view_projection_));
    device_->BindTexture(state_.texture);
    device_->SetBlend(state_.blend);
    if (state_.clip)
      device_->SetScissor(true, state_.clipRect[0], state_.clipRect[1], state_.clipRect[2], state_.clipRect[3]);
    else
      device_->SetScissor(false);
    device_->BindVertexArray(vertex_array_);
    // The GL_ARRAY_BUFFER binding is not part of the vertex array, so without this line the upload
    // could land in another buffer.
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    Reserve(vertices_.size(), indices_.size());
    // No base-vertex draws in ES 3.0: the indices carry the offset.
    const auto base = static_cast<std::uint32_t>(vertex_used_);
    // With 100 vertices already in the buffer, index 2 becomes 102.
    if (base != 0)
      for (std::uint32_t& index : indices_) index += base;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertex_used_ * sizeof(StreamVertex)),
                    static_cast<GLsizeiptr>(vertices_.size() * sizeof(StreamVertex)), vertices_.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(index_used_ * sizeof(std::uint32_t)),
                    static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(index_used_ * sizeof(std::uint32_t)));
    device_->CountDraw(indices_.size() / 3);
    // Advanced only after the draw, since the upload and draw offsets above are the batch's start.
    vertex_used_ += vertices_.size();
    index_used_ += indices_.size();
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine::gl
