// Slider: a value between minValue and maxValue shown by a fill rect and a handle rect.
//
// Visuals follow the value at once: with n = normalizedValue (0..1) along the direction, the
// fill rect's anchors span 0..n of its parent on the slider's axis (1−n..1 when reversed) and
// the whole parent across it — or, when the fill rect carries a Filled Image, that image's fill
// amount becomes n instead; the handle rect's anchors sit at n (1−n reversed) on the axis.
// Set sizeDelta of fill and handle in scene data to pad them (usually 0 on the axis for the fill).
//
// Dragging: pressing an interactable slider sets the value from the pointer's position along the
// handle's parent rect (or the fill's parent when there is no handle); pressing on the handle
// itself keeps the grab offset so the handle does not jump. Dragging follows at once (no drag
// threshold). Each change of value runs the "onValueChanged" listeners, then the handlers.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider final : public Selectable, public InitializePotentialDragHandler, public DragHandler {
  LONGSHOT_COMPONENT(Slider)

 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  ListenerList onValueChangedListeners;  // "onValueChanged" in scene data
  Event<float> onValueChanged;

  float value() const;
  // Clamped to the range (rounded when wholeNumbers); notifies when it changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float value);

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetRange(float min, float max);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);

  RectTransform* fillRect() const { return fill_.get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* rect);

  // Places the fill and handle for the current value (done on every change; public for code
  // that moved them).
  void UpdateVisuals();

  void OnPointerDown(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  float Clamp(float value) const;
  void Set(float value, bool notify);
  void UpdateDrag(const PointerEventData& data);

  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
  glm::vec2 grabOffset_{0.0f};
};

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::Slider::Direction, {engine::Slider::Direction::LeftToRight, "LeftToRight"},
                    {engine::Slider::Direction::RightToLeft, "RightToLeft"},
                    {engine::Slider::Direction::BottomToTop, "BottomToTop"},
                    {engine::Slider::Direction::TopToBottom, "TopToBottom"});
