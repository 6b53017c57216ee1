/*
 * Generates the built-in shapes by filling a local Builder and moving its arrays into a new Mesh.
 * Rectangles and grids list their indices in a fixed clockwise order, while round shapes give each
 * triangle an outward direction and let the Builder choose the winding. Positions are repeated
 * wherever normals or uv must differ, which keeps edges sharp.
 */
#include "engine/render/primitives.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::primitives {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Scratch arrays for one shape: vertices, normals and uv grow together through Add, so one index
// serves all three.
struct Builder {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  std::vector<std::uint32_t> triangles;

  std::uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 t) {
    vertices.push_back(p);
    normals.push_back(n);
    uv.push_back(t);
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }

  // Appends (a, b, c) wound so that it faces `outward`; degenerate triangles are left out.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
    const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    if (glm::dot(n, n) <= 0) return;
    // Swapping two corners reverses the normal, so callers may pass them in either order.
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
  }

  // A face quad seen from outside with `right` and `up` as the viewer's axes.
  void Quad(glm::vec3 center, glm::vec3 right, glm::vec3 up, glm::vec3 normal) {
    const std::uint32_t bl = Add(center - right - up, normal, {0, 0});
    const std::uint32_t br = Add(center + right - up, normal, {1, 0});
    const std::uint32_t tl = Add(center - right + up, normal, {0, 1});
    const std::uint32_t tr = Add(center + right + up, normal, {1, 1});
    // With right = (0.5, 0, 0) and up = (0, 0.5, 0), this order faces along cross(up, right),
    // which is −z. The caller's normal must agree, as nothing here compares them.
    triangles.insert(triangles.end(), {bl, tl, tr, bl, tr, br});
  }

  std::shared_ptr<Mesh> Build(std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    // Vertices go first, since the attribute lengths and the triangle indices are checked against
    // their count. The arrays are moved out, so a Builder serves one Build.
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
  }
};

}  // namespace

std::shared_ptr<Mesh> Quad() {
  Builder b;
  b.Quad({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
  return b.Build("Quad");
}

std::shared_ptr<Mesh> Disc(int segments) {
  segments = std::max(3, segments);
  Builder b;
  const glm::vec3 normal{0, 0, -1};
  const std::uint32_t centre = b.Add({0, 0, 0}, normal, {0.5f, 0.5f});
  for (int i = 0; i < segments; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec2 p{std::cos(a) * 0.5f, std::sin(a) * 0.5f};
    b.Add({p.x, p.y, 0}, normal, p + 0.5f);
  }
  for (int i = 0; i < segments; ++i) {
    const auto rim0 = static_cast<std::uint32_t>(1 + i);
    // The modulo closes the ring on the first rim vertex: with 4 segments, i = 3 joins vertices 4
    // and 1.
    const auto rim1 = static_cast<std::uint32_t>(1 + (i + 1) % segments);
    b.Triangle(centre, rim0, rim1, normal);
  }
  return b.Build("Disc");
}

std::shared_ptr<Mesh> Plane(float size, int segments) {
  segments = std::max(1, segments);
  Builder b;
  const float half = size * 0.5f;
  for (int j = 0; j <= segments; ++j) {
    for (int i = 0; i <= segments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      const float v = static_cast<float>(j) / static_cast<float>(segments);
      b.Add({-half + size * u, 0, -half + size * v}, {0, 1, 0}, {u, v});
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (int j = 0; j < segments; ++j) {
    for (int i = 0; i < segments; ++i) {
      // With 10 segments a row holds 11 points, so the square at i = 2, j = 1 has bl = 13, br =
      // 14, tl = 24 and tr = 25.
      const auto bl = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
      const std::uint32_t br = bl + 1, tl = bl + row, tr = tl + 1;
      // Seen from above, +x is right and +z is up: bl → tl → tr runs clockwise.
      b.triangles.insert(b.triangles.end(), {bl, tl, tr, bl, tr, br});
    }
  }
  return b.Build("Plane");
}

std::shared_ptr<Mesh> Cube() {
  Builder b;
  const float h = 0.5f;
  // Each face: its outward normal with the axes a viewer outside sees as right and up.
  b.Quad({0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
  // Seen from behind, the viewer's right is −x; +x would wind this face inwards.
  b.Quad({0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
  b.Quad({h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
  b.Quad({-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
  b.Quad({0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
  b.Quad({0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
  return b.Build("Cube");
}

std::shared_ptr<Mesh> Cylinder(int segments) {
  segments = std::max(3, segments);
  Builder b;
  const float r = 0.5f, h = 1.0f;
  // Sides: one extra column so the texture wraps without a seam in u.
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const float a = kTau * u;
    const glm::vec3 n{std::cos(a), 0, std::sin(a)};
    b.Add({n.x * r, -h, n.z * r}, n, {u, 0});
    b.Add({n.x * r, h, n.z * r}, n, {u, 1});
  }
  for (int i = 0; i < segments; ++i) {
    // Column i keeps its bottom vertex at 2i and its top at 2i + 1, so segment 3 uses vertices 6
    // to 9.
    const auto b0 = static_cast<std::uint32_t>(i * 2), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    // The half step aims out at the middle of the flat side between two columns.
    const float a = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    const glm::vec3 out{std::cos(a), 0, std::sin(a)};
    b.Triangle(b0, t0, t1, out);
    b.Triangle(b0, t1, b1, out);
  }
  // The caps need rim vertices of their own, because those of the sides carry radial normals. With
  // 24 segments the sides take 50 vertices and each cap 25, 100 in all.
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 n{0, side, 0};
    const std::uint32_t centre = b.Add({0, side * h, 0}, n, {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
      const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
      b.Add({std::cos(a) * r, side * h, std::sin(a) * r}, n, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (int i = 0; i < segments; ++i)
      b.Triangle(centre, centre + 1 + static_cast<std::uint32_t>(i),
                 centre + 1 + static_cast<std::uint32_t>((i + 1) % segments), n);
  }
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Sphere(int longitude, int latitude) {
  longitude = std::max(3, longitude);
  latitude = std::max(2, latitude);
  Builder b;
  const float r = 0.5f;
  for (int j = 0; j <= latitude; ++j) {
    const float v = static_cast<float>(j) / static_cast<float>(latitude);
    const float polar = std::numbers::pi_v<float> * (1.0f - v);  // v = 0 at the south pole
    // The last column repeats the first one's positions with u = 1, so the texture does not run
    // backwards across the seam.
    for (int i = 0; i <= longitude; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(longitude);
      const float a = kTau * u;
      const glm::vec3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
      b.Add(n * r, n, {u, v});
    }
  }
  const auto row = static_cast<std::uint32_t>(longitude + 1);
  for (int j = 0; j < latitude; ++j) {
    for (int i = 0; i < longitude; ++i) {
      const auto bl = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
      const std::uint32_t br = bl + 1, tl = bl + row, tr = tl + 1;
      // The sphere is centred on the origin, so the sum of two opposite corners points outwards
      // through the patch.
      const glm::vec3 out = b.vertices[bl] + b.vertices[tr];
      // Skipped by row and not left to Triangle's area test, since the sine of a float pi is not
      // exactly 0 and the south pole's points can lie a hair apart. 24 × 16 bands give 2 · 24 · 15
      // = 720 triangles.
      if (j != 0) b.Triangle(bl, tr, br, out);             // the south pole's row collapses to a point
      if (j != latitude - 1) b.Triangle(bl, tl, tr, out);  // and the north pole's
    }
  }
  return b.Build("Sphere");
}

// Matches the whole name, case included, and builds a new mesh with the default counts on each
// call.
std::shared_ptr<Mesh> ByName(std::string_view name) {
  if (name == "Quad") return Quad();
  if (name == "Disc") return Disc();
  if (name == "Plane") return Plane();
  if (name == "Cube") return Cube();
  if (name == "Cylinder") return Cylinder();
  if (name == "Sphere") return Sphere();
  return nullptr;
}

}  // namespace engine::primitives
