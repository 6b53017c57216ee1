// Vok_WheelLayoutGroup: a layout group that sets its children on an arc of a circle.
//
// With n children, child i goes to the group's position + "up" × m_radius turned clockwise (in
// the screen plane, world x–y, z = 0) by start + m_angle·i/n degrees, and gets the local rotation
// (0, 0, −(start + m_angle·i/n)). start is m_startAngle, or with `middle` the value that centres
// the arc on the top. Positions are world positions. The placing happens in the horizontal input
// calculation of the layout pass; the vertical one and both setters do nothing. Changing angle
// or startAngle asks for a layout rebuild.
#pragma once

#include "engine/ui/layout.h"

#include <glm/vec3.hpp>

namespace game {

class Vok_WheelLayoutGroup : public engine::LayoutGroup {
  LONGSHOT_COMPONENT(Vok_WheelLayoutGroup)

 public:
  void Fields(engine::FieldVisitor& v) override;

  float angle() const { return m_angle; }
  void SetAngle(float value);
  float startAngle() const { return m_startAngle; }
  void SetStartAngle(float value);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override {}
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}

  // q turned clockwise by `degrees` about c, in the x–y plane (z = 0).
  static glm::vec3 RotateClockwise(glm::vec3 q, glm::vec3 c, float degrees);

  bool middle = false;
  float m_angle = 360.0f;
  float m_radius = 50.0f;
  float m_startAngle = 0.0f;
};

}  // namespace game
