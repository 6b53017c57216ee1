// The engine's one PNG writer: screenshots, saved textures and test pictures all go through it.
//
// Pixels are RGBA8 with the bottom row first (as GL reads them and as Texture keeps them); the
// file is written top row first, as PNG wants. Missing parent folders are created. Failures
// (pixels that do not fill width × height, a file that cannot be written) are logged and
// reported as false. Main thread only: the encoder's row-order switch is process-wide.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> pixels);

}  // namespace engine
