/*
 * Checks that the buffer covers the whole picture, creates the parent folder, then encodes with
 * stb's vertical flip switched on for that one call.
 */
#include "engine/render/png_file.h"

#include "engine/core/log.h"

#include <stb_image_write.h>

#include <system_error>

namespace engine {

bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> pixels) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // The signs are tested first, because a negative width wraps to a huge rowBytes; 2 × 2 pixels
  // need 16 bytes, and a longer buffer is accepted.
  if (width <= 0 || height <= 0 || pixels.size() < rowBytes * static_cast<std::size_t>(height)) {
    log::Error("png: {0}x{1} pixels do not fit the data given for {2}", width, height, file.string());
    return false;
  }
  std::error_code error;
  // error is not read: a folder that could not be made shows up as a failed write below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  // The PNG's first row is the picture's top, the last of ours.
  stbi_flip_vertically_on_write(1);
  const int ok = stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), static_cast<int>(rowBytes));
  // Reset before the result is tested, so the failure path restores it too.
  stbi_flip_vertically_on_write(0);
  if (!ok) {
    log::Error("png: could not write {0}", file.string());
    return false;
  }
  return true;
}

}  // namespace engine
