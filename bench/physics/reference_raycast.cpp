/*
 * Casts a ray against boxes and triangle meshes in double precision and returns one hit per
 * collider, nearest first. Adding a collider stores its matrices; a mesh also appends its
 * triangles to a shared array and builds a bounding tree over them. A query moves the ray into
 * each collider's local space, tests the box directly or walks the mesh's tree, and takes the
 * result back to world space. Colliders are numbered in the order they were added, and queries
 * change nothing in the scene.
 */
#include "reference_raycast.h"

#include <glm/geometric.hpp>
#include <glm/gtx/intersect.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <limits>
#include <utility>

namespace reference {
namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

// Entry of the ray into [low, high] at t >= from; axis -1 when it starts inside.
bool Slab(const glm::dvec3& o, const glm::dvec3& d, const glm::dvec3& low, const glm::dvec3& high, double from,
          double& tNear, int& axis, double& face) {
  tNear = from;
  double tFar = kNone;
  axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these two planes is between them all along or misses. Dividing would give
    // 0 / 0 with the origin on a plane.
    if (d[i] == 0) {
      if (o[i] < low[i] || o[i] > high[i]) return false;
      continue;
    }
    double t0 = (low[i] - o[i]) / d[i], t1 = (high[i] - o[i]) / d[i];
    double f = low[i];
    if (t0 > t1) {
      std::swap(t0, t1);
      f = high[i];
    }
    // The last slab entered is where the ray enters the box. face is set only together with axis,
    // so callers check axis first. With low -1, high 1, origin 3 and direction -1, the swap leaves
    // t0 = 2 and face = 1.
    if (t0 > tNear) {
      tNear = t0;
      axis = i;
      face = f;
    }
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  return true;
}

}  // namespace

void Scene::AddBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size) {
  Collider c;
  c.toWorld = glm::dmat4(toWorld);
  c.toLocal = glm::inverse(c.toWorld);
  c.normalToWorld = glm::transpose(glm::dmat3(c.toLocal));
  const glm::dvec3 half = glm::abs(glm::dvec3(size)) * 0.5;
  c.low = glm::dvec3(center) - half;
  c.high = glm::dvec3(center) + half;
  colliders_.push_back(c);
}

void Scene::AddMesh(const glm::mat4& toWorld, const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles) {
  Collider c;
  c.mesh = true;
  c.toWorld = glm::dmat4(toWorld);
  c.toLocal = glm::inverse(c.toWorld);
  c.normalToWorld = glm::transpose(glm::dmat3(c.toLocal));
  // Meshes share triangles_, and Build reorders only the range starting here. Each triangle
  // therefore records i / 3, its number in the caller's list, before it can move.
  const auto first = static_cast<std::uint32_t>(triangles_.size());
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    triangles_.push_back({glm::dvec3(vertices[static_cast<std::size_t>(triangles[i])]),
                          glm::dvec3(vertices[static_cast<std::size_t>(triangles[i + 1])]),
                          glm::dvec3(vertices[static_cast<std::size_t>(triangles[i + 2])]), static_cast<int>(i / 3)});
  c.root = Build(first, static_cast<std::uint32_t>(triangles_.size()) - first);
  colliders_.push_back(c);
}

std::uint32_t Scene::Build(std::uint32_t first, std::uint32_t count) {
  // Kept as an index because the recursive calls grow nodes_ and may move its elements.
  const auto at = static_cast<std::uint32_t>(nodes_.size());
  nodes_.emplace_back();
  glm::dvec3 low(kNone), high(-kNone), cLow(kNone), cHigh(-kNone);
  for (std::uint32_t i = first; i < first + count; ++i) {
    const Triangle& t = triangles_[i];
    low = glm::min(low, glm::min(t.a, glm::min(t.b, t.c)));
    high = glm::max(high, glm::max(t.a, glm::max(t.b, t.c)));
    const glm::dvec3 centre = (t.a + t.b + t.c) / 3.0;
    cLow = glm::min(cLow, centre);
    cHigh = glm::max(cHigh, centre);
  }
  // Flat geometry has a box without thickness, which rounding could make a ray miss. A grid 2 wide
  // and 0 deep is padded by 3e-9 in x and 1e-9 in z.
  const glm::dvec3 pad = (high - low + 1.0) * 1e-9;
  nodes_[at].low = low - pad;
  nodes_[at].high = high + pad;
  if (count <= 4) {
    nodes_[at].first = first;
    nodes_[at].count = count;
    return at;
  }
  const glm::dvec3 extent = cHigh - cLow;
  const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
  const std::uint32_t half = count / 2;
  // A median split keeps the halves even whatever the layout: 200 triangles go to 100, 50, 25 and
  // so on. The corner sum is three times the centre, so it orders the same.
  std::nth_element(triangles_.begin() + first, triangles_.begin() + first + half, triangles_.begin() + first + count,
                   [axis](const Triangle& p, const Triangle& q) {
                     return p.a[axis] + p.b[axis] + p.c[axis] < q.a[axis] + q.b[axis] + q.c[axis];
                   });
  // Built straight after its parent, so the first child is at at + 1 and only the second needs
  // storing.
  Build(first, half);
  const std::uint32_t second = Build(first + half, count - half);
  nodes_[at].second = second;
  return at;
}

bool Scene::HitMesh(const Collider& c, const glm::dvec3& o, const glm::dvec3& d, double& best, glm::dvec3& point,
                    glm::dvec3& normal, int& triangle) const {
  best = kNone;
  const Triangle* found = nullptr;
  glm::dvec2 foundBary(0);
  std::uint32_t stack[64];
  int top = 0;
  stack[top++] = c.root;
  while (top > 0) {
    const Node& n = nodes_[stack[--top]];
    double tNear;
    int axis;
    double face;
    // A node at exactly the best distance is still searched, so that a tie can go to the lower
    // triangle index whatever order Build left.
    if (!Slab(o, d, n.low, n.high, 0, tNear, axis, face) || tNear > best) continue;
    if (n.count > 0) {
      for (std::uint32_t i = n.first; i < n.first + n.count; ++i) {
        const Triangle& tri = triangles_[i];
        glm::dvec2 bary;
        double t = 0;
        if (glm::intersectRayTriangle(o, d, tri.a, tri.b, tri.c, bary, t) && t >= 0 &&
            (t < best || (t == best && found && tri.index < found->index))) {
          best = t;
          found = &tri;
          foundBary = bary;
        }
      }
      continue;
    }
    stack[top++] = n.second;
    stack[top++] = static_cast<std::uint32_t>(&n - nodes_.data()) + 1;
  }
  if (!found) return false;
  const glm::dvec3 e1 = found->b - found->a, e2 = found->c - found->a;
  point = found->a + e1 * foundBary.x + e2 * foundBary.y;
  normal = glm::cross(e1, e2);
  // Turned against the ray, so the winding does not decide which way the normal points.
  if (glm::dot(normal, d) > 0) normal = -normal;
  triangle = found->index;
  return true;
}

std::size_t Scene::RaycastAll(glm::vec3 origin, glm::vec3 direction, std::vector<Hit>& hits) const {
  hits.clear();
  const glm::dvec3 o(origin);
  const glm::dvec3 d = glm::dvec3(direction) / glm::length(glm::dvec3(direction));
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    const Collider& c = colliders_[i];
    const glm::dvec3 lo(c.toLocal * glm::dvec4(o, 1));
    // Left at its local length, so t stays the world distance along the ray under any scale.
    const glm::dvec3 ld(c.toLocal * glm::dvec4(d, 0));
    glm::dvec3 point, normal(0);
    int triangle = -1;
    if (c.mesh) {
      double t;
      if (!HitMesh(c, lo, ld, t, point, normal, triangle)) continue;
    } else {
      double t, face = 0;
      int axis;
      // Starting from minus infinity gives an origin inside the box a negative t, so that box is
      // not hit: from the centre of a box 2 deep, looking straight along z, t is -1.
      if (!Slab(lo, ld, c.low, c.high, -kNone, t, axis, face) || axis < 0 || t < 0) continue;
      point = glm::clamp(lo + ld * t, c.low, c.high);
      point[axis] = face;
      normal[axis] = ld[axis] > 0 ? -1.0 : 1.0;
    }
    const glm::dvec3 world(c.toWorld * glm::dvec4(point, 1));
    Hit hit;
    hit.collider = static_cast<int>(i);
    hit.point = glm::vec3(world);
    hit.normal = glm::vec3(glm::normalize(c.normalToWorld * normal));
    hit.distance = static_cast<float>(glm::length(world - o));
    hit.triangle = triangle;
    hits.push_back(hit);
  }
  // Ties go by collider index, so the order is fixed and two result lists can be compared hit by
  // hit.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
  });
  return hits.size();
}

}  // namespace reference
