// GPU copies of engine assets: textures, render-texture framebuffers and meshes.
//
// Contract: main thread, with the Device's context current. The caches hold GL objects keyed by
// the asset's address and remember the asset weakly: an asset whose revision changed is
// uploaded again at its next use, and Collect() (once per frame) frees the GL objects of assets
// that no longer exist, so an address reused by a new asset never shows the old picture.
// A texture without CPU pixels that was never uploaded samples as opaque white; a render
// texture samples as whatever its camera drew last (transparent black before the first draw).
#pragma once

#include "engine/gl/gl_api.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {

class Device;

struct RenderTarget {
  GLuint framebuffer = 0;   // 0: the default framebuffer
  int width = 0, height = 0;
};

class TextureCache {
 public:
  explicit TextureCache(Device& device);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL texture to sample for this asset (white for null).
  GLuint Get(const std::shared_ptr<Texture>& texture);
  GLuint white() const { return white_; }
  // The framebuffer a camera draws into for this render texture, made on first use.
  RenderTarget Target(const std::shared_ptr<RenderTexture>& texture);

  void Collect();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Texture> owner;
    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLuint depth = 0;
    std::uint64_t revision = 0;
    int width = 0, height = 0;
  };
  Entry& Lookup(const std::shared_ptr<Texture>& texture);
  void Upload(Entry& entry, const Texture& texture);
  void MakeTarget(Entry& entry, const RenderTexture& texture);
  static void Free(Entry& entry);

  Device* device_;
  GLuint white_ = 0;
  std::unordered_map<const Texture*, Entry> entries_;
};

// A mesh on the GPU: one interleaved vertex buffer and an index buffer in a vertex array.
struct GpuMesh {
  GLuint vertexArray = 0;
  GLsizei indexCount = 0;
};

class MeshCache {
 public:
  explicit MeshCache(Device& device) : device_(&device) {}
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // Null mesh or no triangles: indexCount 0.
  GpuMesh Get(const std::shared_ptr<Mesh>& mesh);
  void Collect();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> owner;
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    std::uint64_t revision = 0;
    GLsizei indexCount = 0;
  };
  void Upload(Entry& entry, const Mesh& mesh);
  static void Free(Entry& entry);

  Device* device_;
  std::unordered_map<const Mesh*, Entry> entries_;
  std::vector<unsigned char> scratch_;   // interleaved vertices, kept for its capacity
};

}  // namespace engine::gl
