// GUI_ScrollChildCenter: a horizontal strip of pages (the children of `content`, a rect with a
// grid layout whose cell width w is the page width) that snaps to a page.
//
// Page i sits at content x = −0.5w − w·i. At start the strip centres the level list's
// unlockGroupID page. While not dragged, every frame after all updates the strip eases towards
// its target by (target − position) × frame time × 5. Dragging moves it by 20 × the pointer's x
// movement × frame time × 8; on release a fast drag (pointer speed of 10 pixels per event or
// more) goes on to the next page in its direction, a slower one snaps back the other way.
// Positions are the content's local position; frame time is the scaled game clock's.
// currentPage and ScrollTo let page indicators and buttons follow and steer the strip.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace game {

class GUI_ScrollChildCenter : public engine::Component,
                              public engine::BeginDragHandler,
                              public engine::DragHandler,
                              public engine::EndDragHandler {
  LONGSHOT_COMPONENT(GUI_ScrollChildCenter)

 public:
  void Fields(engine::FieldVisitor& v) override;

  // Places the strip on page `index` at once (only for an index below the page count).
  void SetCenter(int index);
  glm::vec3 GetTargetPosition(int index) const;
  // Eases the strip to page `index` (clamped to the pages), as a released swipe does.
  void ScrollTo(int index);
  // The page the strip is on: while dragged, the page nearest its position; otherwise the page
  // it is easing to. -1 before Start or without pages.
  int currentPage() const;
  int pageCount() const { return static_cast<int>(childs.size()); }

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

  std::vector<engine::Ref<engine::SceneObject>> childs;
  engine::Ref<engine::RectTransform> content;
  float speed = 20.0f;
  bool isDraging = false;
  glm::vec2 pointerPosition{0.0f};
  float currentMoveSpeed = 0.0f;
  glm::vec3 targetPosition{0.0f};

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  float CellWidth() const;
  float FrameTime() const;
};

}  // namespace game
