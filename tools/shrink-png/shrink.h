// Area-average downscaling of RGBA8 pixels (any row order: rows stay in the order given).
// Each output pixel is the mean of the source pixels its footprint covers, weighted by how much
// of each it covers, so thin lines and text fade instead of vanishing as point sampling would.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tools {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;   // width × height × 4
};

// The image scaled to `width` pixels wide, its height following the aspect ratio (at least 1).
// An image no wider than `width` comes back unchanged.
PixelImage ShrinkToWidth(const PixelImage& source, int width);

}  // namespace tools
