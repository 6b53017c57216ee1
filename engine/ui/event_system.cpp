/*
 * Turns one pointer's input into enter, exit, press, drag, click and drop calls on scene objects.
 * Process raycasts once per call and hands the hit to Press and Release, while Move follows the
 * stored drag receiver; all three share pointer_ as the record of the current gesture. Handlers
 * run in the middle of these steps and may destroy objects, so Move and Release read stored
 * receivers again after calling out. The entered object changes only on a press, a release or a
 * disable, not while the pointer moves.
 */
#include "engine/ui/event_system.h"

#include "engine/scene/world.h"
#include "engine/ui/graphic.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> systems;
  return systems;
}

constexpr float kDoubleClickSeconds = 0.3f;

}  // namespace

EventSystem* EventSystem::current() {
  World* w = World::Current();
  const auto& systems = Enabled();
  // Backwards, so the system enabled last wins; the list is shared by all worlds, hence the world
  // check.
  for (auto it = systems.rbegin(); it != systems.rend(); ++it)
    if ((*it)->world() == w && (*it)->isActiveAndEnabled()) return *it;
  return nullptr;
}

void EventSystem::OnEnable() { Enabled().push_back(this); }

void EventSystem::OnDisable() {
  std::erase(Enabled(), this);
  // A press in progress ends without a click; drags end.
  if (SceneObject* press = pointer_.pointerPress.get())
    PointerEvents::Execute<PointerUpHandler>(press, pointer_, &PointerUpHandler::OnPointerUp);
  if (SceneObject* drag = pointer_.pointerDrag.get(); drag && pointer_.dragging)
    PointerEvents::Execute<EndDragHandler>(drag, pointer_, &EndDragHandler::OnEndDrag);
  Hover(nullptr);
  ForgetPress();
}

void EventSystem::ForgetPress() {
  pointer_.pointerPress = nullptr;
  pointer_.rawPointerPress = nullptr;
  pointer_.pointerDrag = nullptr;
  pointer_.dragging = false;
  pointer_.eligibleForClick = false;
}

void EventSystem::Update() { Process(); }

float EventSystem::dragThreshold() const {
  World* w = world();
  const float dpi = w ? w->application().dpi() : 0.0f;
  // At 320 dpi the default 10 becomes 10 * 320 / 160 = 20 pixels; a dpi of 0 leaves it unscaled.
  return dpi > 0 ? pixelDragThreshold * dpi / 160.0f : pixelDragThreshold;
}

void EventSystem::RaycastAll(glm::vec2 screen, std::vector<UiRaycastHit>& hits) {
  hits.clear();
  const std::vector<Canvas*>& canvases = Canvas::Active();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const std::size_t start = hits.size();
    (*it)->Raycast(screen, hits);
    // Each canvas appends its hits bottom to top, so only the new tail is turned round: hits a1,
    // a2 on the lower canvas and b1 on the upper give b1, a2, a1.
    std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(start), hits.end());
  }
}

Graphic* EventSystem::Raycast(glm::vec2 screen) {
  RaycastAll(screen, hits_);
  return hits_.empty() ? nullptr : hits_.front().graphic;
}

bool EventSystem::IsPointerOverUI() {
  World* w = world();
  return w && Raycast(w->input().pointerPosition()) != nullptr;
}

void EventSystem::Process() {
  World* w = world();
  if (!w) return;
  const Input& input = w->input();
  pointer_.position = input.pointerPosition();
  pointer_.delta = input.pointerDelta();
  Graphic* top = Raycast(pointer_.position);
  SceneObject* hit = top ? &top->object() : nullptr;
  pointer_.hovered = hit;
  if (input.pointerPressed()) Press(hit);
  // Also runs on the release frame, so the last movement can still start a drag and cancel the
  // click before Release looks.
  if (input.pointerHeld() || input.pointerReleased()) Move();
  if (input.pointerReleased()) Release(hit);
}

void EventSystem::Hover(SceneObject* target) {
  SceneObject* entered = pointer_.pointerEnter.get();
  // With either end missing there is no shared ancestor, so the whole old chain exits and, if
  // there is a target, its whole chain enters below.
  if (!target || !entered) {
    for (SceneObject* o = entered; o; o = o->parent())
      PointerEvents::Execute<PointerExitHandler>(o, pointer_, &PointerExitHandler::OnPointerExit);
    pointer_.pointerEnter = nullptr;
    if (!target) return;
  }
  if (entered == target) return;
  // Ancestors shared by both chains get neither call: going from one child of a panel to another
  // leaves the panel and everything above it entered.
  SceneObject* common = nullptr;
  for (SceneObject* o = entered; o && !common; o = o->parent())
    if (target->IsDescendantOf(*o)) common = o;
  for (SceneObject* o = entered; o && o != common; o = o->parent())
    PointerEvents::Execute<PointerExitHandler>(o, pointer_, &PointerExitHandler::OnPointerExit);
  pointer_.pointerEnter = target;
  for (SceneObject* o = target; o && o != common; o = o->parent())
    PointerEvents::Execute<PointerEnterHandler>(o, pointer_, &PointerEnterHandler::OnPointerEnter);
}

void EventSystem::Press(SceneObject* hit) {
  PointerEventData& p = pointer_;
  p.used = false;
  p.eligibleForClick = true;
  p.dragging = false;
  // Reset before InitializePotentialDrag is sent below, since that handler may clear it to start
  // dragging without a threshold.
  p.useDragThreshold = true;
  p.pressPosition = p.position;
  Hover(hit);
  SceneObject* pressed = PointerEvents::ExecuteHierarchy<PointerDownHandler>(hit, p, &PointerDownHandler::OnPointerDown);
  if (!pressed) pressed = PointerEvents::FindHandler<PointerClickHandler>(hit);
  const float now = world()->clock().unscaledTime();
  if (pressed && pressed == p.pointerPress.get() && now - p.clickTime < kDoubleClickSeconds) ++p.clickCount;
  else p.clickCount = 1;
  p.clickTime = now;
  p.pointerPress = pressed;
  p.rawPointerPress = hit;
  p.pointerDrag = PointerEvents::FindHandler<DragHandler>(hit);
  if (SceneObject* drag = p.pointerDrag.get())
    PointerEvents::Execute<InitializePotentialDragHandler>(drag, p, &InitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Move() {
  PointerEventData& p = pointer_;
  SceneObject* drag = p.pointerDrag.get();
  if (!drag) return;
  bool began = false;
  if (!p.dragging) {
    if (p.useDragThreshold && glm::distance(p.position, p.pressPosition) < dragThreshold()) return;
    PointerEvents::Execute<BeginDragHandler>(drag, p, &BeginDragHandler::OnBeginDrag);
    p.dragging = true;
    began = true;
    // A separate press receiver gets its PointerUp now and is cleared, so Release does not send a
    // second one. When it is also the drag receiver it stays, and the cleared eligibleForClick
    // below is what stops the click.
    if (SceneObject* press = p.pointerPress.get(); press && press != drag) {
      PointerEvents::Execute<PointerUpHandler>(press, p, &PointerUpHandler::OnPointerUp);
      p.pointerPress = nullptr;
      p.rawPointerPress = nullptr;
    }
    p.eligibleForClick = false;
  }
  if (began || p.delta != glm::vec2(0.0f)) {
    if (SceneObject* target = p.pointerDrag.get())
      PointerEvents::Execute<DragHandler>(target, p, &DragHandler::OnDrag);
  }
}

void EventSystem::Release(SceneObject* hit) {
  PointerEventData& p = pointer_;
  SceneObject* press = p.pointerPress.get();
  if (press) PointerEvents::Execute<PointerUpHandler>(press, p, &PointerUpHandler::OnPointerUp);
  SceneObject* clickHandler = PointerEvents::FindHandler<PointerClickHandler>(hit);
  press = p.pointerPress.get();  // the up handler may have destroyed things
  if (press && press == clickHandler && p.eligibleForClick)
    PointerEvents::Execute<PointerClickHandler>(press, p, &PointerClickHandler::OnPointerClick);
  else if (p.pointerDrag.get() && p.dragging)
    PointerEvents::ExecuteHierarchy<DropHandler>(hit, p, &DropHandler::OnDrop);
  if (SceneObject* drag = p.pointerDrag.get(); drag && p.dragging)
    PointerEvents::Execute<EndDragHandler>(drag, p, &EndDragHandler::OnEndDrag);
  // Cleared before Hover, so exit handlers after a release see no press or drag.
  ForgetPress();
  Hover(nullptr);
}

}  // namespace engine
