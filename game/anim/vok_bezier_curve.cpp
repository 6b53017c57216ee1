/*
 * Measures Bezier paths and answers positions along them. An edit through the setters, AddPoint or
 * RemovePointAt ends in IsChange, which measures the total length again. GetPointInCurve divides
 * segment lengths by that total to find the segment a parameter falls in, then evaluates the cubic
 * there. SegmentsCurrent keeps the segments' control points and lengths between calls and checks
 * them against the points before use. The line component samples the path through curveLenght and
 * GetPointInCurve. Code that moves a point's object has to call IsChange before asking for
 * positions, because the shares are taken of the cached total.
 */
#include "game/anim/vok_bezier_curve.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

// ---- tools -------------------------------------------------------------------------------

glm::vec3 Vok_BezierCurveTools::GetBezierCurvePoint(glm::vec3 p0, glm::vec3 p1, float t) {
  return (1.0f - t) * p0 + t * p1;
}

glm::vec3 Vok_BezierCurveTools::GetBezierCurvePoint(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t) {
  const float u = 1.0f - t;
  return u * u * p0 + 2.0f * t * u * p1 + t * t * p2;
}

// The four weights add up to 1 for any t; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At 0 and 1
// only p0 or p3 is left, so neighbouring segments meet exactly at their shared anchor.
glm::vec3 Vok_BezierCurveTools::GetBezierCurvePoint(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3,
                                                    float t) {
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * t * u * u * p1 + 3.0f * t * t * u * p2 + t * t * t * p3;
}

// ---- point -------------------------------------------------------------------------------

void Vok_BezierPoint::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("m_handles01", m_handles01);
  v.Field("m_handles02", m_handles02);
  v.Field("m_type", m_type);
  v.Field("m_curve", m_curve);
}

// The search is repeated on later calls for as long as no curve is found. AddPoint fills m_curve
// itself, so its points need no search.
Vok_BezierCurve* Vok_BezierPoint::curve() {
  if (!m_curve) m_curve = object().GetComponentInParent<Vok_BezierCurve>();
  return m_curve.get();
}

void Vok_BezierPoint::SetType(PointType value) {
  if (m_type == value) return;
  m_type = value;
  CurveChanged();
}

glm::vec3 Vok_BezierPoint::WorldHandle(glm::vec3 local) const {
  // The control point then falls on the anchor. Between two None points the segment is a straight
  // line, run with eased speed: t = 0.25 gives 0.15625 of the way.
  if (m_type == PointType::None) return transform().position();
  return transform().TransformPoint(local);
}

glm::vec3 Vok_BezierPoint::worldHandles01() const { return WorldHandle(m_handles01); }
glm::vec3 Vok_BezierPoint::worldHandles02() const { return WorldHandle(m_handles02); }

// The world position is turned into local space before storing, so the handle follows its object
// when that moves, turns or scales.
void Vok_BezierPoint::SetWorldHandles01(glm::vec3 world) {
  m_handles01 = transform().InverseTransformPoint(world);
  CurveChanged();
}

void Vok_BezierPoint::SetWorldHandles02(glm::vec3 world) {
  m_handles02 = transform().InverseTransformPoint(world);
  CurveChanged();
}

void Vok_BezierPoint::OnValidate() {
  // The incoming handle wins: (-0.2, 0, 0) there makes the outgoing one (0.2, 0, 0). The mirroring
  // is done in local space and does not itself refresh the curve's length.
  if (m_type == PointType::Smooth && m_handles02 != -m_handles01) m_handles02 = -m_handles01;
}

void Vok_BezierPoint::CurveChanged() {
  if (Vok_BezierCurve* owner = curve()) owner->IsChange();
}

// ---- curve -------------------------------------------------------------------------------

void Vok_BezierCurve::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("m_bezierPoints", m_bezierPoints);
  // Visited along with isChange below: if a visitor sets a length and leaves isChange false,
  // curveLenght() returns that length without measuring.
  v.Field("m_lenght", m_lenght);
  v.Field("m_isClose", m_isClose);
  v.Field("m_isAuto", m_isAuto);
  v.Field("sample", sample);
  v.Field("isChange", isChange);
}

float Vok_BezierCurve::curveLenght() {
  if (isChange) {
    ApproximateLenght();
    isChange = false;
  }
  return m_lenght;
}

void Vok_BezierCurve::SetIsClose(bool value) {
  m_isClose = value;
  IsChange();
}

void Vok_BezierCurve::SetIsAuto(bool value) {
  m_isAuto = value;
  IsChange();
}

// The flag stays set after this measurement. Only curveLenght() clears it, so its next call
// measures once more.
void Vok_BezierCurve::IsChange() {
  isChange = true;
  ApproximateLenght();
}

void Vok_BezierCurve::ApproximateLenght() {
  const int count = pointCount();
  // The old length stays in place here; GetPointInCurve answers for paths of zero or one point
  // before it reads the length.
  if (count < 2) return;
  float total = 0.0f;
  for (int i = 0; i + 1 < count; ++i) total += GetCurveLenght(GetPoint(i), GetPoint(i + 1));
  if (m_isClose) total += GetCurveLenght(GetPoint(count - 1), GetPoint(0));
  m_lenght = total;
}

// The first point sits at the curve object's origin, the second one unit up its y axis. Returns
// null, with nothing created, when there is no world.
Vok_BezierPoint* Vok_BezierCurve::AddPoint() {
  const int count = pointCount();
  engine::World* world = this->world() ? this->world() : engine::World::Current();
  if (!world) return nullptr;
  engine::SceneObject* holder = world->CreateObject("Point" + std::to_string(count), gameObject());
  auto* point = holder->AddComponent<Vok_BezierPoint>();
  glm::vec3 local{0.0f};
  if (count == 1) {
    local = {0.0f, 1.0f, 0.0f};
  } else if (count >= 2) {
    const Vok_BezierPoint* last = GetPoint(count - 1);
    const Vok_BezierPoint* before = GetPoint(count - 2);
    const glm::vec3 a = last ? last->transform().localPosition() : glm::vec3(0.0f);
    const glm::vec3 b = before ? before->transform().localPosition() : glm::vec3(0.0f);
    // Repeats the last step in local space: from (1, 0, 0) to (3, 0, 0), the new point lands at
    // (5, 0, 0).
    local = a + (a - b);
  }
  holder->transform().SetLocalPosition(local);
  point->m_curve = this;
  // The point joins the list before IsChange, so that the new length includes its segment.
  m_bezierPoints.emplace_back(point);
  IsChange();
  return point;
}

void Vok_BezierCurve::RemovePointAt(int index) {
  if (index >= 0 && index < pointCount()) m_bezierPoints.erase(m_bezierPoints.begin() + index);
  IsChange();
}

Vok_BezierPoint* Vok_BezierCurve::GetPoint(int index) const {
  if (index < 0 || index >= pointCount()) return nullptr;
  return m_bezierPoints[static_cast<std::size_t>(index)].get();
}

Vok_BezierPoint* Vok_BezierCurve::GetPrePoint(int index) const {
  // On a closed path, index 0 gives the last point. With an empty list j stays -1 and GetPoint
  // returns null.
  int j = index - 1;
  if (j < 0) {
    if (!m_isClose) return nullptr;
    j = pointCount() - 1;
  }
  return GetPoint(j);
}

Vok_BezierPoint* Vok_BezierCurve::GetNextPoint(int index) const {
  int j = index + 1;
  if (j >= pointCount()) {
    if (!m_isClose) return nullptr;
    j = 0;
  }
  return GetPoint(j);
}

namespace {

struct Segment {
  glm::vec3 p0, p1, p2, p3;
  glm::vec3 At(float t) const { return Vok_BezierCurveTools::GetBezierCurvePoint(p0, p1, p2, p3, t); }
};

// The segment leaves a by its second handle and reaches b by its first, so the order of the
// arguments matters.
Segment SegmentOf(const Vok_BezierPoint& a, const Vok_BezierPoint& b) {
  return {a.transform().position(), a.worldHandles02(), b.worldHandles01(), b.transform().position()};
}

}  // namespace

// The value at i = 0 is p0 itself and adds nothing, so sample = 30 sums 30 chords. sample is a
// divisor and must be at least 1. Chords cut corners, so the result is at most the true arc
// length, apart from rounding.
float Vok_BezierCurve::GetCurveLenght(const Vok_BezierPoint* point01, const Vok_BezierPoint* point02) const {
  if (!point01 || !point02) return 0.0f;
  const Segment segment = SegmentOf(*point01, *point02);
  glm::vec3 prev = segment.p0;
  float length = 0.0f;
  for (int i = 0; i <= sample; ++i) {
    const glm::vec3 q = segment.At(static_cast<float>(i) / static_cast<float>(sample));
    length += glm::distance(prev, q);
    prev = q;
  }
  return length;
}

glm::vec3 Vok_BezierCurve::GetPoint(const Vok_BezierPoint* point01, const Vok_BezierPoint* point02, float t) const {
  if (!point01 || !point02) return transform().position();
  return SegmentOf(*point01, *point02).At(t);
}

// Compares the remembered inputs with the present ones and rebuilds the whole list on the first
// difference. Handles are compared as well as the count, since swapping two points leaves the
// count unchanged.
bool Vok_BezierCurve::SegmentsCurrent() {
  const int count = pointCount();
  bool current = cacheFilled_ && cachedSample_ == sample && cachedClose_ == m_isClose &&
                 cachedPoints_.size() == static_cast<std::size_t>(count);
  // If no transform at all has changed since the fill, the check of each point's transform is
  // skipped.
  const bool nothingMoved = engine::Transform::LatestChangeStamp() == cachedStamp_;
  for (int i = 0; current && i < count; ++i) {
    const Vok_BezierPoint* p = GetPoint(i);
    const CachedPoint& was = cachedPoints_[static_cast<std::size_t>(i)];
    current = p && p->handle() == was.handle && p->m_handles01 == was.handles01 && p->m_handles02 == was.handles02 &&
              p->m_type == was.type && (nothingMoved || !p->transform().ChangedSince(cachedStamp_));
  }
  if (current) return true;

  // Cleared before the refill, so that leaving early on a missing point keeps the partial lists
  // from being taken as current.
  cacheFilled_ = false;
  cachedPoints_.clear();
  segments_.clear();
  for (int i = 0; i < count; ++i) {
    const Vok_BezierPoint* p = GetPoint(i);
    if (!p) return false;
    cachedPoints_.push_back({p->handle(), p->m_handles01, p->m_handles02, p->m_type});
  }
  const int segments = m_isClose ? count : count - 1;
  for (int i = 0; i < segments; ++i) {
    const Vok_BezierPoint* a = GetPoint(i);
    // Only the closing segment of a closed path wraps: with three points, i = 2 joins point 2 to
    // point 0.
    const Vok_BezierPoint* b = GetPoint(i + 1 < count ? i + 1 : 0);
    const Segment segment = SegmentOf(*a, *b);
    segments_.push_back({segment.p0, segment.p1, segment.p2, segment.p3, GetCurveLenght(a, b)});
  }
  cachedStamp_ = engine::Transform::LatestChangeStamp();
  cachedSample_ = sample;
  cachedClose_ = m_isClose;
  cacheFilled_ = true;
  return true;
}

glm::vec3 Vok_BezierCurve::GetPointInCurve(float timeValue) {
  float t = timeValue;
  // A closed path repeats every whole unit: 2.25 becomes 0.25, and both -0.25 and -1.25 become
  // 0.75. An open path stops at its ends instead.
  if (m_isClose) {
    if (t > 1.0f) t = t - std::trunc(t);
    if (t < 0.0f) t = t + 1.0f - std::trunc(t);
  }
  const int count = pointCount();
  if (count <= 1) return transform().position();
  if (t <= 0.0f) {
    const Vok_BezierPoint* first = GetPoint(0);
    return first ? first->transform().position() : transform().position();
  }
  if (t >= 1.0f) {
    // Exactly 1 is not wrapped above, so a closed path returns to point 0 here.
    const Vok_BezierPoint* end = GetPoint(m_isClose ? 0 : count - 1);
    return end ? end->transform().position() : transform().position();
  }
  const float total = curveLenght();
  const int segments = m_isClose ? count : count - 1;
  float acc = 0.0f;
  if (SegmentsCurrent()) {
    for (const CachedSegment& s : segments_) {
      const float share = s.length / total;
      // For segment lengths 1 and 3 the shares are 0.25 and 0.75, so t = 0.5 falls in the second
      // at (0.5 - 0.25) / 0.75 = 1/3. A t on the boundary takes the earlier segment's end, which
      // is the same anchor. With a total of 0 no share compares true and the curve's own position
      // is returned.
      if (acc <= t && t <= acc + share)
        return Vok_BezierCurveTools::GetBezierCurvePoint(s.p0, s.p1, s.p2, s.p3, (t - acc) / share);
      acc += share;
    }
    return transform().position();
  }
  // Reached when a point is missing. Segments ahead of the gap still answer; the gap itself gives
  // the curve object's position.
  for (int i = 0; i < segments; ++i) {
    const Vok_BezierPoint* a = GetPoint(i);
    const Vok_BezierPoint* b = GetPoint(i + 1 < count ? i + 1 : 0);
    if (!a || !b) return transform().position();
    const float share = GetCurveLenght(a, b) / total;
    if (acc <= t && t <= acc + share) return GetPoint(a, b, (t - acc) / share);
    acc += share;
  }
  return transform().position();
}

std::vector<glm::vec3> Vok_BezierCurve::PreviewPoints() {
  constexpr int kPieces = 30;
  std::vector<glm::vec3> points;
  points.reserve(kPieces + 1);
  for (int i = 0; i <= kPieces; ++i) points.push_back(GetPointInCurve(static_cast<float>(i) / kPieces));
  return points;
}

// ---- line --------------------------------------------------------------------------------

void Vok_BezierCurveLineRender::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("bezierCurve", bezierCurve);
  v.Field("pointDistance", pointDistance);
  v.Field("lineRender", lineRender);
}

// Noting the position at creation keeps the first Update from drawing again unless the object has
// moved since.
void Vok_BezierCurveLineRender::OnCreate() { pos = transform().position(); }

void Vok_BezierCurveLineRender::OnEnable() { DrawLine(); }

// Only a move of this object redraws the line. After a change to the path alone, call DrawLine().
void Vok_BezierCurveLineRender::Update() {
  const glm::vec3 now = transform().position();
  if (now == pos) return;
  DrawLine();
  pos = now;
}

void Vok_BezierCurveLineRender::DrawLine() {
  Vok_BezierCurve* path = bezierCurve.get();
  if (!path) return;
  if (!lineRender) lineRender = object().GetComponent<engine::LineRenderer>();
  engine::LineRenderer* line = lineRender.get();
  if (!line) return;
  // Whole pieces only: length 1.05 at distance 0.1 gives 10 pieces and 11 points, a little wider
  // apart than asked. pointDistance must be above 0. A path shorter than one piece leaves the
  // line's points as they were.
  const int n = static_cast<int>(std::trunc(path->curveLenght() / pointDistance));
  if (n <= 0) return;
  std::vector<glm::vec3> points(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const float t = std::min(static_cast<float>(i) / static_cast<float>(n), 1.0f);
    points[static_cast<std::size_t>(i)] = path->GetPointInCurve(t);
  }
  line->SetPositions(std::move(points));
}

}  // namespace game
