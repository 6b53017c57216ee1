// Cost of one ray query against a scene-sized set of colliders: 25 boxes and 25 meshes of 200
// triangles, some parented and rotated, about half of them on the ray. RaycastAll50Colliders
// runs beside RaycastAll50CollidersReference (reference_raycast.h), which does the same work
// over plain arrays; compare the two from the same run, never figures from different runs.
#include "reference_raycast.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// A 10 x 10 grid of quads (200 triangles) in local z = 0, spanning [-1, 1]^2.
void GridMesh(std::vector<glm::vec3>& vertices, std::vector<int>& triangles) {
  // Appends 11 x 11 vertices row by row. The caller's vectors must be empty, because the indices
  // count from 0.
  const int n = 10;
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x)
      vertices.push_back({-1 + 2.0f * static_cast<float>(x) / n, -1 + 2.0f * static_cast<float>(y) / n, 0});
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // i is the quad's lower left vertex and n + 1 = 11 steps up one row. At x = 3, y = 2, i is
      // 25 and the triangles are 25, 26, 37 and 25, 37, 36.
      const int i = y * (n + 1) + x;
      triangles.insert(triangles.end(), {i, i + 1, i + n + 2, i, i + n + 2, i + n + 1});
    }
}

// The colliders in the order they were added.
std::vector<engine::Collider*> BuildField(engine::World& world) {
  std::vector<engine::Collider*> colliders;
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  GridMesh(vertices, triangles);
  engine::SceneObject* group = world.CreateObject("group");
  group->transform().SetEulerAngles({0, 5, 0});
  for (int i = 0; i < 50; ++i) {
    // i = 0, 3, ... 48, 17 colliders, hang under the turned group, so their world matrix includes
    // a parent's rotation.
    engine::SceneObject* o = world.CreateObject("c", i % 3 == 0 ? group : nullptr);
    // Every other collider sits beside the ray.
    const float side = i % 2 == 0 ? 0.0f : 6.0f;
    o->transform().SetLocalPosition({side, 0.3f, 5.0f + 2.0f * static_cast<float>(i)});
    o->transform().SetEulerAngles({3.0f * static_cast<float>(i), 7.0f * static_cast<float>(i), 0});
    if (i % 2 == 0) {
      auto* box = o->AddComponent<engine::BoxCollider>();
      box->size = {2, 2, 0.5f};
      colliders.push_back(box);
    } else {
      auto* mesh = o->AddComponent<engine::MeshCollider>();
      mesh->SetMesh(vertices, triangles);
      colliders.push_back(mesh);
    }
    // i = 1, 5, ... 49, 13 of the 25 meshes, come back to x = 0 with their rotation kept, so
    // meshes as well as boxes lie near the ray's path.
    if (i % 4 == 1) o->transform().SetLocalPosition({0, 0.2f, 5.0f + 2.0f * static_cast<float>(i)});
  }
  // A position in this vector is the number reference::Hit::collider refers to, since ReferenceOf
  // adds the colliders in the same order.
  return colliders;
}

const engine::Ray kRay{{0, 0, 0}, {0.002f, 0.001f, 1}};

reference::Scene ReferenceOf(const std::vector<engine::Collider*>& colliders) {
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  GridMesh(vertices, triangles);
  reference::Scene scene;
  for (engine::Collider* c : colliders) {
    // The world matrix is copied as it stands, so the field must be finished before this runs.
    // Whatever is not a box is taken for the grid mesh, so another collider type in BuildField
    // would need its own branch.
    const glm::mat4 toWorld = c->transform().localToWorldMatrix();
    if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) scene.AddBox(toWorld, box->center, box->size);
    else scene.AddMesh(toWorld, vertices, triangles);
  }
  return scene;
}

// The reference must find exactly what the engine finds, or the comparison means nothing.
bool SameHits(const std::vector<engine::Collider*>& colliders, const std::vector<engine::RaycastHit>& engineHits,
              const std::vector<reference::Hit>& referenceHits) {
  if (engineHits.size() != referenceHits.size()) return false;
  for (std::size_t i = 0; i < engineHits.size(); ++i) {
    const engine::RaycastHit& e = engineHits[i];
    const reference::Hit& r = referenceHits[i];
    // Floats are compared exactly and in list order, so both sides need the same arithmetic and
    // the same sorting, ties included. The reference gives box hits triangle -1, and the engine's
    // value has to match that too.
    if (colliders[static_cast<std::size_t>(r.collider)] != e.collider || e.distance != r.distance ||
        e.point != r.point || e.normal != r.normal || e.triangleIndex != r.triangle)
      return false;
  }
  return true;
}

void RaycastAll50Colliders(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::World world;
  BuildField(world);
  std::vector<engine::RaycastHit> hits;
  // Room for all 50 colliders at one hit each, so the timed loop need not grow the vector.
  hits.reserve(64);
  std::size_t count = 0;
  for (auto _ : state) {
    count = engine::Physics::RaycastAll(world, kRay, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(count);
  state.counters["colliders"] = static_cast<double>(engine::Physics::ColliderCount(world));
}
BENCHMARK(RaycastAll50Colliders);

void RaycastAll50CollidersReference(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::World world;
  const std::vector<engine::Collider*> colliders = BuildField(world);
  const reference::Scene scene = ReferenceOf(colliders);
  std::vector<reference::Hit> hits;
  hits.reserve(64);
  std::vector<engine::RaycastHit> engineHits;
  engine::Physics::RaycastAll(world, kRay, engineHits);
  scene.RaycastAll(kRay.origin, kRay.direction, hits);
  // Checked before the timed loop, so its cost stays out of the figure and a mismatch yields an
  // error in place of a time.
  if (!SameHits(colliders, engineHits, hits)) {
    state.SkipWithError("the reference and the engine disagree about the hits");
    return;
  }
  std::size_t count = 0;
  for (auto _ : state) {
    count = scene.RaycastAll(kRay.origin, kRay.direction, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(count);
}
BENCHMARK(RaycastAll50CollidersReference);

void RaycastNearest50Colliders(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::World world;
  BuildField(world);
  engine::RaycastHit hit;
  // Passing the result to DoNotOptimize keeps the compiler from dropping the query as unused.
  for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::Raycast(world, kRay, hit));
}
BENCHMARK(RaycastNearest50Colliders);

}  // namespace

BENCHMARK_MAIN();
