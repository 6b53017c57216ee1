// ScrollRect: a content rect dragged inside a viewport, with inertia and elastic edges.
//
// The content is a child rect moved through its anchoredPosition; the viewport (its own rect
// when not set) is the visible window, usually with a RectMask2D. Bounds are compared in the
// viewport's space; content smaller than the viewport counts as viewport-sized (placed by its
// pivot). Movement types when the content is pulled past an edge:
//   Unrestricted — nothing holds it;
//   Elastic      — while dragging it follows with growing resistance; released, it springs back
//                  (critically damped, about `elasticity` seconds);
//   Clamped      — it never leaves the bounds.
// Released with inertia, it keeps its drag velocity (canvas units per second), which decays by
// the factor decelerationRate each second; velocities below 1 stop. Everything runs in
// LateUpdate on the unscaled clock, so scroll views move while the game is paused.
//
// normalizedPosition is (0,0) with the content's bottom-left at the viewport's bottom-left and
// (1,1) at the top-right; setting it moves the content. onValueChanged (then the authored
// "onValueChanged" listeners) reports normalizedPosition whenever the content or the bounds moved.
// Dragging comes from the event system (begin/drag/end on the scroll rect's object or bubbling
// from its children).
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/listeners.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

#include <glm/vec2.hpp>

namespace engine {

class ScrollRect final : public Component,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler {
  LONGSHOT_COMPONENT(ScrollRect)

 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // own rect when empty
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;

  ListenerList onValueChangedListeners;  // "onValueChanged" in scene data
  Event<glm::vec2> onValueChanged;

  glm::vec2 velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }

  glm::vec2 normalizedPosition();
  void SetNormalizedPosition(glm::vec2 value);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool operator==(const Bounds&) const = default;
  };

  RectTransform* viewRect();
  void UpdateBounds();
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentAnchoredPosition(glm::vec2 position);
  void SetNormalized(float value, int axis);
  void EnsureLayout();
  void Notify();

  Bounds viewBounds_, contentBounds_;
  Bounds prevViewBounds_, prevContentBounds_;
  glm::vec2 prevPosition_{0.0f};
  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  glm::vec2 pointerStartLocal_{0.0f};
  glm::vec2 contentStartPosition_{0.0f};
};

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::ScrollRect::MovementType,
                    {engine::ScrollRect::MovementType::Unrestricted, "Unrestricted"},
                    {engine::ScrollRect::MovementType::Elastic, "Elastic"},
                    {engine::ScrollRect::MovementType::Clamped, "Clamped"});
