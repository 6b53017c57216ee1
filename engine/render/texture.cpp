#include "engine/render/texture.h"

#include "engine/core/log.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace engine {
namespace {

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::shared_ptr<RenderTexture>& ActiveRenderTexture() {
  static std::shared_ptr<RenderTexture> active;
  return active;
}

}  // namespace

Texture::Texture(int width, int height, Color fill) {
  SetSize(width, height);
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
  const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], rgba, 4);
}

void Texture::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

bool Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  if (width < 1 || height < 1 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    log::Error("Texture '{0}': {1} bytes of pixels do not make {2}x{3} RGBA", path, rgba.size(), width, height);
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  Touch();
  return true;
}

Color Texture::GetPixel(int x, int y) const {
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color) {
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
  Touch();
}

void Texture::DropPixels() {
  pixels_.clear();
  pixels_.shrink_to_fit();
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> fileBytes, std::string* error) {
  if (fileBytes.empty() || fileBytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    if (error) *error = "no image data";
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(fileBytes.data(), static_cast<int>(fileBytes.size()), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "not an image";
    return nullptr;
  }
  // Image files store the top row first; ours is the bottom row first.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) std::memcpy(&rgba[static_cast<std::size_t>(h - 1 - y) * row], data + y * row, row);
  stbi_image_free(data);
  auto texture = std::make_shared<Texture>();
  texture->SetPixels(w, h, std::move(rgba));
  return texture;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::Error("Texture: cannot read '{0}'", file.string());
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto texture = Decode(bytes, &error);
  if (!texture) log::Error("Texture: '{0}' is not a PNG or JPEG image ({1})", file.string(), error);
  return texture;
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
