#include "engine/physics/collider.h"

#include "engine/core/log.h"
#include "engine/physics/triangle_tree.h"
#include "engine/scene/scene_object.h"

#include <glm/geometric.hpp>
#include <glm/gtx/intersect.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

using physics_detail::LocalHit;
using physics_detail::LocalRay;

constexpr double kNone = std::numeric_limits<double>::infinity();

// Entry of the ray into a sphere the origin is not strictly inside. t is in the ray's own
// parameter (the ray direction need not be unit length, glm's test needs it to be).
bool SphereEntry(const LocalRay& ray, const glm::dvec3& centre, double radius, LocalHit& hit) {
  const double length = glm::length(ray.direction);
  if (!(length > 0)) return false;
  const glm::dvec3 unit = ray.direction / length;
  double s = 0;
  if (!glm::intersectRaySphere(ray.origin, unit, centre, radius * radius, s)) return false;
  // glm falls back to the far side when the origin is (within rounding) on the sphere: the ray
  // enters right where it starts.
  if (s > glm::dot(centre - ray.origin, unit)) s = 0;
  glm::dvec3 outward = ray.origin + unit * s - centre;
  const double reach = glm::length(outward);
  if (!(reach > 0)) return false;
  hit.t = s / length;
  hit.point = centre + outward * (radius / reach);   // exactly on the surface
  hit.normal = outward;
  hit.triangleIndex = -1;
  return true;
}

// The ray clipped to the box [low, high] (faces included), starting from t = from: the span it
// spends inside, and the face it enters by (axis -1 when it enters before from).
struct BoxSpan {
  double tNear = 0, tFar = kNone;
  int axis = -1;
  double face = 0;
};

bool ClipToBox(const LocalRay& ray, const glm::dvec3& low, const glm::dvec3& high, double from, BoxSpan& span) {
  span = BoxSpan{from, kNone, -1, 0};
  for (int i = 0; i < 3; ++i) {
    const double o = ray.origin[i];
    const double d = ray.direction[i];
    if (d == 0) {
      // Parallel to this slab: inside it (faces included) or never.
      if (o < low[i] || o > high[i]) return false;
      continue;
    }
    double t0 = (low[i] - o) / d;
    double t1 = (high[i] - o) / d;
    double f0 = low[i];
    if (t0 > t1) {
      std::swap(t0, t1);
      f0 = high[i];
    }
    if (t0 > span.tNear) {
      span.tNear = t0;
      span.axis = i;
      span.face = f0;
    }
    span.tFar = std::min(span.tFar, t1);
    if (span.tNear > span.tFar) return false;
  }
  return true;
}

bool StrictlyInsideSphere(const glm::dvec3& point, const glm::dvec3& centre, double radius) {
  const glm::dvec3 offset = point - centre;
  return glm::dot(offset, offset) < radius * radius;
}

}  // namespace

bool BoxCollider::Intersect(const LocalRay& ray, LocalHit& hit) const {
  const glm::dvec3 half = glm::abs(glm::dvec3(size)) * 0.5;
  const glm::dvec3 low = glm::dvec3(center) - half;
  const glm::dvec3 high = glm::dvec3(center) + half;
  BoxSpan span;
  if (!ClipToBox(ray, low, high, -kNone, span)) return false;
  const double tNear = span.tNear;
  const int axis = span.axis;
  // tNear < 0 means the origin is inside (or the box lies behind it).
  if (axis < 0 || tNear < 0) return false;
  glm::dvec3 p = ray.origin + ray.direction * tNear;
  p = glm::clamp(p, low, high);
  p[axis] = span.face;
  hit.t = tNear;
  hit.point = p;
  hit.normal = glm::dvec3(0);
  hit.normal[axis] = ray.direction[axis] > 0 ? -1.0 : 1.0;
  hit.triangleIndex = -1;
  return true;
}

bool SphereCollider::Intersect(const LocalRay& ray, LocalHit& hit) const {
  const double r = std::abs(static_cast<double>(radius));
  const glm::dvec3 c(center);
  if (!(r > 0) || StrictlyInsideSphere(ray.origin, c, r)) return false;
  return SphereEntry(ray, c, r, hit);
}

void CapsuleCollider::OnEnable() {
  Collider::OnEnable();
  if (direction < 0 || direction > 2)
    log::Warning("CapsuleCollider on '{0}': direction {1} is not 0, 1 or 2; using 1 (y)", object().name(), direction);
}

bool CapsuleCollider::Intersect(const LocalRay& ray, LocalHit& hit) const {
  const int a = direction >= 0 && direction <= 2 ? direction : 1;
  const double r = std::abs(static_cast<double>(radius));
  if (!(r > 0)) return false;
  const double halfSegment = std::max(0.0, std::abs(static_cast<double>(height)) * 0.5 - r);
  const glm::dvec3 c(center);
  glm::dvec3 axis(0);
  axis[a] = 1;

  // Inside: closer than the radius to the core segment.
  const double originAxial = std::clamp(ray.origin[a] - c[a], -halfSegment, halfSegment);
  if (StrictlyInsideSphere(ray.origin, c + axis * originAxial, r)) return false;

  // The first entry into a union is the earliest entry into any of its parts; the cylinder's
  // flat ends lie inside the end spheres, so only its side counts.
  bool found = false;
  hit.t = kNone;
  LocalHit candidate;
  for (double end : {-halfSegment, halfSegment}) {
    if (SphereEntry(ray, c + axis * end, r, candidate) && candidate.t < hit.t) {
      hit = candidate;
      found = true;
    }
    if (halfSegment == 0) break;
  }

  if (halfSegment > 0) {
    glm::dvec3 o = ray.origin - c;
    glm::dvec3 d = ray.direction;
    o[a] = 0;
    d[a] = 0;
    const double qa = glm::dot(d, d);
    const double qb = glm::dot(o, d);         // half of the usual b
    const double qc = glm::dot(o, o) - r * r;
    const double disc = qb * qb - qa * qc;
    // Entering from outside the side needs qc >= 0 and the ray moving in (qb < 0); this form of
    // the near root avoids cancellation.
    if (qa > 0 && disc >= 0 && qb < 0 && qc >= 0) {
      const double t = qc / (-qb + std::sqrt(disc));
      const double axial = ray.origin[a] + ray.direction[a] * t - c[a];
      if (t < hit.t && std::abs(axial) <= halfSegment) {
        glm::dvec3 radial = ray.origin + ray.direction * t - c;
        radial[a] = 0;
        const double reach = glm::length(radial);
        if (reach > 0) {
          hit.t = t;
          hit.point = c + axis * axial + radial * (r / reach);
          hit.normal = radial;
          hit.triangleIndex = -1;
          found = true;
        }
      }
    }
  }
  return found;
}

MeshCollider::MeshCollider() : tree_(std::make_unique<physics_detail::TriangleTree>()) {}
MeshCollider::~MeshCollider() = default;

void MeshCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.Field("vertices", vertices_);
  v.Field("triangles", triangles_);
  // Every visit may write the mesh (loading, copying): rebuild before the next query.
  treeStale_ = true;
}

void MeshCollider::SetMesh(std::vector<glm::vec3> meshVertices, std::vector<int> meshTriangles) {
  vertices_ = std::move(meshVertices);
  triangles_ = std::move(meshTriangles);
  treeStale_ = true;
  reportedBadIndex_ = false;
}

bool MeshCollider::Intersect(const LocalRay& ray, LocalHit& hit) const {
  if (treeStale_) {
    treeStale_ = false;
    if (!tree_->Build(vertices_, triangles_) && !reportedBadIndex_) {
      reportedBadIndex_ = true;
      log::Warning("MeshCollider on '{0}': {1} triangle indices for {2} vertices include bad ones; skipping those triangles",
                   object().name(), triangles_.size(), vertices_.size());
    }
  }
  return tree_->Intersect(ray, hit);
}

}  // namespace engine
