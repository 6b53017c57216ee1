// EventSystem: turns the pointer into UI events on the graphics under it.
//
// Place one EventSystem in a scene, as its first object: components update in creation order,
// so it then handles the frame's pointer input in Update before the game's components run. It
// reads World::Current()->input() (one pointer: the mouse or the first touch) and each frame:
//   press    → PointerEnter along the hovered hierarchy, PointerDown (bubbling) to the topmost
//              handler; the receiver of PointerUp/PointerClick is that handler, or if none the
//              nearest click handler; the drag receiver is the nearest drag handler, which gets
//              InitializePotentialDrag at once.
//   held     → once the pointer is dragThreshold() pixels from the press (or at once if the drag
//              receiver cleared useDragThreshold), BeginDrag, then Drag on every movement.
//              Starting a drag cancels the click, and sends PointerUp at once to the press
//              receiver unless it is the drag receiver too (which then gets it at release).
//   release  → PointerUp to the press receiver; PointerClick if the press receiver is also the
//              click handler under the release point and no drag started; Drop (bubbling) under
//              the release point and EndDrag to the drag receiver after a drag; then
//              PointerExit along the hovered hierarchy (touch screens do not hover).
// A press and a release within one frame make a click. Events bubble: see pointer_events.h.
//
// Raycasts test the active canvases from the last drawn to the first (canvas.h); within one,
// the topmost graphic (drawn last) wins; graphics without raycastTarget, disabled ones, those on
// inactive objects or outside a clipping ancestor are skipped; alpha does not matter.
// IsPointerOverUI() raycasts at the pointer when asked, so it is right whatever order components
// run in. The drag threshold is pixelDragThreshold (10) scaled
// by the screen's dpi over 160 when the device reports one.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class EventSystem final : public Component {
  LONGSHOT_COMPONENT(EventSystem)

 public:
  float pixelDragThreshold = 10.0f;

  // The enabled event system of the current world (the most recently enabled one), or null.
  static EventSystem* current();

  float dragThreshold() const;
  // Whether the pointer is over a UI graphic that takes raycasts.
  bool IsPointerOverUI();
  // Topmost first.
  void RaycastAll(glm::vec2 screen, std::vector<UiRaycastHit>& hits);
  // The topmost graphic under the point, or null.
  Graphic* Raycast(glm::vec2 screen);

  // The state of the pointer as of the last processed frame.
  const PointerEventData& pointer() const { return pointer_; }

  // Handles one frame of input; Update calls it. Public for tests and custom loops.
  void Process();

  void Fields(FieldVisitor& v) override { v.Field("pixelDragThreshold", pixelDragThreshold); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Hover(SceneObject* target);
  void Press(SceneObject* hit);
  void Move();   // drags follow the pointer wherever it is, so no hit is needed
  void Release(SceneObject* hit);
  void ForgetPress();   // no press, no drag: what a release or a disable leaves

  PointerEventData pointer_;
  std::vector<UiRaycastHit> hits_;
};

}  // namespace engine
