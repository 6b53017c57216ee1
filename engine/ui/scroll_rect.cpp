/*
 * Moves a content rect by its anchoredPosition in response to drags, inertia, edge springs and
 * normalised positions set from code. UpdateBounds() measures view and content in the view's
 * space, and CalculateOffset() turns those bounds into the correction an edge demands, so the
 * bounds must be fresh before any offset is computed. Drag events place the content directly,
 * while LateUpdate() handles released motion, samples the drag velocity and reports changes.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Critically damped approach of `current` to `target` (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x). With smoothTime 0.1 and dt 0.016, omega is 20, x is 0.32 and decay about
  // 0.726; from rest at 0 towards 10 the step lands near 0.41 with velocity near 46.5.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (output > target)) {  // overshot
    output = target;
    velocity = 0;
  }
  return output;
}

// How far a content pulled `overStretching` past an edge moves: less and less, never a view.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return overStretching;
  // A pull of 100 in a view of 200 gives (1 - 1/1.275) × 200, about 43; the result keeps the sign
  // of the pull.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::Fields(FieldVisitor& v) {
  v.Field("content", content);
  v.Field("viewport", viewport);
  v.Field("horizontal", horizontal);
  v.Field("vertical", vertical);
  v.Field("movementType", movementType);
  v.Field("elasticity", elasticity);
  v.Field("inertia", inertia);
  v.Field("decelerationRate", decelerationRate);
  v.Field("onValueChanged", onValueChangedListeners);
}

RectTransform* ScrollRect::viewRect() {
  if (RectTransform* v = viewport.get()) return v;
  return object().GetComponent<RectTransform>();
}

void ScrollRect::OnEnable() {
  // Gives the first velocity sample and change test a current position to compare with.
  if (RectTransform* c = content.get()) prevPosition_ = c->anchoredPosition();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::EnsureLayout() {
  // Pending layout could still resize the content, so it is settled before bounds are measured.
  if (Canvas* canvas = Canvas::Of(object()); canvas && canvas->layoutDirty()) canvas->Refresh();
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!view) return;
  const Rect vr = view->rect();
  viewBounds_ = {vr.position(), vr.position() + vr.size()};
  if (!c) {
    contentBounds_ = {};
    return;
  }
  const auto corners = c->WorldCorners();
  // One sync and one matrix for the four corners.
  view->SyncWithAncestors();
  const glm::mat4 toView = view->transform().localToWorldMatrix();
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (const glm::vec3& corner : corners) {
    glm::vec2 local;
    if (!RectTransform::ScreenPointToLocal(toView, glm::vec2(corner), local)) continue;
    lo = glm::min(lo, local);
    hi = glm::max(hi, local);
  }
  // No corner could be projected because the view is edge-on, so lo and hi still hold their
  // infinite start values.
  if (lo.x > hi.x) {
    contentBounds_ = {};
    return;
  }
  glm::vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
  const glm::vec2 pivot = c->pivot();
  // Content smaller than the view is padded to the view's size, with the pivot deciding which side
  // grows. For a view 200 high, content 100 high and pivot y 1, the centre drops by 50 and the
  // size becomes 200: the top edge stays and all padding goes below.
  const glm::vec2 excess = viewBounds_.size() - size;
  for (int a = 0; a < 2; ++a)
    if (excess[a] > 0) {
      centre[a] -= excess[a] * (pivot[a] - 0.5f);
      size[a] = viewBounds_.size()[a];
    }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the move that closes the gap left at an edge if the content were shifted by `delta`, or
// zero when there is none. With the view at x 0..200 and content at 30..530, minOffset is -30 and
// is returned. The 0.001 margins keep rounding noise from counting as a gap.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  const glm::vec2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
  if (horizontal) {
    const float minOffset = viewBounds_.min.x - min.x, maxOffset = viewBounds_.max.x - max.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    const float minOffset = viewBounds_.min.y - min.y, maxOffset = viewBounds_.max.y - max.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

// Axes with scrolling turned off keep their current coordinate. The bounds are measured again
// after a move so that they match the new position.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  const glm::vec2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position == current) return;
  c->SetAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  EnsureLayout();
  UpdateBounds();
  const float dt = world()->clock().unscaledDeltaTime();
  glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  if (dt > 0 && !dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    glm::vec2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      // The spring takes over an axis only while it is out of bounds; the other axis can go on
      // coasting.
      if (movementType == MovementType::Elastic && offset[a] != 0) {
        float speed = velocity_[a];
        position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
        if (std::abs(speed) < 1) speed = 0;
        velocity_[a] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a velocity
        // of 1000 is 135 after one second.
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
        position[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // The first offset described the old position, so the edge test is repeated for the proposed
      // one.
      offset = CalculateOffset(position - c->anchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    // prevPosition_ still holds the last reported position here, so this must run before the block
    // below overwrites it. Blending by dt × 10 smooths jitter: a 0.02 s frame takes 20% of the new
    // sample.
    const glm::vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
    const float t = std::min(dt * 10.0f, 1.0f);
    velocity_ += (fresh - velocity_) * t;
  }
  if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || c->anchoredPosition() != prevPosition_) {
    // The snapshot is stored before Notify(), so content moved by a listener shows up as a change
    // in the next frame.
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = c->anchoredPosition();
    Notify();
  }
}

void ScrollRect::Notify() {
  onValueChangedListeners.Invoke();
  // Evaluated after the authored listeners ran, so handlers receive the position those listeners
  // left.
  onValueChanged(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!view || !c || !isActiveAndEnabled()) return;
  UpdateBounds();
  // dragging_ is set only after both starting points are known; OnDrag() relies on them.
  if (!view->ScreenPointToLocal(data.position, pointerStartLocal_)) return;
  contentStartPosition_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!dragging_ || !view || !c) return;
  glm::vec2 local;
  if (!view->ScreenPointToLocal(data.position, local)) return;
  UpdateBounds();
  // Working from the drag's start rather than the previous event keeps edge corrections from
  // accumulating.
  glm::vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
  const glm::vec2 offset = CalculateOffset(position - c->anchoredPosition());
  position += offset;
  // The offset has already put the content back at the edge; subtracting the damped offset lets it
  // out again in the pull's direction. Pulled 100 too far in a view of 200, it rests about 43 past
  // the edge.
  if (movementType == MovementType::Elastic)
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) position[a] -= RubberDelta(offset[a], viewBounds_.size()[a]);
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

glm::vec2 ScrollRect::normalizedPosition() {
  UpdateBounds();
  glm::vec2 n(0.0f);
  for (int a = 0; a < 2; ++a) {
    const float hidden = contentBounds_.size()[a] - viewBounds_.size()[a];
    // With nothing hidden the ratio would divide by about zero, so the result is just 0 or 1.
    if (hidden <= 0.001f) n[a] = viewBounds_.min[a] > contentBounds_.min[a] ? 1.0f : 0.0f;
    else n[a] = (viewBounds_.min[a] - contentBounds_.min[a]) / hidden;
  }
  return n;
}

void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  EnsureLayout();
  UpdateBounds();
  const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // Inverts normalizedPosition(): with 300 hidden, value 0.5 puts the content's minimum 150 below
  // the view's. The value is not clamped, and the move ignores the horizontal and vertical
  // switches.
  const float contentMin = viewBounds_.min[axis] - value * hidden;
  glm::vec2 position = c->anchoredPosition();
  const float wanted = position[axis] + contentMin - contentBounds_.min[axis];
  if (std::abs(position[axis] - wanted) > 0.01f) {
    position[axis] = wanted;
    c->SetAnchoredPosition(position);
    velocity_[axis] = 0;
    UpdateBounds();
  }
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  SetNormalized(value.x, 0);
  SetNormalized(value.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }

}  // namespace engine
