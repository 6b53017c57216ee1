// TriangleTree: a bounding-volume tree over one mesh's triangles, in the mesh's own space.
//
// Build once per mesh change (allocates); Intersect allocates nothing. Intersect gives exactly
// what testing every triangle in index order would: the nearest crossing at t >= 0 with glm's
// two-sided ray–triangle test in double precision, ties going to the lowest triangle index.
// Node boxes are padded by a billionth of their size so that rounding in the box test never
// rejects a ray that grazes a triangle's outermost edge. Triangles with an index out of range
// are left out.
#pragma once

#include "engine/physics/collider.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine::physics_detail {

class TriangleTree {
 public:
  // Returns false when some triangles were left out (an index out of range, or a count of
  // indices that is not a multiple of three).
  bool Build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles);
  bool Intersect(const LocalRay& ray, LocalHit& hit) const;
  bool empty() const { return nodes_.empty(); }

 private:
  struct Node {
    glm::dvec3 low, high;
    std::uint32_t first = 0, count = 0;  // a leaf holds triangles_[first, first + count)
    std::uint32_t second = 0;            // an inner node's second child; the first follows it
  };
  struct Triangle {
    glm::dvec3 a, b, c;
    int index;  // in the mesh's triangle list
  };
  static constexpr std::uint32_t kLeafSize = 4;
  static constexpr int kMaxDepth = 40;  // bounds the query's fixed-size stack

  std::uint32_t BuildNode(std::uint32_t first, std::uint32_t count, int depth);

  std::vector<Node> nodes_;
  std::vector<Triangle> triangles_;
};

}  // namespace engine::physics_detail
