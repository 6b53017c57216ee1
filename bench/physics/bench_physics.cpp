// Cost of one ray query against a scene-sized set of colliders: 25 boxes and 25 meshes of 200
// triangles, some parented and rotated, about half of them on the ray.
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A 10 x 10 grid of quads (200 triangles) in local z = 0, spanning [-1, 1]^2.
void GridMesh(std::vector<glm::vec3>& vertices, std::vector<int>& triangles) {
  const int n = 10;
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x)
      vertices.push_back({-1 + 2.0f * static_cast<float>(x) / n, -1 + 2.0f * static_cast<float>(y) / n, 0});
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int i = y * (n + 1) + x;
      triangles.insert(triangles.end(), {i, i + 1, i + n + 2, i, i + n + 2, i + n + 1});
    }
}

void BuildField(engine::World& world) {
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  GridMesh(vertices, triangles);
  engine::SceneObject* group = world.CreateObject("group");
  group->transform().SetEulerAngles({0, 5, 0});
  for (int i = 0; i < 50; ++i) {
    engine::SceneObject* o = world.CreateObject("c", i % 3 == 0 ? group : nullptr);
    // Every other collider sits beside the ray.
    const float side = i % 2 == 0 ? 0.0f : 6.0f;
    o->transform().SetLocalPosition({side, 0.3f, 5.0f + 2.0f * static_cast<float>(i)});
    o->transform().SetEulerAngles({3.0f * static_cast<float>(i), 7.0f * static_cast<float>(i), 0});
    if (i % 2 == 0) o->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.5f};
    else o->AddComponent<engine::MeshCollider>()->SetMesh(vertices, triangles);
    if (i % 4 == 1) o->transform().SetLocalPosition({0, 0.2f, 5.0f + 2.0f * static_cast<float>(i)});
  }
}

void RaycastAll50Colliders(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::World world;
  BuildField(world);
  std::vector<engine::RaycastHit> hits;
  hits.reserve(64);
  const engine::Ray ray{{0, 0, 0}, {0.002f, 0.001f, 1}};
  std::size_t count = 0;
  for (auto _ : state) {
    count = engine::Physics::RaycastAll(world, ray, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(count);
  state.counters["colliders"] = static_cast<double>(engine::Physics::ColliderCount(world));
}
BENCHMARK(RaycastAll50Colliders);

void RaycastNearest50Colliders(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::World world;
  BuildField(world);
  const engine::Ray ray{{0, 0, 0}, {0.002f, 0.001f, 1}};
  engine::RaycastHit hit;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::Raycast(world, ray, hit));
}
BENCHMARK(RaycastNearest50Colliders);

}  // namespace

BENCHMARK_MAIN();
