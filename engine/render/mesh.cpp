/*
 * Keeps a mesh's vertex data, triangles and bounds consistent: setters check their input first and
 * on failure log, return false and leave the mesh as it was. Every triangle index must stay below
 * the vertex count, and each optional attribute is either empty or has one entry per vertex. So
 * when building a mesh set vertices first, and when shrinking one replace the triangles or call
 * Clear before setting fewer vertices.
 */
#include "engine/render/mesh.h"

#include "engine/core/log.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// An empty list gives 0, the same as a list using only vertex 0, so callers test for empty first;
// otherwise an empty mesh would be refused.
std::uint32_t MaxIndex(const std::vector<std::uint32_t>& triangles) {
  return triangles.empty() ? 0 : *std::max_element(triangles.begin(), triangles.end());
}

}  // namespace

bool Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  // Triangles whose highest index is 3 need at least 4 vertices.
  if (!triangles_.empty() && MaxIndex(triangles_) >= vertices.size()) {
    log::Error("Mesh '{0}': {1} vertices are fewer than the triangles use", name, vertices.size());
    return false;
  }
  vertices_ = std::move(vertices);
  // Attributes survive when the count is unchanged, so moving vertices keeps colours and
  // coordinates. Normals stay as they were too, until RecalculateNormals or SetNormals is called.
  if (colors_.size() != vertices_.size()) colors_.clear();
  if (uv_.size() != vertices_.size()) uv_.clear();
  if (normals_.size() != vertices_.size()) normals_.clear();
  RecalculateBounds();
  Touch();
  return true;
}

template <class T>
static bool SetAttribute(const Mesh& mesh, std::vector<T>& slot, std::vector<T> values, const char* what) {
  // An empty list is accepted and removes the attribute.
  if (!values.empty() && values.size() != mesh.vertexCount()) {
    log::Error("Mesh '{0}': {1} {2} for {3} vertices", mesh.name, values.size(), what, mesh.vertexCount());
    return false;
  }
  slot = std::move(values);
  return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
  if (!SetAttribute(*this, colors_, std::move(colors), "colours")) return false;
  Touch();
  return true;
}

bool Mesh::SetUV(std::vector<glm::vec2> uv) {
  if (!SetAttribute(*this, uv_, std::move(uv), "texture coordinates")) return false;
  Touch();
  return true;
}

bool Mesh::SetUV(std::span<const glm::vec2> uv) {
  if (!uv.empty() && uv.size() != vertexCount()) {
    log::Error("Mesh '{0}': {1} texture coordinates for {2} vertices", name, uv.size(), vertexCount());
    return false;
  }
  uv_.assign(uv.begin(), uv.end());  // keeps the buffer: no allocation when the count is unchanged
  Touch();
  return true;
}

bool Mesh::SetNormals(std::vector<glm::vec3> normals) {
  if (!SetAttribute(*this, normals_, std::move(normals), "normals")) return false;
  Touch();
  return true;
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
  if (triangles.size() % 3 != 0) {
    log::Error("Mesh '{0}': {1} triangle indices are not a multiple of 3", name, triangles.size());
    return false;
  }
  if (!triangles.empty() && MaxIndex(triangles) >= vertices_.size()) {
    log::Error("Mesh '{0}': triangle index {1} is beyond the {2} vertices", name, MaxIndex(triangles),
               vertices_.size());
    return false;
  }
  triangles_ = std::move(triangles);
  Touch();
  return true;
}

bool Mesh::SetTriangles(std::span<const int> triangles) {
  std::vector<std::uint32_t> indices;
  indices.reserve(triangles.size());
  for (int i : triangles) {
    // A cast would turn -1 into a huge index, so negatives are refused here; the other overload
    // checks the count and upper range.
    if (i < 0) {
      log::Error("Mesh '{0}': negative triangle index {1}", name, i);
      return false;
    }
    indices.push_back(static_cast<std::uint32_t>(i));
  }
  return SetTriangles(std::move(indices));
}

void Mesh::Clear() {
  vertices_.clear();
  colors_.clear();
  uv_.clear();
  normals_.clear();
  triangles_.clear();
  bounds_ = {};
  Touch();
}

glm::vec3 Mesh::FaceNormal(std::size_t triangle) const {
  // Zero doubles as the answer for a triangle out of range and for one without area.
  if (triangle >= triangleCount()) return glm::vec3(0);
  const glm::vec3& a = vertices_[triangles_[triangle * 3]];
  const glm::vec3& b = vertices_[triangles_[triangle * 3 + 1]];
  const glm::vec3& c = vertices_[triangles_[triangle * 3 + 2]];
  // The winding sets the sign: corners (0,0,0), (0,1,0), (1,0,0) give (0,0,-1), towards a viewer
  // looking along +z who sees them clockwise.
  glm::vec3 n = glm::cross(b - a, c - a);
  float length = glm::length(n);
  return length > 0 ? n / length : glm::vec3(0);
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0));
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const std::uint32_t ia = triangles_[t], ib = triangles_[t + 1], ic = triangles_[t + 2];
    // The unnormalised cross product weights each face by its area.
    const glm::vec3 n = glm::cross(vertices_[ib] - vertices_[ia], vertices_[ic] - vertices_[ia]);
    // Corners shared by several faces sum their normals, which smooths the edge; a hard edge needs
    // separate vertices. Right-angled faces with legs 2 and 1 add lengths 4 and 1.
    normals[ia] += n;
    normals[ib] += n;
    normals[ic] += n;
  }
  for (glm::vec3& n : normals) {
    float length = glm::length(n);
    // A vertex no triangle uses, or whose faces cancel out, keeps a zero normal instead of
    // dividing by zero.
    n = length > 0 ? n / length : glm::vec3(0);
  }
  normals_ = std::move(normals);
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // The limits start reversed so that the first vertex replaces both.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // Stored as centre and half size: x from -1 to 3 becomes centre 1, half size 2.
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

std::shared_ptr<Mesh> Mesh::Clone() const {
  // Copies the vertex data too, so edits to the clone leave this mesh alone.
  auto copy = std::make_shared<Mesh>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

}  // namespace engine
