/*
 * Builds flat-shaded meshes out of engine primitives. BuildLowPolyMesh narrows a primitive's
 * corners with height, shifts them by hashed offsets, then splits them so that no two triangles
 * share a vertex. The variation comes from hashes of position, triangle index and seed, so equal
 * settings give equal meshes. OnCreate relies on that to hand one mesh to several objects through
 * a cache of weak references.
 */
#include "game/scenery/low_poly_shape.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene_object.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace game {
namespace {

// Each step is reversible on 32 bits, so different inputs give different results. The mixing
// matters because CornerOffset passes keys that differ by just 1.
std::uint32_t Hash(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// The 24 bits kept, 0 to 16777215, fit a float exactly; the division maps them to 0..2 before 1 is
// taken off.
float Unit(std::uint32_t h) { return static_cast<float>(Hash(h) & 0xFFFFFF) / 8388607.5f - 1.0f; }   // [-1, 1]

// The same corner always gets the same offset: its position, rounded, keys the hash.
glm::vec3 CornerOffset(glm::vec3 p, std::uint32_t seed) {
  // Rounding to 1/4096 absorbs small float differences: 0.5 and 0.50001 both become 2048.
  const auto q = glm::ivec3(glm::round(p * 4096.0f));
  const std::uint32_t key = Hash(static_cast<std::uint32_t>(q.x) * 73856093u ^ static_cast<std::uint32_t>(q.y) * 19349663u ^
                                 static_cast<std::uint32_t>(q.z) * 83492791u ^ seed * 2654435761u);
  return {Unit(key), Unit(key + 1), Unit(key + 2)};
}

// A cone starts as a cylinder, which BuildLowPolyMesh then narrows to a point. An unknown shape
// value falls back to the sphere.
std::shared_ptr<engine::Mesh> BaseShape(const LowPolySettings& s) {
  switch (s.shape) {
    case LowPolyKind::Cube:
      return engine::primitives::Cube();
    case LowPolyKind::Cylinder:
    case LowPolyKind::Cone:
      return engine::primitives::Cylinder(s.segments);
    case LowPolyKind::Sphere:
    default:
      return engine::primitives::Sphere(s.segments, s.bands);
  }
}

}  // namespace

std::shared_ptr<engine::Mesh> BuildLowPolyMesh(const LowPolySettings& s) {
  std::shared_ptr<engine::Mesh> base = BaseShape(s);
  std::vector<glm::vec3> corners = base->vertices();
  const float taper = s.shape == LowPolyKind::Cone ? 0.0f : std::max(0.0f, s.taper);
  for (glm::vec3& p : corners) {
    if (s.shape == LowPolyKind::Cylinder || s.shape == LowPolyKind::Cone) {
      // y runs −1..1: the radius narrows linearly to taper × itself at the top.
      const float share = 1.0f + (taper - 1.0f) * (p.y + 1.0f) * 0.5f;
      // With taper 0.5 the share is 1 at y = -1, 0.75 at y = 0 and 0.5 at y = 1.
      p.x *= share;
      p.z *= share;
    }
  }
  // Runs after the taper: the corners gathered at a cone's tip share one position, get the same
  // offset and stay one point.
  if (s.jitter != 0.0f) {
    const std::vector<glm::vec3> original = corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
      corners[i] += CornerOffset(original[i], static_cast<std::uint32_t>(s.seed)) * s.jitter;
  }

  const std::vector<std::uint32_t>& triangles = base->triangles();
  const std::vector<glm::vec2>& uv = base->uv();
  std::vector<glm::vec3> vertices, normals;
  std::vector<glm::vec2> uvs;
  std::vector<engine::Color> colors;
  std::vector<std::uint32_t> indices;
  vertices.reserve(triangles.size());
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const glm::vec3 a = corners[triangles[t]], b = corners[triangles[t + 1]], c = corners[triangles[t + 2]];
    // The length of this product is twice the triangle's area. Dividing by it gives the unit
    // normal, so triangles near zero area must be skipped first.
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float area = glm::length(n);
    if (area < 1e-7f) continue;   // collapsed, e.g. the cap at a cone's tip
    // With faceShade 0.06 the shade lies between 0.94 and 1.06. The key is t, which counts skipped
    // triangles too, so dropping one leaves the others' shades alone.
    const float shade = 1.0f + s.faceShade * Unit(static_cast<std::uint32_t>(t) * 2246822519u + static_cast<std::uint32_t>(s.seed));
    const engine::Color color{shade, shade, shade, 1};
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t source = triangles[t + static_cast<std::size_t>(k)];
      // Read before the push below, so it is the index of the corner about to be added.
      indices.push_back(static_cast<std::uint32_t>(vertices.size()));
      vertices.push_back(corners[source]);
      normals.push_back(n / area);
      uvs.push_back(source < uv.size() ? uv[source] : glm::vec2(0));
      colors.push_back(color);
    }
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetUV(std::move(uvs));
  mesh->SetColors(std::move(colors));
  mesh->SetTriangles(std::move(indices));
  return mesh;
}

void LowPolyShape::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("shape", settings.shape);
  v.Field("segments", settings.segments);
  v.Field("bands", settings.bands);
  v.Field("taper", settings.taper);
  v.Field("jitter", settings.jitter);
  v.Field("seed", settings.seed);
  v.Field("faceShade", settings.faceShade);
}

void LowPolyShape::OnCreate() {
  // Trees and hills repeat their settings: build each distinct shape once.
  static std::vector<std::pair<LowPolySettings, std::weak_ptr<engine::Mesh>>> built;
  std::shared_ptr<engine::Mesh> mesh;
  // The settings are compared before lock() is tried; a match whose mesh has expired leaves mesh
  // null, and a new one is built.
  for (auto& [key, weak] : built)
    if (key == settings && (mesh = weak.lock())) break;
  if (!mesh) {
    mesh = BuildLowPolyMesh(settings);
    // Expired entries go before the new one is added, including one with these same settings, so
    // it leaves no duplicate.
    std::erase_if(built, [](const auto& entry) { return entry.second.expired(); });
    built.emplace_back(settings, mesh);
  }
  engine::MeshFilter* filter = object().GetComponent<engine::MeshFilter>();
  if (!filter) filter = object().AddComponent<engine::MeshFilter>();
  filter->SetSharedMesh(std::move(mesh));
}

}  // namespace game
