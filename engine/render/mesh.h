// Mesh: triangle geometry with per-vertex colours, texture coordinates and normals.
//
// Winding: a triangle (a, b, c) faces the side from which a → b → c runs clockwise; its normal
// is normalize(cross(b − a, c − a)). With x right and y up, a triangle listed clockwise as the
// viewer sees it faces that viewer — e.g. a face in the x–y plane wound clockwise seen from a
// camera looking along +z faces −z, towards the camera. GL backends set glFrontFace(GL_CW).
//
// Attributes are parallel to vertices; colours, uv and normals may be empty (the renderer then
// uses white, (0, 0) and no lighting). Triangles index vertices, three per triangle. A setter
// that would leave the mesh inconsistent (a triangle index beyond the vertices, an index count
// not a multiple of 3) rejects the data and logs. Every change bumps revision() so a backend
// re-uploads. A Mesh is an Asset: built-in shapes load as "Builtin/Cube", "Builtin/Quad",
// "Builtin/Plane", "Builtin/Cylinder", "Builtin/Sphere" and "Builtin/Disc" (see primitives.h).
#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/resources.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  bool operator==(const Bounds&) const = default;
};

class Mesh : public Asset {
 public:
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<glm::vec2>& uv() const { return uv_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<std::uint32_t>& triangles() const { return triangles_; }
  std::size_t vertexCount() const { return vertices_.size(); }
  std::size_t triangleCount() const { return triangles_.size() / 3; }

  // Replacing vertices with fewer than the triangles use is refused; otherwise attributes of a
  // different length are dropped (they no longer describe these vertices) and bounds recomputed.
  bool SetVertices(std::vector<glm::vec3> vertices);
  // Must match the vertex count (or be empty).
  bool SetColors(std::vector<Color> colors);
  bool SetUV(std::vector<glm::vec2> uv);
  // Copies into the mesh's own buffer: per-frame updates of the same size do not allocate.
  bool SetUV(std::span<const glm::vec2> uv);
  bool SetNormals(std::vector<glm::vec3> normals);
  bool SetTriangles(std::vector<std::uint32_t> triangles);
  bool SetTriangles(std::span<const int> triangles);

  // Removes all vertices, attributes and triangles.
  void Clear();
  // Per-vertex normals: the area-weighted sum of the faces using each vertex (shared vertices
  // smooth, split vertices stay sharp).
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }

  // Normal of triangle i from its winding (see the header comment); zero for a degenerate one.
  glm::vec3 FaceNormal(std::size_t triangle) const;

  std::uint64_t revision() const { return revision_; }

  std::shared_ptr<Mesh> Clone() const;

 private:
  void Touch() { ++revision_; }

  std::vector<glm::vec3> vertices_;
  std::vector<Color> colors_;
  std::vector<glm::vec2> uv_;
  std::vector<glm::vec3> normals_;
  std::vector<std::uint32_t> triangles_;
  Bounds bounds_;
  std::uint64_t revision_ = 1;
};

}  // namespace engine
