/*
 * Works out, separately for columns and rows, which source pixels each output position covers,
 * then averages them into a new image. ShrinkToWidth calls CoverageOf once per axis and multiplies
 * a row share by a column share to weigh each source pixel. The source is only read, and no state
 * outlives a call.
 */
#include "tools/shrink-png/shrink.h"

#include <algorithm>
#include <cmath>

namespace tools {
namespace {

// For one output pixel along an axis: the first source pixel its footprint touches, and the share
// of each source pixel from there on that the footprint covers.
struct Coverage {
  int first = 0;
  std::vector<double> weights;
};

// For 5 source pixels shrunk to 2 the scale is 2.5: cell 0 starts at 0 with weights 1, 1, 0.5 and
// cell 1 starts at 2 with 0.5, 1, 1, so pixel 2 is split between them.
std::vector<Coverage> CoverageOf(int outputSize, int sourceSize) {
  const double scale = static_cast<double>(sourceSize) / outputSize;
  std::vector<Coverage> cells(static_cast<std::size_t>(outputSize));
  for (int i = 0; i < outputSize; ++i) {
    // The cap stops a product rounded slightly above sourceSize from adding a pixel past the edge.
    const double begin = i * scale, end = std::min<double>(sourceSize, (i + 1) * scale);
    Coverage& cell = cells[static_cast<std::size_t>(i)];
    cell.first = static_cast<int>(std::floor(begin));
    for (int s = cell.first; s < end; ++s) cell.weights.push_back(std::min<double>(s + 1, end) - std::max<double>(s, begin));
  }
  return cells;
}

}  // namespace

PixelImage ShrinkToWidth(const PixelImage& source, int width) {
  if (width <= 0 || source.width <= width) return source;
  // A 1000×3 source at width 100 gives 0.3, which rounds to 0 and is raised to 1.
  const int height = std::max(1, static_cast<int>(std::lround(static_cast<double>(source.height) * width / source.width)));
  const std::vector<Coverage> columns = CoverageOf(width, source.width);
  const std::vector<Coverage> rows = CoverageOf(height, source.height);
  PixelImage out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    const Coverage& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      const Coverage& column = columns[static_cast<std::size_t>(x)];
      double sum[4] = {0, 0, 0, 0}, total = 0;
      for (std::size_t r = 0; r < row.weights.size(); ++r)
        for (std::size_t c = 0; c < column.weights.size(); ++c) {
          const double w = row.weights[r] * column.weights[c];
          const std::size_t at = (static_cast<std::size_t>(row.first + static_cast<int>(r)) * source.width +
                                  static_cast<std::size_t>(column.first + static_cast<int>(c))) * 4;
          for (int k = 0; k < 4; ++k) sum[k] += w * source.rgba[at + static_cast<std::size_t>(k)];
          // Dividing by the summed weights turns the weighted sum into a mean, whatever the
          // footprint's area.
          total += w;
        }
      std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[k] / total), 0L, 255L));
    }
  }
  return out;
}

}  // namespace tools
