/*
 * Keeps images as RGBA bytes and decodes PNG and JPEG files into them, either at once or on first
 * use. A deferred load takes the size from the header and parks the file's bytes in encoded_; the
 * pixel accessors then go through DecodePending, which fills pixels_ and lets the bytes go.
 * DecodeTogether starts decodes on workers and leaves their futures in decoding_, where
 * DecodePending collects them. Replacing or dropping pixels also discards this pending state, so
 * an old file cannot overwrite newer content later.
 */
#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/core/whole_file.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>

namespace engine {
namespace {

// Clamping first keeps the result within a byte: 0.5 rounds to 128 and 1.5 becomes 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Decodes PNG or JPEG bytes into RGBA8 rows, bottom row first; false (reason in *error) if the
// bytes are not an image. Touches nothing shared: worker threads run it too.
bool DecodeRows(std::span<const std::uint8_t> fileBytes, int& width, int& height, std::vector<std::uint8_t>& rgba,
                std::string* error) {
  // stb_image takes the length as an int, so larger sizes are refused before the cast.
  if (fileBytes.empty() || fileBytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    if (error) *error = "no image data";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for four channels whatever the file holds, which is what makes a row w * 4
  // bytes; channels only receives the file's own count.
  stbi_uc* data = stbi_load_from_memory(fileBytes.data(), static_cast<int>(fileBytes.size()), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "not an image";
    return false;
  }
  // Image files store the top row first; ours is the bottom row first.
  rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // In an image three rows high, file row 0 lands in row 2 and row 2 in row 0.
  for (int y = 0; y < h; ++y) std::memcpy(&rgba[static_cast<std::size_t>(h - 1 - y) * row], data + y * row, row);
  stbi_image_free(data);
  width = w;
  height = h;
  return true;
}

// An empty optional means the read failed and was logged, so callers just return null. An empty
// vector is left for them to reject.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(file, bytes)) {
    log::Error("Texture: cannot read '{0}'", file.string());
    return std::nullopt;
  }
  return bytes;
}

// The static holds a share of ownership, keeping the active target alive until another is set.
std::shared_ptr<RenderTexture>& ActiveRenderTexture() {
  static std::shared_ptr<RenderTexture> active;
  return active;
}

}  // namespace

Texture::Texture(int width, int height, Color fill) {
  SetSize(width, height);
  // Uses the members, which SetSize has raised to at least 1, not the arguments: a request for 0
  // by 5 gives 1 by 5, or 20 bytes.
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
  const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], rgba, 4);
}

void Texture::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

bool Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  // The sign tests come first because a negative size would wrap to a huge value in the cast.
  if (width < 1 || height < 1 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    log::Error("Texture '{0}': {1} bytes of pixels do not make {2}x{3} RGBA", path, rgba.size(), width, height);
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  // With the old file still pending, the next read would decode it over these pixels.
  encoded_.reset();
  decoding_ = {};
  Touch();
  return true;
}

Color Texture::GetPixel(int x, int y) const {
  DecodePending();
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // Four bytes per pixel, row by row: in a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1)
  // * 4 = 36.
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color) {
  // Without this, a deferred texture would still have no pixels and the write would be lost.
  DecodePending();
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
  Touch();
}

// The revision is left alone, so freeing the copy does not look like new content to upload.
// shrink_to_fit is there because clear keeps the capacity. A file still pending is given up
// undecoded.
void Texture::DropPixels() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  encoded_.reset();
  decoding_ = {};
}

// Runs at most once per deferred file, because encoded_ is released on failure too, and so an
// error is logged once. A submitted job is waited for; otherwise the decode happens on this
// thread. The revision does not change, since this only produces the content the texture already
// stood for.
void Texture::DecodePending() const {
  if (!encoded_) return;
  DecodedImage image;
  bool done = false;
  if (decoding_.valid()) {
    try {
      image = decoding_.get();
      done = true;
    } catch (const std::future_error&) {
      // The workers stopped (process exit) before this job began: decode here instead.
    }
  }
  // Empty rgba is the failure mark, matching what the worker's job returns.
  if (!done && !DecodeRows(*encoded_, image.width, image.height, image.rgba, &image.error)) image.rgba.clear();
  encoded_.reset();
  decoding_ = {};
  if (image.rgba.empty()) {
    log::Error("Texture '{0}': the image does not decode ({1}); it has no pixels", path, image.error);
    pixels_.clear();
  } else if (image.width != width_ || image.height != height_) {
    // The header promised another size than the body holds: keep the size everyone has seen.
    log::Error("Texture '{0}': the image decodes to {1}x{2}, not {3}x{4}; it has no pixels", path, image.width,
               image.height, width_, height_);
    pixels_.clear();
  } else {
    pixels_ = std::move(image.rgba);
  }
}

bool Texture::hasPixels() const {
  DecodePending();
  return !pixels_.empty();
}

std::span<const std::uint8_t> Texture::pixels() const {
  DecodePending();
  return pixels_;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> fileBytes, std::string* error) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  if (!DecodeRows(fileBytes, w, h, rgba, error)) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->SetPixels(w, h, std::move(rgba));
  return texture;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
  auto bytes = ReadBytes(file);
  if (!bytes) return nullptr;
  std::string error;
  auto texture = Decode(*bytes, &error);
  if (!texture) log::Error("Texture: '{0}' is not a PNG or JPEG image ({1})", file.string(), error);
  return texture;
}

std::shared_ptr<Texture> Texture::LoadFileDeferred(const std::filesystem::path& file) {
  auto bytes = ReadBytes(file);
  if (!bytes) return nullptr;
  int w = 0, h = 0, channels = 0;
  const bool sized = !bytes->empty() && bytes->size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
                     stbi_info_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels) != 0 &&
                     w > 0 && h > 0;
  if (!sized) {
    const char* reason = bytes->empty() ? "no image data" : stbi_failure_reason();
    log::Error("Texture: '{0}' is not a PNG or JPEG image ({1})", file.string(), reason ? reason : "not an image");
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->SetSize(w, h);
  // Shared and const, so that a worker's job can go on reading the bytes after the texture has let
  // go of them.
  auto encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
  texture->encoded_ = std::move(encoded);
  return texture;
}

void Texture::DecodeTogether(std::span<const Texture* const> textures) {
  std::vector<const Texture*> pending;
  // Drops null, decoded and repeated entries; a repeat of the first would otherwise go to a worker
  // as well.
  for (const Texture* t : textures)
    if (t && t->pixelsPending() && std::find(pending.begin(), pending.end(), t) == pending.end()) pending.push_back(t);
  // The first is decoded here; the others go to the workers first, so that all run at once.
  for (std::size_t i = 1; i < pending.size(); ++i) {
    const Texture& t = *pending[i];
    if (t.decoding_.valid()) continue;
    // The job captures the bytes, not the texture, so it touches no member and does not depend on
    // the texture's lifetime.
    t.decoding_ = DecodeWorkers::Submit([encoded = t.encoded_] {
      DecodedImage image;
      if (!DecodeRows(*encoded, image.width, image.height, image.rgba, &image.error)) image.rgba.clear();
      return image;
    });
  }
  for (const Texture* t : pending) t->DecodePending();
}

RenderTexture::RenderTexture(int width, int height, int depthBits) {
  SetSize(width, height);
  if (depthBits != 0 && depthBits != 16 && depthBits != 24) {
    log::Warning("RenderTexture: depth of {0} bits is not offered; using 24", depthBits);
    depthBits = 24;
  }
  depth_bits_ = depthBits;
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return ActiveRenderTexture(); }
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) { ActiveRenderTexture() = std::move(texture); }

}  // namespace engine
