// Cost of the UI's per-frame work on a screen of 500 controls: a full layout pass, a pointer
// raycast, and collecting the draw list a renderer reads.
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/register.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kRows = 50;
constexpr int kPerRow = 9;  // 50 rows + 450 controls in them = 500 controls

// One world with its UI, shared by the benchmarks. events and canvas point at components created
// in world, so they are usable for as long as the Screen lives.
struct Screen {
  engine::World world;
  engine::EventSystem* events = nullptr;
  engine::Canvas* canvas = nullptr;
  glm::vec2 target{0.0f};  // the middle of a control half-way down the screen

  Screen() {
    engine::log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
    engine::RegisterUiComponents();
    events = world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject* root = world.CreateObject("Canvas");
    canvas = root->AddComponent<engine::Canvas>();
    engine::SceneObject* panel = Rect("panel", root, {0, 0}, {1, 1}, {0, 0});
    auto* column = panel->AddComponent<engine::VerticalLayoutGroup>();
    column->SetChildControl(true, true);
    column->SetSpacing(4);
    for (int r = 0; r < kRows; ++r) {
      // Rows are created with no size of their own, so their extent has to come from the column,
      // which controls its children on both axes.
      engine::SceneObject* row = Rect("row", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
      row->AddComponent<engine::Image>();
      auto* line = row->AddComponent<engine::HorizontalLayoutGroup>();
      line->SetPadding({4, 4, 2, 2});
      line->SetSpacing(4);
      line->SetChildControl(true, true);
      for (int c = 0; c < kPerRow; ++c) {
        engine::SceneObject* cell = Rect("cell", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 30});
        // The three kinds alternate across a row: columns 0, 3 and 6 are plain images, 1, 4 and 7
        // texts, 2, 5 and 8 images with a button. Over 50 rows that makes 150 of each.
        switch (c % 3) {
          case 0: cell->AddComponent<engine::Image>(); break;
          // The number differs from cell to cell, so no two labels are the same string: row 2,
          // column 4 reads "Score 22".
          case 1: cell->AddComponent<engine::Text>()->SetText("Score " + std::to_string(r * kPerRow + c)); break;
          default:
            cell->AddComponent<engine::Image>();
            cell->AddComponent<engine::Button>();
        }
      }
    }
    // One frame has to run before the corners are read below, so that the layout groups have
    // placed the cells.
    world.Step(0.016f);
    // Row 25, cell 4: since 4 % 3 is 1, the target is a text cell.
    const auto corners = panel->child(kRows / 2)->child(kPerRow / 2)->GetComponent<engine::RectTransform>()->WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the cell's centre.
    target = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  }

  engine::SceneObject* Rect(const char* name, engine::SceneObject* parent, glm::vec2 min, glm::vec2 max, glm::vec2 size) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors(min, max);
    rt->SetSizeDelta(size);
    return o;
  }
};

// Built on the first call and then kept for the whole run. Benchmarks call it before their timing
// loop, which keeps construction out of the measurement, but state left by one benchmark, such as
// the pointer position, is still there for the next.
Screen& TheScreen() {
  static Screen screen;
  return screen;
}

// Seconds per control (shown with an SI prefix: "n" is nanoseconds).
void PerControl(benchmark::State& state) {
  // kIsRate divides the count by the measured time and kInvert flips the result into time per
  // control. 1000 iterations taking 0.05 s cover 500,000 controls, giving 100n. The 500 has to
  // agree with kRows * (kPerRow + 1).
  state.counters["per_control"] = benchmark::Counter(static_cast<double>(state.iterations()) * 500,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FullLayoutPassOf500Controls(benchmark::State& state) {
  Screen& s = TheScreen();
  for (auto _ : state) engine::LayoutRebuilder::ForceRebuild(s.canvas->rectTransform());
  PerControl(state);
}
BENCHMARK(FullLayoutPassOf500Controls)->Unit(benchmark::kMicrosecond);

void RaycastOver500Controls(benchmark::State& state) {
  Screen& s = TheScreen();
  // Declared outside the loop so that the last result can be checked once timing is over.
  engine::Graphic* hit = nullptr;
  for (auto _ : state) {
    hit = s.events->Raycast(s.target);
    benchmark::DoNotOptimize(hit);
  }
  // A miss would time a different path from the intended one, so it is reported as an error
  // instead of a figure.
  if (!hit) state.SkipWithError("the raycast hit nothing");
  PerControl(state);
}
BENCHMARK(RaycastOver500Controls)->Unit(benchmark::kMicrosecond);

void PointerOverUiOn500Controls(benchmark::State& state) {
  Screen& s = TheScreen();
  // The move is only queued here; the step after it lets the world take it in before timing
  // starts, leaving just the query in the loop.
  s.world.input().QueuePointerMove(s.target);
  s.world.Step(0.016f);
  for (auto _ : state) benchmark::DoNotOptimize(s.events->IsPointerOverUI());
  PerControl(state);
}
BENCHMARK(PointerOverUiOn500Controls)->Unit(benchmark::kMicrosecond);

void DrawListOf500Controls(benchmark::State& state) {
  // Called only to make sure the screen exists, as CollectAll is static and is given no canvas.
  TheScreen();
  // One list serves all iterations, so the loop does not time constructing and destroying it.
  engine::UiDrawList list;
  for (auto _ : state) {
    engine::Canvas::CollectAll(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  PerControl(state);
}
BENCHMARK(DrawListOf500Controls)->Unit(benchmark::kMicrosecond);

void SteadyFrameOf500Controls(benchmark::State& state) {
  Screen& s = TheScreen();
  // Nothing is changed between steps, so this is the cost of a frame in which the UI stands still.
  for (auto _ : state) s.world.Step(0.016f);
  PerControl(state);
}
BENCHMARK(SteadyFrameOf500Controls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
