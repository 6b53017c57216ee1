// GUI_DragPanel: vertical content dragged with inertia between minZ and maxZ (the content's
// local y).
//
// A drag sets zMoveSpeed to the pointer's downward movement since the last drag event (pixels)
// and calls onDraging. Every frame, while the content's y is inside the range, the speed decays
// (× (1 − 4·dt)), the step changeV follows −100·speed·dt smoothly (rate 10), and the content
// moves by changeV when that keeps it inside; outside the range it is put back on the nearer
// bound at (0, bound, 0) — losing its x and z — and stops. dt is the scaled game clock's frame.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_events.h"

#include <glm/vec2.hpp>

#include <functional>

namespace game {

class GUI_DragPanel : public engine::Component, public engine::BeginDragHandler, public engine::DragHandler {
  LONGSHOT_COMPONENT(GUI_DragPanel)

 public:
  void Fields(engine::FieldVisitor& v) override;

  void SetMaxMin(float min, float max) {
    minZ = min;
    maxZ = max;
  }
  // Puts the item at the panel's origin: content local position (0, −item's local y, 0).
  void CenterOn(const engine::SceneObject* item);
  bool isMove() const { return zMoveSpeed != 0.0f; }

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;

  std::function<void()> onDraging;
  engine::Ref<engine::SceneObject> moveContent;
  float maxZ = 0.0f;
  float minZ = 0.0f;
  glm::vec2 mousePosition{0.0f};
  float zMoveSpeed = 0.0f;
  float changeV = 0.0f;

 protected:
  void Update() override;
};

}  // namespace game
