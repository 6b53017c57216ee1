/*
 * Derives a rect's size and its Transform's local position from anchors, pivot, size delta and
 * anchored position, and takes moves made directly on the Transform back into the anchored
 * position. Sizes are computed on demand up the parent chain and cached against one global
 * revision; component lookups are cached against a second counter. Setters that affect size
 * reconcile first, write the field, announce the change, then reconcile again.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"

#include <glm/mat4x4.hpp>

namespace engine {
namespace {

// Shared by all rects: one bump outdates every cached size, since a parent's change can reach any
// descendant.
std::uint64_t g_revision = 1;
// Outdates every rect's cached component lookups; separate from the revision so that resizing
// doesn't force new lookups.
std::uint64_t g_structure = 1;

}  // namespace

RectTransform* RectOf(const SceneObject& object) {
  // The class is final, so its type name identifies it exactly (typeid may compare strings).
  for (const auto& c : object.components())
    if (c->typeName() == RectTransform::kTypeName && !c->destroyed()) return static_cast<RectTransform*>(c.get());
  return nullptr;
}

std::uint64_t RectTransform::revision() { return g_revision; }
void RectTransform::BumpRevision() { ++g_revision; }

void RectTransform::Fields(FieldVisitor& v) {
  // Visitors that write into the fields must not trigger Sync first.
  const bool incoming = dynamic_cast<LoadVisitor*>(&v) || dynamic_cast<ApplyVisitor*>(&v);
  if (!incoming && !dynamic_cast<RemapVisitor*>(&v)) Sync();  // copies and dumps see the current position
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
  v.Field("pivot", pivot_);
  v.Field("sizeDelta", sizeDelta_);
  v.Field("anchoredPosition", anchored_);
  if (incoming) {
    // Makes the next Sync place the Transform from the loaded fields instead of reading its old
    // position back into them.
    synced_ = false;
    BumpRevision();
  }
}

void RectTransform::ComponentsChanged() { ++g_structure; }

void RectTransform::OnCreate() { ComponentsChanged(); }
void RectTransform::OnDestroy() { ComponentsChanged(); }

// The parent handle is compared as well as the stamp, so a new parent is noticed even if the
// counter stood still.
void RectTransform::RefreshCache() const {
  SceneObject* parent = object().parent();
  const Handle parentHandle = parent ? parent->handle() : Handle{};
  if (cacheStamp_ == g_structure && cachedParent_ == parentHandle) return;
  cacheStamp_ = g_structure;
  cachedParent_ = parentHandle;
  parentRect_ = parent ? RectOf(*parent) : nullptr;
  graphic_ = object().GetComponent<Graphic>();
  rectMask_ = object().GetComponent<RectMask2D>();
  mask_ = object().GetComponent<Mask>();
  effects_ = object().GetComponent<Shadow>() != nullptr;
}

Graphic* RectTransform::graphic() const {
  RefreshCache();
  return graphic_.get();
}

// Enabled state is read on each call because the cache holds only which components exist.
bool RectTransform::clipsChildren() const {
  RefreshCache();
  const Component* a = rectMask_.get();
  const Component* b = mask_.get();
  return (a && a->enabled()) || (b && b->enabled());
}

bool RectTransform::hasEffects() const {
  RefreshCache();
  return effects_;
}

void RectTransform::OnEnable() { LayoutRebuilder::MarkDirty(*this); }
void RectTransform::OnDisable() { LayoutRebuilder::MarkDirty(*this); }
void RectTransform::OnChildrenChanged() {
  BumpRevision();
  ComponentsChanged();
  LayoutRebuilder::MarkDirty(*this);
}

// The bump comes first and is needed even during a layout rebuild, when MarkDirty does nothing but
// later passes must read new sizes.
void RectTransform::Changed() {
  BumpRevision();
  LayoutRebuilder::MarkDirty(*this);
}

RectTransform* RectTransform::parentRect() const {
  RefreshCache();
  return parentRect_.get();
}

glm::vec2 RectTransform::size() const {
  if (sizeRevision_ == g_revision) return size_;
  glm::vec2 parentSize(0.0f);
  if (const RectTransform* parent = parentRect()) parentSize = parent->size();
  // A parent 200 wide with anchors 0.25 to 0.75 and a delta of 10 gives 110. Without a parent rect
  // the size is the delta alone.
  size_ = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  sizeRevision_ = g_revision;
  return size_;
}

Rect RectTransform::rect() const {
  const glm::vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point anchoredPosition is measured from, in the parent's pivot-centred space. Parent width
// 200 and pivot 0.5, anchors 0.25 to 0.75 and own pivot 0 give -100 + 200 * 0.25 = -50.
glm::vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return glm::vec2(0.0f);
  const glm::vec2 ps = parent->size();
  const glm::vec2 parentMin = -parent->pivot_ * ps;
  return parentMin + ps * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

// Decides which side wins: the fields if never synced, the Transform if it differs from the last
// written position, otherwise the fields again when the reference or parent changed. Local z is
// kept throughout.
void RectTransform::Sync() {
  const glm::vec2 reference = AnchorReference();
  Transform& t = transform();
  const glm::vec3 p = t.localPosition();
  SceneObject* parent = object().parent();
  const Handle parentHandle = parent ? parent->handle() : Handle{};
  glm::vec3 want = p;
  if (!synced_) {
    want = glm::vec3(reference + anchored_, p.z);
  } else if (p != written_) {
    // Moved through the Transform. Under the same parent a resize since the last sync still
    // applies; a new parent means SetParent already placed it (keeping its world pose).
    if (parentHandle == parentAtSync_ && reference != reference_) {
      // With anchored 5, a reference going from 0 to 10 and a Transform moved from 5 to 8, the
      // position becomes 18 and anchored becomes 8.
      want.x += reference.x - reference_.x;
      want.y += reference.y - reference_.y;
    }
    anchored_ = glm::vec2(want) - reference;
  } else if (reference != reference_ || parentHandle != parentAtSync_) {
    want = glm::vec3(reference + anchored_, p.z);
  }
  if (want != p) t.SetLocalPosition(want);
  written_ = want;
  reference_ = reference;
  parentAtSync_ = parentHandle;
  synced_ = true;
}

// Ancestors go first, because the world matrix read afterwards includes their positions.
void RectTransform::SyncWithAncestors() {
  if (RectTransform* parent = parentRect()) parent->SyncWithAncestors();
  Sync();
}

glm::vec2 RectTransform::anchoredPosition() {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  // Refreshes reference_, which the new position is added to. No Changed call follows, as no size
  // depends on the anchored position.
  Sync();
  anchored_ = value;
  Transform& t = transform();
  const glm::vec3 want(reference_ + anchored_, t.localPosition().z);
  t.SetLocalPosition(want);
  written_ = want;
}

void RectTransform::SetAnchorMin(glm::vec2 value) { SetAnchors(value, anchorMax_); }
void RectTransform::SetAnchorMax(glm::vec2 value) { SetAnchors(anchorMin_, value); }

// Keeps anchoredPosition and sizeDelta, so the rect itself moves or stretches with the new
// anchors.
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
  Sync();
}

void RectTransform::SetPivot(glm::vec2 value) { Reshape(pivot_, value); }
void RectTransform::SetSizeDelta(glm::vec2 value) { Reshape(sizeDelta_, value); }

void RectTransform::Reshape(glm::vec2& field, glm::vec2 value) {
  if (value == field) return;
  // Reconciled before, so a position written through the Transform is kept; and after, so the
  // Transform follows the new shape at once.
  Sync();
  field = value;
  Changed();
  Sync();
}

// Distances of the rect's lower-left and upper-right corners from the matching anchor corners:
// anchored 10, delta 100, pivot 0.5 give -40 and 60.
glm::vec2 RectTransform::offsetMin() { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

// Moves one corner and leaves the opposite one in place. From offsets -40 and 60 at pivot 0.5,
// setting -20 makes the delta 80 and anchored 20, so the upper offset stays 60.
void RectTransform::SetOffsetMin(glm::vec2 value) {
  const glm::vec2 offset = value - offsetMin();
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(anchored_ + offset * (glm::vec2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  const glm::vec2 offset = value - offsetMax();
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(anchored_ + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float length) {
  const int i = static_cast<int>(axis);
  glm::vec2 parentSize(0.0f);
  if (const RectTransform* parent = parentRect()) parentSize = parent->size();
  glm::vec2 delta = sizeDelta_;
  // Inverts size(): length 60 in a parent 200 wide with anchors 0 to 0.5 needs a delta of -40.
  delta[i] = length - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

// Order is lower-left, upper-left, upper-right, lower-right in the rect's own axes.
std::array<glm::vec3, 4> RectTransform::WorldCorners() {
  SyncWithAncestors();
  const Rect r = rect();
  const glm::mat4 m = transform().localToWorldMatrix();
  const auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) {
  SyncWithAncestors();
  return ScreenPointToLocal(transform().localToWorldMatrix(), screen, local);
}

bool RectTransform::ScreenPointToLocal(const glm::mat4& m, glm::vec2 screen, glm::vec2& local) {
  // Solve screen = origin + ux·axisX + uy·axisY in the screen plane.
  const glm::vec2 ax(m[0]), ay(m[1]), origin(m[3]);
  const float det = ax.x * ay.y - ax.y * ay.x;
  // The axes collapse onto a line on screen, as with zero scale or a rect seen edge-on; local is
  // left unwritten.
  if (det == 0.0f) return false;
  const glm::vec2 d = screen - origin;
  // With axes (2,0) and (0,2), origin (10,10) and screen (30,50), d is (20,40), det is 4 and local
  // is (10,20).
  local = {(d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det};
  return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) {
  glm::vec2 local;
  // The short circuit keeps the unset local from being read when the solve fails.
  return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

}  // namespace engine
