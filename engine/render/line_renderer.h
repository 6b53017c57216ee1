// LineRenderer: a strip through a list of points, of a width and colour that run from start to
// end. Points are world positions when useWorldSpace, else in the object's local space. Fewer
// than two points draw nothing. The backend builds a camera-facing strip from this state.
#pragma once

#include "engine/render/renderer.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class LineRenderer : public Renderer {
  LONGSHOT_COMPONENT(LineRenderer)

 public:
  std::vector<glm::vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;

  void Fields(FieldVisitor& v) override;

  std::size_t positionCount() const { return positions.size(); }
  void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
  // Sets an existing point; indices outside the list are ignored (logged).
  void SetPosition(std::size_t index, glm::vec3 point);
  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(Color color) { startColor = endColor = color; }

  // The points in world space.
  std::vector<glm::vec3> WorldPositions() const;
  // Width and colour at a share 0..1 of the point list (linear in point index).
  float WidthAt(float t) const;
  Color ColorAt(float t) const;
};

}  // namespace engine
