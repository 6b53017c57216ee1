// Cost of building a ring target's face: ten rings of 36 segments with every number shown
// (1 552 vertices), as the renderer does once per start. Beside it, a reference that fills the
// same four lists with the same counts of plain values, so the ratio shows what the geometry
// itself (turning points, label squares) costs over merely writing the lists.
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true for medians.
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "game/targets/ring_mesh_builder.h"
#include "game/targets/round_target_renderer.h"
#include "game/targets/shooting_target.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kRings = 10;
constexpr int kSegments = 36;
constexpr std::size_t kVertices = kSegments * (3 + 4 * (kRings - 1)) + 4 + 16 * (kRings - 1);
constexpr std::size_t kTriangleIndices = 3 * (kSegments * (1 + 2 * (kRings - 1)) + 2 * (1 + 4 * (kRings - 1)));

game::ShootingTarget* TenRingTarget(engine::World& world) {
  auto* target = world.CreateObject("target")->AddComponent<game::ShootingTarget>();
  target->sampling = kSegments;
  for (int i = 0; i < kRings; ++i) {
    game::ShootingTarget::RingData ring;
    ring.ring = kRings - i;
    ring.color = {0.1f * static_cast<float>(i), 0.5f, 0.5f, 1};
    target->ringDatas.push_back(ring);
  }
  return target;
}

void RingMeshBuild(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::World world;
  const game::ShootingTarget* target = TenRingTarget(world);
  for (auto _ : state) {
    game::RingMeshArrays mesh;   // fresh lists, as each rebuild starts
    game::BuildRingMesh(*target, mesh);
    benchmark::DoNotOptimize(mesh.vertices.data());
    benchmark::DoNotOptimize(mesh.triangles.data());
    if (mesh.vertices.size() != kVertices || mesh.triangles.size() != kTriangleIndices)
      state.SkipWithError("unexpected mesh size");
  }
  state.counters["vertices"] = static_cast<double>(kVertices);
}
BENCHMARK(RingMeshBuild);

// The same four lists, grown the same way, with the same counts of values that cost nothing to work out.
void RingMeshReferenceFill(benchmark::State& state) {
  for (auto _ : state) {
    game::RingMeshArrays mesh;
    const engine::Color colour{0.5f, 0.5f, 0.5f, 1};
    for (std::size_t v = 0; v < kVertices; ++v) {
      const float f = static_cast<float>(v);
      mesh.vertices.emplace_back(f, f, 0.0f);
      mesh.uvs.emplace_back(f, 0.0f);
      mesh.colors.push_back(colour);
    }
    for (std::size_t i = 0; i < kTriangleIndices; ++i) mesh.triangles.push_back(static_cast<std::uint32_t>(i));
    benchmark::DoNotOptimize(mesh.vertices.data());
    benchmark::DoNotOptimize(mesh.triangles.data());
  }
  state.counters["vertices"] = static_cast<double>(kVertices);
}
BENCHMARK(RingMeshReferenceFill);

// The renderer's whole rebuild: the lists plus handing them to its mesh.
void RoundTargetRendererRestMesh(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::World world;
  game::ShootingTarget* target = TenRingTarget(world);
  auto* renderer = world.CreateObject("face", target->gameObject())->AddComponent<game::RoundTargetRenderer>();
  for (auto _ : state) {
    renderer->RestMesh(target);
    benchmark::DoNotOptimize(renderer->meshFilter->sharedMesh().get());
  }
}
BENCHMARK(RoundTargetRendererRestMesh);

}  // namespace
BENCHMARK_MAIN();
