/*
 * Moves content vertically with inertia. Drag events only record a speed; Update turns it into
 * movement each frame, so the content keeps gliding after the pointer lets go.
 */
#include "game/ui/widgets/gui_drag_panel.h"

#include "engine/scene/world.h"

namespace game {

void GUI_DragPanel::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("moveContent", moveContent);
  v.Field("maxZ", maxZ);
  v.Field("minZ", minZ);
}

void GUI_DragPanel::CenterOn(const engine::SceneObject* item) {
  engine::SceneObject* content = moveContent.get();
  if (!content || !item) return;
  content->transform().SetLocalPosition({0.0f, -item->transform().localPosition().y, 0.0f});
}

// Resets the reference point, so the first OnDrag does not measure from where the previous drag
// ended.
void GUI_DragPanel::OnBeginDrag(engine::PointerEventData& data) { mousePosition = data.position; }

void GUI_DragPanel::OnDrag(engine::PointerEventData& data) {
  zMoveSpeed = mousePosition.y - data.position.y;
  mousePosition = data.position;
  if (onDraging) onDraging();
}

void GUI_DragPanel::Update() {
  engine::SceneObject* content = moveContent.get();
  if (!content) return;
  engine::Transform& t = content->transform();
  const float dt = world() ? world()->clock().deltaTime() : 0.0f;
  const glm::vec3 position = t.localPosition();
  if (position.y >= minZ && position.y <= maxZ) {
    if (zMoveSpeed != 0.0f) zMoveSpeed += (0.0f - zMoveSpeed) * dt * 4.0f;
    // With speed 10, changeV 0 and dt 0.02, the speed first decays to 9.2, the target step is
    // -18.4, and changeV becomes -3.68.
    changeV += (zMoveSpeed * -100.0f * dt - changeV) * dt * 10.0f;
    const glm::vec3 next = position + glm::vec3(0.0f, changeV, 0.0f);
    // A step that would cross a bound is dropped whole, not shortened.
    if (next.y >= minZ && next.y <= maxZ) t.SetLocalPosition(next);
    return;
  }
  // Reached only when the content is already outside the range, for instance after CenterOn or a
  // change of bounds.
  if (t.localPosition().y > maxZ) t.SetLocalPosition({0.0f, maxZ, 0.0f});
  if (t.localPosition().y < minZ) t.SetLocalPosition({0.0f, minZ, 0.0f});
  zMoveSpeed = 0.0f;
}

}  // namespace game
