// A reference for the engine's ray queries: the same exact shape tests in double precision over
// plain arrays, with each collider's world matrices and each mesh's bounding-volume tree built
// once up front. It knows nothing of objects, activity, layers or change tracking, so it shows
// what the query itself costs; the engine is measured against it in the same run.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace reference {

struct Hit {
  int collider = -1;   // index in the order colliders were added
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
  int triangle = -1;
};

class Scene {
 public:
  void AddBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size);
  void AddMesh(const glm::mat4& toWorld, const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles);
  // Every collider the ray enters, nearest first (ties by collider index). Clears hits first.
  std::size_t RaycastAll(glm::vec3 origin, glm::vec3 direction, std::vector<Hit>& hits) const;

 private:
  struct Node {
    glm::dvec3 low, high;
    std::uint32_t first = 0, count = 0;  // leaf: triangles [first, first + count)
    std::uint32_t second = 0;            // inner: the second child (the first follows the node)
  };
  struct Triangle {
    glm::dvec3 a, b, c;
    int index;
  };
  struct Collider {
    bool mesh = false;
    glm::dmat4 toWorld{1}, toLocal{1};
    glm::dmat3 normalToWorld{1};
    glm::dvec3 low{0}, high{0};          // box
    std::uint32_t root = 0;              // mesh: its tree's first node
  };
  std::uint32_t Build(std::uint32_t first, std::uint32_t count);
  bool HitMesh(const Collider& c, const glm::dvec3& o, const glm::dvec3& d, double& t, glm::dvec3& point,
               glm::dvec3& normal, int& triangle) const;

  std::vector<Collider> colliders_;
  std::vector<Node> nodes_;
  std::vector<Triangle> triangles_;
};

}  // namespace reference
