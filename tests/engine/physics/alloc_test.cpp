// Queries make no heap allocation once the hit list has room: counts every operator new in this
// test binary.
#include "physics_test_support.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

// Out of line, so that the compiler never pairs an inlined free() with a new-expression.
[[gnu::noinline]] void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;
using namespace physics_test;

namespace {

class QueryAllocationTest : public PhysicsTest {};

TEST_F(QueryAllocationTest, QueriesAllocateNothingOnceTheListHasRoom) {
  SceneObject* parent = world.CreateObject("parent");
  parent->transform().SetEulerAngles({0, 10, 0});
  for (int i = 0; i < 40; ++i) {
    SceneObject* o = world.CreateObject("o", i % 2 ? parent : nullptr);
    o->transform().SetLocalPosition({0.1f * static_cast<float>(i % 5), 0, 3.0f + static_cast<float>(i)});
    switch (i % 4) {
      case 0: o->AddComponent<BoxCollider>(); break;
      case 1: o->AddComponent<SphereCollider>(); break;
      case 2: o->AddComponent<CapsuleCollider>(); break;
      default: o->AddComponent<MeshCollider>()->SetMesh({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2}); break;
    }
  }
  std::vector<RaycastHit> hits;
  hits.reserve(64);
  const Ray ray{{0, 0, 0}, {0.01f, 0, 1}};
  ASSERT_GE(Physics::RaycastAll(world, ray, hits), 20u);

  const long before = g_allocations.load();
  std::size_t total = 0;
  RaycastHit nearest;
  for (int i = 0; i < 100; ++i) {
    // Moving things between queries, as every frame of the game does, refreshes cached world
    // matrices in place.
    parent->transform().SetEulerAngles({0, 10 + 0.01f * static_cast<float>(i), 0});
    total += Physics::RaycastAll(world, ray, hits);
    total += Physics::Raycast(world, ray, nearest) ? 1 : 0;
  }
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_GT(total, 2000u);
}

}  // namespace
