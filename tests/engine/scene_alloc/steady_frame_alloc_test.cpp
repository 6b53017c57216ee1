// A steady frame of a busy scene must not touch the heap: counts every operator new.
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Mover : public engine::Component {
  LONGSHOT_COMPONENT(Mover)

 protected:
  void Update() override { transform().Translate({0, 0, 0.01f}); }
  void LateUpdate() override { transform().Rotate({0, 1, 0}); }
};

TEST(SteadyFrame, ThousandMovingObjectsMakeNoHeapAllocation) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) {
    engine::SceneObject* parent = world.CreateObject("o");
    parent->AddComponent<Mover>();
    if (i % 10 == 0) world.CreateObject("child", parent)->AddComponent<Mover>();
  }
  for (int i = 0; i < 5; ++i) world.Step(0.016f);  // warm up: starts, list growth
  long before = g_allocations.load();
  for (int i = 0; i < 60; ++i) world.Step(0.016f);
  EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
