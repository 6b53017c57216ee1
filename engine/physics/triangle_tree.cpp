/*
 * Copies a mesh's usable triangles in double precision and sorts them into a binary tree of boxes,
 * which a ray query walks to skip triangles it cannot reach. Build fills both arrays and BuildNode
 * splits a range of triangles at the median until few enough are left for a leaf. Intersect then
 * visits boxes from a fixed stack, narrowing its limit with each nearer hit. Because the tree
 * holds copies, a changed mesh has no effect until Build runs again.
 */
#include "engine/physics/triangle_tree.h"

#include <glm/geometric.hpp>
#include <glm/gtx/intersect.hpp>

#include <algorithm>
#include <limits>

namespace engine::physics_detail {
namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

// Whether the ray enters the box [low, high] (faces included) at some t in [0, limit].
// inverse holds 1 / direction per axis (unused where the direction is 0). Multiplying by it
// rounds differently from dividing, by far less than the boxes' padding.
bool EntersBox(const LocalRay& ray, const glm::dvec3& inverse, const glm::dvec3& low, const glm::dvec3& high,
               double limit) {
  // Starting at 0 lets a ray that begins inside the box enter at once, and rejects a box that lies
  // wholly behind the origin.
  double tNear = 0, tFar = kNone;
  for (int i = 0; i < 3; ++i) {
    const double o = ray.origin[i];
    // A zero direction has an infinite inverse, and an origin on the slab's face would turn the
    // product into 0 * infinity, which is NaN.
    if (ray.direction[i] == 0) {
      if (o < low[i] || o > high[i]) return false;
      continue;
    }
    double t0 = (low[i] - o) * inverse[i];
    double t1 = (high[i] - o) * inverse[i];
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar || tNear > limit) return false;
  }
  return true;
}

}  // namespace

bool TriangleTree::Build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles) {
  nodes_.clear();
  triangles_.clear();
  const std::size_t vertexCount = vertices.size();
  bool complete = triangles.size() % 3 == 0;
  auto inRange = [vertexCount](int i) { return i >= 0 && static_cast<std::size_t>(i) < vertexCount; };
  // Leftover indices form no triangle: 7 indices give triangles 0 and 1, and the seventh only
  // makes the result false.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int i0 = triangles[i], i1 = triangles[i + 1], i2 = triangles[i + 2];
    if (!inRange(i0) || !inRange(i1) || !inRange(i2)) {
      complete = false;
      continue;
    }
    triangles_.push_back({glm::dvec3(vertices[static_cast<std::size_t>(i0)]),
                          glm::dvec3(vertices[static_cast<std::size_t>(i1)]),
                          glm::dvec3(vertices[static_cast<std::size_t>(i2)]), static_cast<int>(i / 3)});
  }
  if (!triangles_.empty()) {
    // Only a hint. 20 triangles reserve 12 nodes but split into 10, 5, then 2 and 3, which makes
    // 15 nodes, so the vector may still grow.
    nodes_.reserve(2 * (triangles_.size() / kLeafSize + 1));
    BuildNode(0, static_cast<std::uint32_t>(triangles_.size()), 0);
  }
  return complete;
}

std::uint32_t TriangleTree::BuildNode(std::uint32_t first, std::uint32_t count, int depth) {
  // Nodes are reached by index throughout, since the recursive calls may reallocate nodes_ and
  // break a reference.
  const auto at = static_cast<std::uint32_t>(nodes_.size());
  nodes_.emplace_back();
  glm::dvec3 low(kNone), high(-kNone), centreLow(kNone), centreHigh(-kNone);
  for (std::uint32_t i = first; i < first + count; ++i) {
    const Triangle& t = triangles_[i];
    low = glm::min(low, glm::min(t.a, glm::min(t.b, t.c)));
    high = glm::max(high, glm::max(t.a, glm::max(t.b, t.c)));
    // The sum of the corners is three times the centre, which orders triangles just the same.
    const glm::dvec3 centre = t.a + t.b + t.c;
    centreLow = glm::min(centreLow, centre);
    centreHigh = glm::max(centreHigh, centre);
  }
  // The added 1.0 gives even a flat box some thickness: an extent of 0 is padded by 1e-9 on each
  // side.
  const glm::dvec3 pad = (high - low + 1.0) * 1e-9;
  nodes_[at].low = low - pad;
  nodes_[at].high = high + pad;
  if (count <= kLeafSize || depth >= kMaxDepth) {
    nodes_[at].first = first;
    nodes_[at].count = count;
    return at;
  }
  // Median split along the widest spread of centres.
  const glm::dvec3 spread = centreHigh - centreLow;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  const std::uint32_t half = count / 2;
  auto begin = triangles_.begin() + first;
  // Reorders only this node's own range, so ranges given to other nodes stay valid. Splitting by
  // count leaves both halves non-empty even when all centres coincide.
  std::nth_element(begin, begin + half, begin + count, [axis](const Triangle& p, const Triangle& q) {
    return p.a[axis] + p.b[axis] + p.c[axis] < q.a[axis] + q.b[axis] + q.c[axis];
  });
  // The first child lands at at + 1, as its node is the next one appended. Intersect relies on
  // that, and on count staying 0 in inner nodes.
  BuildNode(first, half, depth + 1);
  const std::uint32_t second = BuildNode(first + half, count - half, depth + 1);
  nodes_[at].second = second;
  return at;
}

bool TriangleTree::Intersect(const LocalRay& ray, LocalHit& hit) const {
  if (nodes_.empty()) return false;
  double best = kNone;
  const Triangle* found = nullptr;
  glm::dvec2 foundBary(0);
  const glm::dvec3 inverse = 1.0 / ray.direction;
  // Depth-first, one pending sibling per level at most.
  std::uint32_t stack[kMaxDepth + 2];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const std::uint32_t at = stack[--top];
    const Node& node = nodes_[at];
    // A box entered exactly at the best distance may still hold a lower-indexed tie.
    if (!EntersBox(ray, inverse, node.low, node.high, best)) continue;
    if (node.count == 0) {
      // The second child is pushed first, so the first is visited next. By the time the second is
      // popped, best may have shrunk enough to reject its box.
      stack[top++] = node.second;
      stack[top++] = at + 1;
      continue;
    }
    for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
      const Triangle& tri = triangles_[i];
      glm::dvec2 bary;
      double t = 0;
      // glm's test is two-sided and also reports triangles behind the origin (t < 0).
      if (glm::intersectRayTriangle(ray.origin, ray.direction, tri.a, tri.b, tri.c, bary, t) && t >= 0 &&
          (t < best || (t == best && tri.index < found->index))) {
        best = t;
        found = &tri;
        foundBary = bary;
      }
    }
  }
  if (!found) return false;
  const glm::dvec3 e1 = found->b - found->a;
  const glm::dvec3 e2 = found->c - found->a;
  hit.t = best;
  // The weights belong to b and c, and a gets the rest: (0.25, 0.5) leaves 0.25 for a.
  hit.point = found->a + e1 * foundBary.x + e2 * foundBary.y;  // in the triangle's plane
  hit.normal = glm::cross(e1, e2);
  if (glm::dot(hit.normal, ray.direction) > 0) hit.normal = -hit.normal;
  hit.triangleIndex = found->index;
  return true;
}

}  // namespace engine::physics_detail
