/*
 * Mirrors CPU-side textures, render textures and meshes as GL objects, made or refreshed when a
 * caller asks for them. Both caches find a slot by the asset's address, check through the weak
 * owner that it still belongs to the same asset, and compare revisions to decide on an upload.
 * Render textures share the texture map but are rebuilt by size instead. Collect sweeps out slots
 * whose asset has died. GL calls run throughout, destructors included, so the context must be
 * current for the caches' whole life.
 */
#include "engine/gl/gpu_resources.h"

#include "engine/core/log.h"
#include "engine/gl/device.h"
#include "engine/gl/stream.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cstring>

namespace engine::gl {
namespace {

GLint MinFilter(TextureFilter filter) {
  switch (filter) {
    case TextureFilter::Point:
      return GL_NEAREST;
    case TextureFilter::Trilinear:
      return GL_LINEAR_MIPMAP_LINEAR;
    case TextureFilter::Bilinear:
    default:
      return GL_LINEAR;
  }
}

void SetSampling(const Texture& texture, bool mipmaps) {
  const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  GLint min = MinFilter(texture.filter);
  // A mipmap filter on a texture that has only level 0 makes it incomplete in GL, and it would not
  // sample its image; plain linear needs no further levels.
  if (!mipmaps && min == GL_LINEAR_MIPMAP_LINEAR) min = GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
}

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  std::uint8_t color[4];
  glm::vec2 uv;
};
// The attribute offsets and stride come from this struct: 12 bytes of position, 12 of normal, 4 of
// colour and 8 of uv, with no padding between them.
static_assert(sizeof(MeshVertex) == 36);

// Whether a slot keyed by this asset's address was left by another asset (one that died and
// handed its address on) or was never filled.
template <class T>
bool HeldByAnother(const std::weak_ptr<const T>& owner, const std::shared_ptr<T>& asset) {
  // Two pointers share an owner when neither orders before the other. This compares control
  // blocks, not addresses, so it tells a dead asset from a new one at the same address. The empty
  // owner of a fresh slot also differs from a live asset.
  return owner.owner_before(asset) || asset.owner_before(owner) || owner.expired();
}

// Frees the GL objects of the assets that no longer exist and drops their slots.
template <class Map, class FreeEntry>
void CollectExpired(Map& entries, FreeEntry free) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->second.owner.expired()) {
      free(it->second);
      // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- textures

TextureCache::TextureCache(Device& device) : device_(&device) {
  glGenTextures(1, &white_);
  device_->BindTexture(white_);
  const std::uint8_t pixel[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // GL's default minifying filter expects mipmaps, which this single-level texture lacks, so the
  // filter has to be set here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) Free(entry);
  if (white_) glDeleteTextures(1, &white_);
}

// Frees the GL objects; the entry keeps its owner.
void TextureCache::Free(Entry& entry) {
  if (entry.framebuffer) glDeleteFramebuffers(1, &entry.framebuffer);
  if (entry.depth) glDeleteRenderbuffers(1, &entry.depth);
  if (entry.texture) glDeleteTextures(1, &entry.texture);
  entry.texture = entry.framebuffer = entry.depth = 0;
  // Upload takes revision 0 to mean that the slot holds no image yet, so it must be reset together
  // with the texture name.
  entry.revision = 0;
  entry.width = entry.height = 0;
}

TextureCache::Entry& TextureCache::Lookup(const std::shared_ptr<Texture>& texture) {
  // Creates an empty slot on first use. References into an unordered_map survive rehashing, so the
  // returned entry stays usable until it is erased.
  Entry& entry = entries_[texture.get()];
  if (HeldByAnother(entry.owner, texture)) {
    Free(entry);
    entry.owner = texture;
  }
  return entry;
}

void TextureCache::Upload(Entry& entry, const Texture& texture) {
  // A changed revision refills the same texture name, so names handed out by earlier Get calls
  // stay valid.
  if (!entry.texture) glGenTextures(1, &entry.texture);
  device_->BindTexture(entry.texture);
  const bool mipmaps = texture.filter == TextureFilter::Trilinear;
  if (texture.hasPixels()) {
    // Rows bottom first, as GL reads them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  } else if (entry.revision == 0) {
    // Only a slot without an image gets the white pixel. A texture that was uploaded before and
    // has since dropped its CPU pixels keeps the image already on the GPU.
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }
  // The placeholder and a retained image get no new mip levels here, so Trilinear is lowered to
  // linear for them.
  SetSampling(texture, mipmaps && texture.hasPixels());
  entry.width = texture.width();
  entry.height = texture.height();
  entry.revision = texture.revision();
}

void TextureCache::MakeTarget(Entry& entry, const RenderTexture& texture) {
  const int width = texture.width(), height = texture.height();
  // The picture lives only on the GPU, so a matching size must keep the storage; rebuilding it
  // would lose what was drawn.
  if (entry.framebuffer && entry.width == width && entry.height == height) return;
  Free(entry);
  glGenTextures(1, &entry.texture);
  device_->BindTexture(entry.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetSampling(texture, false);
  glGenFramebuffers(1, &entry.framebuffer);
  device_->BindFramebuffer(entry.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.texture, 0);
  if (texture.depthBits() > 0) {
    glGenRenderbuffers(1, &entry.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, entry.depth);
    // Depth requests of 1 to 16 bits get 16-bit storage and anything above gets 24-bit; a request
    // of 0 leaves the framebuffer without a depth attachment.
    glRenderbufferStorage(GL_RENDERBUFFER, texture.depthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                          width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, entry.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::Error("gl: render texture {0}x{1} is not a complete framebuffer", width, height);
  // Storage allocated from a null pointer has undefined contents, so it is cleared to transparent
  // black through the framebuffer bound above.
  const GLfloat clear[4] = {0, 0, 0, 0};
  glClearBufferfv(GL_COLOR, 0, clear);
  entry.width = width;
  entry.height = height;
  entry.revision = texture.revision();
}

GLuint TextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture) return white_;
  Entry& entry = Lookup(texture);
  // A render texture can be sampled before a camera has drawn into it, so its storage is made here
  // too. It has to be told apart at run time because both kinds arrive as Texture.
  if (auto* target = dynamic_cast<const RenderTexture*>(texture.get())) {
    MakeTarget(entry, *target);
    return entry.texture;
  }
  if (!entry.texture || entry.revision != texture->revision()) Upload(entry, *texture);
  return entry.texture;
}

RenderTarget TextureCache::Target(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return {};
  Entry& entry = Lookup(texture);
  // Get and Target reach the same slot, so the texture sampled is the one attached to this
  // framebuffer.
  MakeTarget(entry, *texture);
  return {entry.framebuffer, entry.width, entry.height};
}

void TextureCache::Collect() { CollectExpired(entries_, &TextureCache::Free); }

// ---------------------------------------------------------------- meshes

MeshCache::~MeshCache() {
  for (auto& [key, entry] : entries_) Free(entry);
}

void MeshCache::Free(Entry& entry) {
  if (entry.vertexArray) glDeleteVertexArrays(1, &entry.vertexArray);
  if (entry.vertices) glDeleteBuffers(1, &entry.vertices);
  if (entry.indices) glDeleteBuffers(1, &entry.indices);
  // Unlike the texture version, this clears the owner as well, so Get must assign the owner after
  // calling it.
  entry = Entry{};
}

void MeshCache::Upload(Entry& entry, const Mesh& mesh) {
  if (!entry.vertexArray) {
    glGenVertexArrays(1, &entry.vertexArray);
    glGenBuffers(1, &entry.vertices);
    glGenBuffers(1, &entry.indices);
    // The vertex array has to be bound first: it records the index buffer binding and the
    // attribute layout set below. Each glVertexAttribPointer call also captures the array buffer
    // bound at that moment, so later uploads need not repeat this setup.
    device_->BindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so a stored 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  } else {
    device_->BindVertexArray(entry.vertexArray);
    // The vertex array does not restore the GL_ARRAY_BUFFER binding, so it is bound again for the
    // glBufferData call below.
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
  }
  const std::size_t count = mesh.vertexCount();
  const auto& positions = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& colors = mesh.colors();
  const auto& uv = mesh.uv();
  scratch_.resize(count * sizeof(MeshVertex));
  for (std::size_t i = 0; i < count; ++i) {
    MeshVertex v;
    v.position = positions[i];
    // Normals, colours and uv are optional. An array whose length differs from the vertex count is
    // ignored as a whole, giving a zero normal, white or a zero uv, so a short array is not read
    // past its end.
    v.normal = normals.size() == count ? normals[i] : glm::vec3(0.0f);
    PackColor(colors.size() == count ? colors[i] : Color::White(), v.color);
    v.uv = uv.size() == count ? uv[i] : glm::vec2(0.0f);
    // The scratch buffer is raw bytes, so each vertex is copied to its offset; vertex 2 starts at
    // byte 72.
    std::memcpy(scratch_.data() + i * sizeof(MeshVertex), &v, sizeof(MeshVertex));
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), scratch_.data(), GL_DYNAMIC_DRAW);
  const auto& triangles = mesh.triangles();
  // The element buffer belongs to the vertex array, which is bound.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(std::uint32_t)),
               triangles.data(), GL_DYNAMIC_DRAW);
  entry.indexCount = static_cast<GLsizei>(triangles.size());
  entry.revision = mesh.revision();
}

GpuMesh MeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
  // Returning before the map is touched means that a null or empty mesh creates no slot.
  if (!mesh || mesh->triangles().empty()) return {};
  Entry& entry = entries_[mesh.get()];
  if (HeldByAnother(entry.owner, mesh)) {
    Free(entry);
    entry.owner = mesh;
  }
  if (!entry.vertexArray || entry.revision != mesh->revision()) Upload(entry, *mesh);
  return {entry.vertexArray, entry.indexCount};
}

void MeshCache::Collect() { CollectExpired(entries_, &MeshCache::Free); }

}  // namespace engine::gl
