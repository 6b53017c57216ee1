/*
 * Turns pointer input, setter calls and field data into one clamped value and places the fill and
 * handle rects from it. Presses and drags pass through UpdateDrag to SetNormalizedValue and on
 * into Set, which clamps, stores, redraws and, if asked, notifies. SetRange and SetWholeNumbers
 * also end in Set. Placement reads only normalizedValue, so direction matters just in
 * UpdateVisuals and UpdateDrag.
 */
#include "engine/ui/slider.h"

#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("fillRect", fill_);
  v.Field("handleRect", handle_);
  v.Field("direction", direction_);
  v.Field("minValue", min_);
  v.Field("maxValue", max_);
  v.Field("wholeNumbers", wholeNumbers_);
  v.Field("value", value_);
  v.Field("onValueChanged", onValueChangedListeners);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Fields exposes value_ without clamping, so the range is applied here, silently: no listener
  // runs.
  value_ = Clamp(value_);
  UpdateVisuals();
}

float Slider::Clamp(float value) const {
  // std::clamp would let NaN through. Either infinity also becomes min_, even a positive one.
  if (!std::isfinite(value)) value = min_;
  // std::clamp needs lo <= hi, while min_ may be above max_ for an inverted range.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  value = std::clamp(value, lo, hi);
  if (wholeNumbers_) value = std::round(value);
  return value;
}

float Slider::value() const { return wholeNumbers_ ? std::round(value_) : value_; }

void Slider::Set(float value, bool notify) {
  const float clamped = Clamp(value);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (!notify) return;
  onValueChangedListeners.Invoke();
  onValueChanged(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
  if (max_ == min_) return 0;
  // Also works for an inverted range: min 10, max 0, value 7 gives -3 / -10 = 0.3.
  return std::clamp((value() - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  Set(value_, true);
  // Set returns early when the value still fits, yet its position may have moved: 5 is at 0.5 in
  // 0..10 but at 0.25 in 0..20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fill_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handle_ = rect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = fill_.get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    Image* image = fill->object().GetComponent<Image>();
    if (image && image->type() == Image::Type::Filled) {
      image->SetFillAmount(n);
    } else if (reversed()) {
      lo[a] = 1.0f - n;
    } else {
      hi[a] = n;
    }
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handle_.get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    lo[a] = hi[a] = reversed() ? 1.0f - n : n;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnPointerDown(PointerEventData& data) {
  if (!IsInteractable()) return;
  Selectable::OnPointerDown(data);
  // Clears the offset of an earlier handle grab, which would otherwise shift this press on the
  // track.
  grabOffset_ = glm::vec2(0.0f);
  RectTransform* handle = handle_.get();
  glm::vec2 local;
  if (handle && handle->ScreenPointToLocal(data.position, local) && handle->rect().Contains(local)) {
    grabOffset_ = local;
    return;
  }
  UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) UpdateDrag(data);
}

void Slider::UpdateDrag(const PointerEventData& data) {
  RectTransform* area = nullptr;
  if (RectTransform* handle = handle_.get()) area = handle->parentRect();
  if (!area)
    if (RectTransform* fill = fill_.get()) area = fill->parentRect();
  if (!area) return;
  const int a = axis();
  const Rect r = area->rect();
  if (r.size()[a] <= 0) return;
  glm::vec2 local;
  if (!area->ScreenPointToLocal(data.position, local)) return;
  local -= r.position();
  // With an area 200 wide, the pointer 130 from its start and a grab offset of 10, t = 120 / 200 =
  // 0.6; reversed, the slider gets 0.4.
  const float t = std::clamp((local - grabOffset_)[a] / r.size()[a], 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1.0f - t : t);
}

}  // namespace engine
