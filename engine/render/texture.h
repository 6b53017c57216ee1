// Textures: images the renderer samples, and render textures a camera draws into.
//
// A Texture is an Asset (shared, usually loaded through Resources::Load<Texture>("Textures/x")
// from a .png, .jpg or .jpeg file). It may keep a CPU copy of its pixels: RGBA8, rows stored
// bottom row first, so pixel (x, y) sits at texture coordinate ((x + 0.5) / width,
// (y + 0.5) / height) with (0, 0) the bottom-left corner. Changing pixels bumps revision(); the
// GPU backend re-uploads a texture whose revision differs from the one it uploaded.
//
// Textures loaded as resources read only the file's header at load (the size is known at once)
// and decode their pixels when something first asks for them (the GPU upload, GetPixel, …):
// a headless run, which never draws, never decodes. A renderer about to draw several pending
// textures hands them to DecodeTogether, which decodes them side by side on worker threads
// (decode_workers.h) and the calling thread. A file whose header reads but whose body does not
// decode is logged at first use and the texture then has no pixels.
//
// A RenderTexture has a size and a depth buffer but no CPU pixels; a camera whose target it is
// draws into it, and materials and UI may show it like any texture. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/render/decode_workers.h"
#include "engine/scene/fields.h"
#include "engine/scene/resources.h"

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::TextureFilter, {engine::TextureFilter::Point, "Point"},
                    {engine::TextureFilter::Bilinear, "Bilinear"}, {engine::TextureFilter::Trilinear, "Trilinear"});
LONGSHOT_ENUM_NAMES(engine::TextureWrap, {engine::TextureWrap::Repeat, "Repeat"},
                    {engine::TextureWrap::Clamp, "Clamp"});

namespace engine {

class Texture : public Asset {
 public:
  Texture() = default;
  // A texture with a CPU copy of width × height pixels, all `fill`. Sizes below 1 become 1.
  Texture(int width, int height, Color fill = Color::Clear());
  ~Texture() override = default;

  int width() const { return width_; }
  int height() const { return height_; }

  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Clamp;

  // CPU pixels (RGBA8, bottom row first); empty when the texture keeps none. Both decode a
  // deferred file first.
  bool hasPixels() const;
  std::span<const std::uint8_t> pixels() const;
  // True while the pixels of a deferred file are still undecoded.
  bool pixelsPending() const { return encoded_ != nullptr; }
  // Replaces size and pixels; rgba must hold width × height × 4 bytes (otherwise false, logged).
  bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Out-of-range reads give clear black; out-of-range writes and writes without pixels do nothing.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Frees the CPU copy (once the backend has uploaded it); the size stays.
  void DropPixels();

  std::uint64_t revision() const { return revision_; }

  // Decodes PNG or JPEG bytes; null (with the reason in *error) if they are not an image.
  static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> fileBytes, std::string* error = nullptr);
  // Reads and decodes a file; null (logged) if missing or not an image.
  static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);
  // Reads a file and its header now, decoding the pixels on first use (see above); null
  // (logged) if missing or its header is not an image's.
  static std::shared_ptr<Texture> LoadFileDeferred(const std::filesystem::path& file);
  // Decodes every pending texture of the list (repeats and null allowed) at once: all but one
  // on worker threads, one on the calling thread, which then waits for the others. Main thread.
  static void DecodeTogether(std::span<const Texture* const> textures);

 protected:
  void SetSize(int width, int height);
  void Touch() { ++revision_; }

 private:
  void DecodePending() const;

  int width_ = 0;
  int height_ = 0;
  // Decoding a deferred file fills pixels_ from encoded_ (or from the worker's result) inside
  // const readers. The bytes are shared with a worker's job, never changed.
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
  mutable std::shared_future<DecodedImage> decoding_;
  std::uint64_t revision_ = 1;
};

class RenderTexture final : public Texture {
 public:
  // depthBits: 0, 16 or 24 (other values become 24, logged). Sizes below 1 become 1.
  RenderTexture(int width, int height, int depthBits);

  int depthBits() const { return depth_bits_; }

  // The texture that draws without a camera target go to; null means the screen.
  static std::shared_ptr<RenderTexture> active();
  static void SetActive(std::shared_ptr<RenderTexture> texture);

 private:
  int depth_bits_ = 24;
};

}  // namespace engine
