// Colliders: shapes that ray queries (physics.h) can hit.
//
// A collider takes part in queries while it is enabled and its object is active in a live
// scene: OnEnable adds it to its world's collider list, OnDisable (which also runs before
// destruction) takes it out. Shapes are in the object's local space, in world units before
// scaling; every query sees the object's current world matrix (position, rotation, scale and
// parents), so a moved object is seen by the next query. The matrices are cached per collider
// and recomputed only after its transform or an ancestor's changed (transform.h change stamps).
// Non-uniform scale deforms a shape exactly like the object's mesh (a scaled sphere is an
// ellipsoid).
// Solids (box, sphere, capsule) cannot be hit by a ray that starts strictly inside them; a ray
// starting on their surface and going in hits at distance 0. Mesh colliders are two-sided
// triangle soups with no inside: a ray hits the first triangle it crosses from either side.
// Triggers are hit like any other collider unless the query asks to ignore them.
// Main thread only. Components are owned by their object; hold Ref<T> across frames.
#pragma once

#include "engine/scene/component.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Physics;

namespace physics_detail {
// A ray in a collider's local space. direction is the image of the world ray's unit direction,
// so a local parameter t is (up to rounding) the world distance.
struct LocalRay {
  glm::dvec3 origin;
  glm::dvec3 direction;
};
struct LocalHit {
  double t = 0;
  glm::dvec3 point{0};    // on the shape's surface
  glm::dvec3 normal{0};   // outward (meshes: facing the ray), not normalised
  int triangleIndex = -1;
};
// A collider's world matrices as of `stamp` (Transform::LatestChangeStamp when computed).
struct WorldPose {
  glm::dmat4 toWorld{1};
  glm::dmat4 toLocal{1};
  glm::dmat3 normalToWorld{1};   // inverse transpose of the linear part
  bool solid = false;            // false when the matrix flattens the shape to nothing
  bool valid = false;
  std::uint64_t stamp = 0;
};
class TriangleTree;
}  // namespace physics_detail

class Collider : public Component {
 public:
  bool isTrigger = false;

  void Fields(FieldVisitor& v) override { v.Field("isTrigger", isTrigger); }

 protected:
  Collider() = default;
  ~Collider() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  // The nearest entry of the ray into the shape at t >= 0; false if none.
  virtual bool Intersect(const physics_detail::LocalRay& ray, physics_detail::LocalHit& hit) const = 0;

  World* registeredWorld_ = nullptr;   // the world whose list holds this collider
  std::size_t slot_ = 0;               // index in that list
  physics_detail::WorldPose pose_;
};

class BoxCollider final : public Collider {
  LONGSHOT_COMPONENT(BoxCollider)
 public:
  glm::vec3 center{0, 0, 0};
  glm::vec3 size{1, 1, 1};   // full extents; negative values count as their magnitude

  void Fields(FieldVisitor& v) override {
    Collider::Fields(v);
    v.Field("center", center);
    v.Field("size", size);
  }

 private:
  bool Intersect(const physics_detail::LocalRay& ray, physics_detail::LocalHit& hit) const override;
};

class SphereCollider final : public Collider {
  LONGSHOT_COMPONENT(SphereCollider)
 public:
  glm::vec3 center{0, 0, 0};
  float radius = 0.5f;

  void Fields(FieldVisitor& v) override {
    Collider::Fields(v);
    v.Field("center", center);
    v.Field("radius", radius);
  }

 private:
  bool Intersect(const physics_detail::LocalRay& ray, physics_detail::LocalHit& hit) const override;
};

// A cylinder capped by two half spheres along one local axis. height is the full length,
// caps included; a height below 2 * radius makes it a sphere.
class CapsuleCollider final : public Collider {
  LONGSHOT_COMPONENT(CapsuleCollider)
 public:
  glm::vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;   // axis: 0 = x, 1 = y, 2 = z; anything else is reported and read as y

  void Fields(FieldVisitor& v) override {
    Collider::Fields(v);
    v.Field("center", center);
    v.Field("radius", radius);
    v.Field("height", height);
    v.Field("direction", direction);
  }

 protected:
  void OnEnable() override;

 private:
  bool Intersect(const physics_detail::LocalRay& ray, physics_detail::LocalHit& hit) const override;
};

// Its own triangle mesh: three indices into vertices per triangle. Triangles with an index out
// of range are skipped (reported once per collider). The mesh changes only through SetMesh or
// its fields (loading, copying), so its bounding-volume tree is rebuilt, on the next query, only
// after such a change.
class MeshCollider final : public Collider {
  LONGSHOT_COMPONENT(MeshCollider)
 public:
  MeshCollider();
  ~MeshCollider() override;

  void Fields(FieldVisitor& v) override;
  void SetMesh(std::vector<glm::vec3> meshVertices, std::vector<int> meshTriangles);
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }

 private:
  bool Intersect(const physics_detail::LocalRay& ray, physics_detail::LocalHit& hit) const override;

  std::vector<glm::vec3> vertices_;
  std::vector<int> triangles_;
  std::unique_ptr<physics_detail::TriangleTree> tree_;
  mutable bool treeStale_ = true;
  mutable bool reportedBadIndex_ = false;
};

}  // namespace engine
