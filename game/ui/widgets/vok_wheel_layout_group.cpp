/*
 * Spreads a layout group's children round an arc by rotating one starting direction about the
 * group's position.
 */
#include "game/ui/widgets/vok_wheel_layout_group.h"

#include "engine/scene/scene_object.h"

#include <cmath>
#include <numbers>

namespace game {

void Vok_WheelLayoutGroup::Fields(engine::FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v.Field("middle", middle);
  v.Field("m_angle", m_angle);
  v.Field("m_radius", m_radius);
  v.Field("m_startAngle", m_startAngle);
}

void Vok_WheelLayoutGroup::SetAngle(float value) {
  m_angle = value;
  SetDirty();
}

void Vok_WheelLayoutGroup::SetStartAngle(float value) {
  m_startAngle = value;
  SetDirty();
}

// Negating the angle makes the usual anticlockwise formula turn clockwise: (0, 1) about the origin
// by 90 degrees gives (1, 0).
glm::vec3 Vok_WheelLayoutGroup::RotateClockwise(glm::vec3 q, glm::vec3 c, float degrees) {
  const float a = -degrees * std::numbers::pi_v<float> / 180.0f;
  const float dx = q.x - c.x, dy = q.y - c.y;
  return {c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a), 0.0f};
}

void Vok_WheelLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const auto& children = rectChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const float step = m_angle / static_cast<float>(n);
  // Three children over 90 degrees give a step of 30 and a start of 15 − 45 = −30, so they sit at
  // −30, 0 and 30.
  const float start = middle ? step * 0.5f - m_angle * 0.5f : m_startAngle;
  const glm::vec3 c = transform().position();
  const glm::vec3 first = RotateClockwise(c + glm::vec3(0.0f, 1.0f, 0.0f), c, start);
  const glm::vec3 direction = first - c;
  for (int i = 0; i < n; ++i) {
    engine::RectTransform* child = children[static_cast<std::size_t>(i)].get();
    if (!child) continue;
    // Dividing by n rather than n − 1 keeps the last child off the first on a full circle.
    const float turn = m_angle * static_cast<float>(i) / static_cast<float>(n);
    child->transform().SetPosition(RotateClockwise(c + direction * m_radius, c, turn));
    // Negative because positive z rotation is anticlockwise; each child's up then points outwards.
    child->transform().SetLocalEulerAngles({0.0f, 0.0f, -(start + step * static_cast<float>(i))});
  }
}

}  // namespace game
