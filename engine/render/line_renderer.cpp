/*
 * Holds a line's points and its end widths and colours, and answers what a strip builder asks:
 * points in world space, and width and colour at a share of the line. Shares outside 0 to 1 are
 * clamped to the ends.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/log.h"
#include "engine/scene/transform.h"

#include <algorithm>

namespace engine {

void LineRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v.Field("positions", positions);
  v.Field("startWidth", startWidth);
  v.Field("endWidth", endWidth);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("useWorldSpace", useWorldSpace);
}

void LineRenderer::SetPosition(std::size_t index, glm::vec3 point) {
  // The index is unsigned, so one test covers both ends. This never grows the list.
  if (index >= positions.size()) {
    log::Error("LineRenderer: position {0} outside the {1} points", index, positions.size());
    return;
  }
  positions[index] = point;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<glm::vec3> out;
  out.reserve(positions.size());
  for (const glm::vec3& p : positions) out.push_back(transform().TransformPoint(p));
  return out;
}

float LineRenderer::WidthAt(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  // Widths 0.1 and 0.3 give 0.15 at t = 0.25.
  return startWidth + (endWidth - startWidth) * t;
}

Color LineRenderer::ColorAt(float t) const { return Color::Lerp(startColor, endColor, std::clamp(t, 0.0f, 1.0f)); }

}  // namespace engine
