// A steady frame of a busy screen — layout groups, labels, buttons, a scroll view being dragged,
// the event system and a renderer collecting the draw list — must not touch the heap.
#include "ui_fixture.h"

#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/alloc_counter.h"

namespace {

using ui_test::UiTest;

// Builds a scroll view of 40 rows, drags it until caches and buffers have grown, then counts heap
// allocations over 60 further frames.
TEST_F(UiTest, SteadyFramesOfABusyScreenMakeNoHeapAllocation) {
  engine::RectTransform* view = Rect("scroll", canvasObject, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -400}, {0, 0}});
  Add<engine::Image>(view);
  Add<engine::RectMask2D>(view);
  auto* scroll = Add<engine::ScrollRect>(view);
  engine::RectTransform* content = Rect("content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
  scroll->content = content;
  auto* column = Add<engine::VerticalLayoutGroup>(content);
  column->SetSpacing(10);
  column->SetChildControl(true, false);
  // The content starts with zero height and gets it from its rows: 40 of 120 units with 39 gaps of
  // 10 make 5190, far more than the 1520 units of the view, so there is something to scroll.
  Add<engine::ContentSizeFitter>(content)->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 40; ++i) {
    engine::RectTransform* row = Rect("row", content, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {0, 0}});
    Add<engine::Image>(row);
    Add<engine::HorizontalLayoutGroup>(row)->SetPadding({10, 10, 10, 10});
    engine::RectTransform* icon = Rect("icon", row, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}});
    auto* fill = Add<engine::Image>(icon);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillAmount(0.3f);
    engine::RectTransform* label = Rect("label", row, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {500, 100}, {0, 0}});
    Add<engine::Text>(label)->SetText("Level " + std::to_string(i + 1) + " 第" + std::to_string(i + 1) + "关");
    engine::RectTransform* button = Rect("button", row, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    Add<engine::Image>(button);
    Add<engine::Button>(button);
  }
  // Lives outside the frame lambda so that its capacity is kept from one frame to the next.
  engine::UiDrawList list;
  const auto frame = [&](int i) {
    // Queued before the step so that the same frame handles it. The pointer climbs 10 pixels a
    // frame and drops back by 390 every 40 frames.
    world.input().QueuePointerMove({540, 900.0f + static_cast<float>(i % 40) * 10});
    world.Step(0.016f);
    engine::Canvas::CollectAll(list);
    events->IsPointerOverUI();
  };
  world.input().QueuePointerDown({540, 900});
  for (int i = 0; i < 30; ++i) frame(i);  // warm up: layout, glyph caches, list capacity
  // Without a live drag and a filled draw list the zero count below would prove nothing.
  ASSERT_TRUE(scroll->dragging());
  ASSERT_GT(list.items.size(), 100u);
  engine::test::AllocationScope scope;
  // The index runs on from the warm-up, so the drag continues smoothly to heights it has not
  // reached before and wraps at frames 40 and 80.
  for (int i = 30; i < 90; ++i) frame(i);
  EXPECT_EQ(scope.count(), 0u);
}

}  // namespace
