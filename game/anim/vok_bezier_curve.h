// Bezier paths made of scene objects.
//
// A Vok_BezierCurve keeps its anchors (Vok_BezierPoint, each on its own child object) in path
// order; segment i is the cubic from point i through its outgoing handle and the next point's
// incoming handle to the next point; a closed path adds one segment from the last point back to
// point 0. Handles are stored in the point's local space and read in world space.
// Length: each segment is measured as a polyline of `sample` straight pieces; only the total is
// cached (m_lenght), refreshed when stale (isChange). Moving a point's object does not mark it
// stale; callers that move points call IsChange().
// GetPointInCurve maps a normalised parameter to a world position with the anchors spaced by arc
// length (within a segment the plain Bezier parameter is used). It reads each segment's world
// control points and sampled length from a cache that is refilled whenever anything they come
// from has changed (the point list, a point's handles or type, `sample`, the closed flag, or a
// point's transform or an ancestor's), so it answers exactly as measuring afresh would, with one
// cubic evaluation per call. Steady calls allocate nothing.
// Vok_BezierCurveLineRender lays a LineRenderer's points (world space) along a path.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class LineRenderer;
}

namespace game {

class Vok_BezierCurveTools {
 public:
  // t is not clamped.
  static glm::vec3 GetBezierCurvePoint(glm::vec3 p0, glm::vec3 p1, float t);
  static glm::vec3 GetBezierCurvePoint(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t);
  static glm::vec3 GetBezierCurvePoint(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);
};

enum class PointType { None = 0, Broken = 1, Smooth = 2 };

}  // namespace game

LONGSHOT_ENUM_NAMES(game::PointType, {game::PointType::None, "None"}, {game::PointType::Broken, "Broken"},
                    {game::PointType::Smooth, "Smooth"});

namespace game {

class Vok_BezierCurve;

class Vok_BezierPoint : public engine::Component {
  LONGSHOT_COMPONENT(Vok_BezierPoint)

 public:
  void Fields(engine::FieldVisitor& v) override;

  // The owning curve, found among the parent objects on first use and kept.
  Vok_BezierCurve* curve();
  PointType type() const { return m_type; }
  // A new type marks the curve's length stale and recomputes it.
  void SetType(PointType value);
  // The point's own world position for type None, else the handle in world space.
  glm::vec3 worldHandles01() const;
  glm::vec3 worldHandles02() const;
  // Stores the handle in local space, then refreshes the curve's length.
  void SetWorldHandles01(glm::vec3 world);
  void SetWorldHandles02(glm::vec3 world);
  // Editing tools call this after a change: a Smooth point's outgoing handle mirrors the
  // incoming one.
  void OnValidate();

  glm::vec3 m_handles01{-0.1f, 0.0f, 0.0f};
  glm::vec3 m_handles02{0.1f, 0.0f, 0.0f};
  PointType m_type = PointType::Smooth;
  engine::Ref<Vok_BezierCurve> m_curve;

 private:
  glm::vec3 WorldHandle(glm::vec3 local) const;
  void CurveChanged();
};

class Vok_BezierCurve : public engine::Component {
  LONGSHOT_COMPONENT(Vok_BezierCurve)

 public:
  void Fields(engine::FieldVisitor& v) override;

  int pointCount() const { return static_cast<int>(m_bezierPoints.size()); }
  // Refreshes the cached length when stale.
  float curveLenght();
  bool isClose() const { return m_isClose; }
  void SetIsClose(bool value);
  bool isAuto() const { return m_isAuto; }
  void SetIsAuto(bool value);

  // Marks the length stale and recomputes it.
  void IsChange();
  // Sum of the segments' sampled lengths; left as it was with fewer than two points.
  void ApproximateLenght();
  // A new point on a child object "Point<n>", continuing the path straight on by its last step.
  Vok_BezierPoint* AddPoint();
  // Removes the list entry (the object stays); refreshes the length in every case.
  void RemovePointAt(int index);
  // Null for an index at or beyond pointCount (or a point whose object is gone).
  Vok_BezierPoint* GetPoint(int index) const;
  // Neighbours; a closed path wraps round, an open one yields null past its ends.
  Vok_BezierPoint* GetPrePoint(int index) const;
  Vok_BezierPoint* GetNextPoint(int index) const;
  // One segment's sampled length (0 when a point is missing).
  float GetCurveLenght(const Vok_BezierPoint* point01, const Vok_BezierPoint* point02) const;
  // One segment at t (the curve object's own position when a point is missing).
  glm::vec3 GetPoint(const Vok_BezierPoint* point01, const Vok_BezierPoint* point02, float t) const;
  // World position at a normalised parameter of the whole path (see the header comment).
  glm::vec3 GetPointInCurve(float timeValue);
  // The 30 straight pieces an editor overlay draws, as 31 points.
  std::vector<glm::vec3> PreviewPoints();

  std::vector<engine::Ref<Vok_BezierPoint>> m_bezierPoints;
  float m_lenght = 0.0f;
  bool m_isClose = false;
  bool m_isAuto = false;
  int sample = 30;
  bool isChange = true;

 private:
  struct CachedSegment {
    glm::vec3 p0, p1, p2, p3;  // world space
    float length;
  };
  // What a cached segment list was computed from, per point.
  struct CachedPoint {
    engine::Handle handle;
    glm::vec3 handles01, handles02;
    PointType type;
  };
  // Whether segments_ still answers for the current points; refills it when it does not.
  // False when a point is missing (callers then measure afresh).
  bool SegmentsCurrent();

  std::vector<CachedSegment> segments_;
  std::vector<CachedPoint> cachedPoints_;
  std::uint64_t cachedStamp_ = 0;  // Transform::LatestChangeStamp() when filled
  int cachedSample_ = 0;
  bool cachedClose_ = false;
  bool cacheFilled_ = false;
};

class Vok_BezierCurveLineRender : public engine::Component {
  LONGSHOT_COMPONENT(Vok_BezierCurveLineRender)

 public:
  void Fields(engine::FieldVisitor& v) override;

  // Sets the line's points at a spacing of about pointDistance along the path (world space).
  void DrawLine();

  engine::Ref<Vok_BezierCurve> bezierCurve;
  float pointDistance = 0.1f;
  engine::Ref<engine::LineRenderer> lineRender;
  glm::vec3 pos{0.0f};

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
