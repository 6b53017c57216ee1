// The mesh tree must give exactly what testing every triangle in order gives: same triangle,
// same distance, same point, ties to the lowest index.
#include "engine/physics/triangle_tree.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtx/intersect.hpp>

#include <limits>
#include <random>

namespace {

using engine::physics_detail::LocalHit;
using engine::physics_detail::LocalRay;
using engine::physics_detail::TriangleTree;

// Every triangle in index order, the way meshes were tested before they had a tree.
bool EveryTriangle(const std::vector<glm::vec3>& v, const std::vector<int>& tri, const LocalRay& ray, LocalHit& hit) {
  // Starting at infinity lets the first accepted triangle win. The strict t < best below then
  // keeps the earlier triangle when a later one has the same distance, which is the tie rule the
  // tree has to match.
  double best = std::numeric_limits<double>::infinity();
  int bestIndex = -1;
  // The test on i + 2 skips an incomplete triple at the end: with four indices only i = 0 runs. An
  // empty list runs no pass and ends as a miss.
  for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
    glm::dvec2 bary;
    double t = 0;
    if (glm::intersectRayTriangle(ray.origin, ray.direction, glm::dvec3(v[static_cast<std::size_t>(tri[i])]),
                                  glm::dvec3(v[static_cast<std::size_t>(tri[i + 1])]),
                                  glm::dvec3(v[static_cast<std::size_t>(tri[i + 2])]), bary, t) &&
        t >= 0 && t < best) {
      best = t;
      bestIndex = static_cast<int>(i / 3);
      // The point is built from the first corner and the two barycentric weights, not from origin
      // + t * direction. The two agree only up to rounding, and the caller compares points with
      // exact equality.
      hit.point = glm::dvec3(v[static_cast<std::size_t>(tri[i])]) +
                  (glm::dvec3(v[static_cast<std::size_t>(tri[i + 1])]) - glm::dvec3(v[static_cast<std::size_t>(tri[i])])) * bary.x +
                  (glm::dvec3(v[static_cast<std::size_t>(tri[i + 2])]) - glm::dvec3(v[static_cast<std::size_t>(tri[i])])) * bary.y;
    }
  }
  // A miss leaves t at infinity, the index at -1 and the point unset, so callers must look at the
  // return value first.
  hit.t = best;
  hit.triangleIndex = bestIndex;
  return bestIndex >= 0;
}

// Shoots random rays at the tree and at the plain loop and demands equal doubles, with no
// tolerance. The generator comes in by reference, so the rays continue the caller's random
// sequence.
void ExpectSameAsEveryTriangle(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                               std::mt19937& rng, int rays) {
  TriangleTree tree;
  ASSERT_TRUE(tree.Build(vertices, triangles));
  std::uniform_real_distribution<double> spread(-1.5, 1.5);
  int hits = 0;
  for (int i = 0; i < rays; ++i) {
    // Origins have z from -4.5 to -1.5 and targets from -0.45 to 0.45, so the two are at least
    // 1.05 apart and normalize never gets a zero vector.
    const glm::dvec3 origin(spread(rng), spread(rng), -3 + spread(rng));
    const glm::dvec3 target(spread(rng), spread(rng), spread(rng) * 0.3);
    const LocalRay ray{origin, glm::normalize(target - origin)};
    LocalHit expected, actual;
    const bool any = EveryTriangle(vertices, triangles, ray, expected);
    ASSERT_EQ(tree.Intersect(ray, actual), any) << i;
    if (!any) continue;
    ++hits;
    EXPECT_EQ(actual.triangleIndex, expected.triangleIndex) << i;
    EXPECT_EQ(actual.t, expected.t) << i;
    EXPECT_EQ(actual.point, expected.point) << i;
  }
  // Keeps the comparison from passing on misses alone: 2000 rays need more than 500 hits.
  EXPECT_GT(hits, rays / 4) << "the rays should mostly hit";
}

TEST(TriangleTree, RandomSoupGivesExactlyWhatEveryTriangleGives) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> coordinate(-1, 1);
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  for (int i = 0; i < 300; ++i) {
    const glm::vec3 centre(coordinate(rng), coordinate(rng), coordinate(rng) * 0.5f);
    for (int k = 0; k < 3; ++k) {
      vertices.push_back(centre + 0.2f * glm::vec3(coordinate(rng), coordinate(rng), coordinate(rng)));
      triangles.push_back(static_cast<int>(vertices.size()) - 1);
    }
  }
  ExpectSameAsEveryTriangle(vertices, triangles, rng, 2000);
}

TEST(TriangleTree, CoincidentTrianglesTieToTheLowestIndex) {
  // Four layers of the same grid: every hit is a tie between four triangles at one distance.
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  const int n = 8;
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x) vertices.push_back({-1 + 2.0f * static_cast<float>(x) / n, -1 + 2.0f * static_cast<float>(y) / n, 0});
  for (int layer = 0; layer < 4; ++layer)
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // A row has n + 1 = 9 vertices, so the cell at x = 2, y = 1 starts at i = 11 and gives
        // triangles 11, 12, 21 and 11, 21, 20. Each layer adds 128 triangles over the same
        // vertices, so a hit must report an index below 128.
        const int i = y * (n + 1) + x;
        triangles.insert(triangles.end(), {i, i + 1, i + n + 2, i, i + n + 2, i + n + 1});
      }
  std::mt19937 rng(5);
  ExpectSameAsEveryTriangle(vertices, triangles, rng, 1000);
}

TEST(TriangleTree, BadIndicesAreLeftOutAndReported) {
  TriangleTree tree;
  const std::vector<glm::vec3> vertices{{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
  // Index 7 is past the three vertices, so its triangle is dropped and nothing remains.
  EXPECT_FALSE(tree.Build(vertices, {0, 1, 7}));
  EXPECT_TRUE(tree.empty());
  // False does not mean an unusable tree: the odd fourth index is reported, but the complete
  // triangle before it is kept and the ray below hits it.
  EXPECT_FALSE(tree.Build(vertices, {0, 1, 2, 0}));
  LocalHit hit;
  EXPECT_TRUE(tree.Intersect({{0, 0, -1}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.triangleIndex, 0);
  // An empty list counts as a good build. It also replaces the earlier contents, so the ray that
  // hit before now misses.
  EXPECT_TRUE(tree.Build(vertices, {}));
  EXPECT_FALSE(tree.Intersect({{0, 0, -1}, {0, 0, 1}}, hit));
}

}  // namespace
