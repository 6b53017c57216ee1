// Pointer events: the data the UI event system hands to controls, and the handler interfaces.
//
// A component receives an event by deriving from the matching handler interface and overriding
// its method. The event system (event_system.h) finds the receiver by starting at the graphic
// under the pointer and walking up to the first object with an enabled component of that
// interface ("bubbling"); every enabled component of that interface on that object gets the
// call. Positions are screen pixels (origin bottom-left, y up).
#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

#include <glm/vec2.hpp>

namespace engine {

enum class PointerEventType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  InitializePotentialDrag,
  BeginDrag,
  Drag,
  EndDrag,
  Drop,
};

struct PointerEventData {
  glm::vec2 position{0.0f};       // now
  glm::vec2 delta{0.0f};          // since the last frame
  glm::vec2 pressPosition{0.0f};  // where the press began
  Ref<SceneObject> hovered;       // the object of the topmost graphic under the pointer
  Ref<SceneObject> pointerEnter;  // the object that last received PointerEnter
  Ref<SceneObject> pointerPress;  // receives PointerUp and PointerClick for this press
  Ref<SceneObject> rawPointerPress;  // the object of the graphic pressed
  Ref<SceneObject> pointerDrag;   // receives the drag events for this press
  bool dragging = false;
  bool eligibleForClick = false;
  // Set false in OnInitializePotentialDrag to start dragging at the first movement.
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;  // unscaled time of the last click
  bool used = false;
  void Use() { used = true; }
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void OnDrop(PointerEventData& data) = 0;
};

// Dispatch helpers, also for game code that forwards events.
namespace PointerEvents {

// Calls the handler method on every enabled component of `object` implementing H; returns
// whether there was one.
template <class H>
bool Execute(SceneObject* object, PointerEventData& data, void (H::*method)(PointerEventData&)) {
  if (!object) return false;
  bool handled = false;
  const auto& components = object->components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    auto* h = dynamic_cast<H*>(c);
    if (!h || c->destroyed() || !c->isActiveAndEnabled()) continue;
    (h->*method)(data);
    handled = true;
  }
  return handled;
}

// The object itself or its nearest ancestor with an enabled component implementing H.
template <class H>
SceneObject* FindHandler(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<H*>(c.get()) && !c->destroyed() && c->isActiveAndEnabled()) return o;
  return nullptr;
}

// Execute on FindHandler(object); returns the object that handled it, or null.
template <class H>
SceneObject* ExecuteHierarchy(SceneObject* object, PointerEventData& data, void (H::*method)(PointerEventData&)) {
  SceneObject* target = FindHandler<H>(object);
  if (target) Execute<H>(target, data, method);
  return target;
}

}  // namespace PointerEvents

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::PointerEventType, {engine::PointerEventType::PointerEnter, "PointerEnter"},
                    {engine::PointerEventType::PointerExit, "PointerExit"},
                    {engine::PointerEventType::PointerDown, "PointerDown"},
                    {engine::PointerEventType::PointerUp, "PointerUp"},
                    {engine::PointerEventType::PointerClick, "PointerClick"},
                    {engine::PointerEventType::InitializePotentialDrag, "InitializePotentialDrag"},
                    {engine::PointerEventType::BeginDrag, "BeginDrag"}, {engine::PointerEventType::Drag, "Drag"},
                    {engine::PointerEventType::EndDrag, "EndDrag"}, {engine::PointerEventType::Drop, "Drop"});
