/*
 * Drives sliders and scroll views through their setters and through simulated pointer input.
 * Queued input takes effect in world.Step, so a test queues, steps and then reads the result. The
 * fixtures build small object trees on a canvas, with each placement giving anchor minimum, anchor
 * maximum, pivot, size and position in that order. Screen y grows upward, and the expected numbers
 * follow from the fixtures' sizes.
 */
#include "ui_fixture.h"

#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"

#include <cmath>

namespace {

using engine::ScrollRect;
using engine::Slider;
using ui_test::ExpectNear;
using ui_test::Placement;
using ui_test::UiTest;

// A 400 × 40 slider at screen (100, 100), with a stretched fill area and a handle area.
class SliderTest : public UiTest {
 protected:
  // The fill has no size of its own, so it covers exactly the area between its anchors, which the
  // slider moves. The handle adds a fixed width of 20 around its anchor. Both are built before the
  // slider is told about them.
  SliderTest() {
    root = Rect("slider", canvasObject, {{0, 0}, {0, 0}, {0, 0}, {400, 40}, {100, 100}});
    Add<engine::Image>(root);
    slider = Add<Slider>(root);
    engine::RectTransform* fillArea = Rect("fillArea", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    fill = Rect("fill", fillArea, {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Add<engine::Image>(fill);
    engine::RectTransform* handleArea = Rect("handleArea", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    handle = Rect("handle", handleArea, {{0, 0}, {0, 1}, {0.5f, 0.5f}, {20, 0}, {0, 0}});
    Add<engine::Image>(handle);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
  }
  // Corners 0 and 2 lie diagonally opposite, so their mean x is the centre. Reading world corners
  // includes whatever the anchors contribute.
  float HandleCentreX() {
    const auto c = handle->WorldCorners();
    return (c[0].x + c[2].x) * 0.5f;
  }
  engine::RectTransform* root = nullptr;
  engine::RectTransform* fill = nullptr;
  engine::RectTransform* handle = nullptr;
  Slider* slider = nullptr;
};

// Expected anchors within the parent area. RightToLeft at 0.25 fills from 1 - 0.25 = 0.75 up to 1,
// and the handle sits at the moving edge, 0.75.
struct DirectionCase {
  Slider::Direction direction;
  float value;
  glm::vec2 fillMin, fillMax, handleAnchor;
};

class SliderDirection : public SliderTest, public testing::WithParamInterface<DirectionCase> {};

TEST_P(SliderDirection, ValuePlacesFillAndHandle) {
  const DirectionCase& c = GetParam();
  slider->SetDirection(c.direction);
  slider->SetValue(c.value);
  ExpectNear(fill->anchorMin(), c.fillMin);
  ExpectNear(fill->anchorMax(), c.fillMax);
  ExpectNear(handle->anchorMin(), c.handleAnchor);
  // Relies on the two horizontal directions being declared before the vertical ones. Along the
  // sliding axis both anchors must be equal, or the handle would stretch.
  EXPECT_EQ(handle->anchorMin()[c.direction <= Slider::Direction::RightToLeft ? 0 : 1],
            handle->anchorMax()[c.direction <= Slider::Direction::RightToLeft ? 0 : 1]);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, SliderDirection,
    testing::Values(DirectionCase{Slider::Direction::LeftToRight, 0.25f, {0, 0}, {0.25f, 1}, {0.25f, 0}},
                    DirectionCase{Slider::Direction::RightToLeft, 0.25f, {0.75f, 0}, {1, 1}, {0.75f, 0}},
                    DirectionCase{Slider::Direction::BottomToTop, 0.6f, {0, 0}, {1, 0.6f}, {0, 0.6f}},
                    DirectionCase{Slider::Direction::TopToBottom, 0.6f, {0, 0.4f}, {1, 1}, {0, 0.4f}}),
    [](const testing::TestParamInfo<DirectionCase>& p) { return std::string(engine::EnumToName(p.param.direction)); });

TEST_F(SliderTest, ValueIsClampedNormalisedAndNotifiesOnChange) {
  std::vector<float> seen;
  slider->onValueChanged.Connect([&](float v) { seen.push_back(v); });
  // The value is 0 and stays in range, so this sends no notification: the list below starts with
  // 50.
  slider->SetRange(0, 200);
  slider->SetValue(50);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
  slider->SetValue(500);  // score beyond the three-star score: the bar is full
  EXPECT_FLOAT_EQ(slider->value(), 200);
  // The value is 200 already after clamping, so setting it again is no change and adds nothing to
  // the list.
  slider->SetValue(200);
  // NaN compares false with both limits and could slip through a plain clamp; it has to end up as
  // 0.
  slider->SetValue(NAN);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  // Listeners get the value after clamping: 200, not the 500 that was passed in.
  EXPECT_EQ(seen, (std::vector<float>{50, 200, 0}));
  slider->SetWholeNumbers(true);
  slider->SetValue(10.6f);
  EXPECT_FLOAT_EQ(slider->value(), 11);
  // The handle's centre sits at the value along the 400-wide slider.
  EXPECT_NEAR(HandleCentreX(), 100 + 400 * 11.0f / 200, 1e-3f);
}

TEST_F(SliderTest, FilledImageFillTakesTheValueInsteadOfTheAnchors) {
  auto* image = fill->object().GetComponent<engine::Image>();
  image->SetType(engine::Image::Type::Filled);
  // Anchors spanning the whole area must survive SetValue; a Filled image shows the value by its
  // fill amount, and moving the anchors too would shrink it twice.
  fill->SetAnchors({0, 0}, {1, 1});
  slider->SetValue(0.4f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
  ExpectNear(fill->anchorMax(), {1, 1});
}

TEST_F(SliderTest, PressingAndDraggingSetsTheValueFromThePointer) {
  world.input().QueuePointerDown({200, 120});  // a quarter along
  world.Step(0.016f);
  // The slider starts at x = 100 and is 400 wide: (200 - 100) / 400 = 0.25.
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  world.input().QueuePointerMove({240, 130});  // drags follow at once, without a threshold
  world.Step(0.016f);
  EXPECT_NEAR(slider->value(), 0.35f, 1e-4f);
  // Far beyond the right end, where the drag continues and the value stops at 1.
  world.input().QueuePointerMove({900, 130});
  world.Step(0.016f);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  world.input().QueuePointerUp({900, 130});
  world.Step(0.016f);
  // Grabbing the handle off-centre does not make it jump.
  slider->SetValue(0.5f);
  const float centre = HandleCentreX();
  // At 0.5 the centre is x = 300, so this press lands at 306, inside the handle's half width of
  // 10. The offset of 6 is kept for the whole drag.
  world.input().QueuePointerDown({centre + 6, 120});
  world.Step(0.016f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  world.input().QueuePointerMove({centre + 46, 120});
  world.Step(0.016f);
  // The pointer is at 346; less the offset of 6 that is 340, and (340 - 100) / 400 = 0.6.
  EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
  world.input().QueuePointerUp({centre + 46, 120});
  world.Step(0.016f);
  slider->SetInteractable(false);
  // On an interactable slider this click would give (110 - 100) / 400 = 0.025.
  Click({110, 120});
  EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
}

// A 400 × 400 viewport at screen (100, 100) with a 400 × 1000 content list anchored to its top.
class ScrollTest : public UiTest {
 protected:
  // The content is pinned to the viewport's top edge, so its y is 0 with the top of the list
  // showing and 1000 - 400 = 600 with the bottom showing. It has no image; presses land on the
  // viewport's own image.
  ScrollTest() {
    view = Rect("scroll", canvasObject, {{0, 0}, {0, 0}, {0, 0}, {400, 400}, {100, 100}});
    Add<engine::Image>(view);
    Add<engine::RectMask2D>(view);
    scroll = Add<ScrollRect>(view);
    content = Rect("content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 1000}, {0, 0}});
    scroll->content = content;
    scroll->horizontal = false;
    world.Step(1.0f / 60);
  }
  float Y() { return content->anchoredPosition().y; }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  engine::RectTransform* view = nullptr;
  engine::RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, DraggingMovesTheContentWithThePointer) {
  world.input().QueuePointerDown({300, 200});
  world.Step(0.02f);
  // Steps of 2 pixels make the drag begin exactly 10 pixels from the press, at y = 210. One big
  // jump would blur where the content starts to follow.
  for (int y = 202; y <= 350; y += 2) {
    world.input().QueuePointerMove({300, static_cast<float>(y)});
    world.Step(0.02f);
  }
  EXPECT_TRUE(scroll->dragging());
  // The first 10 pixels are the drag threshold; the content follows from where the drag began.
  EXPECT_NEAR(Y(), 150 - 10, 1e-3f);
  world.input().QueuePointerUp({300, 350});
  world.Step(0.02f);
  EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollTest, ElasticContentSpringsBackWithoutOvershoot) {
  // Without inertia the spring is the only thing that moves the content.
  scroll->inertia = false;
  content->SetAnchoredPosition({0, -120});  // pulled down past the top
  float previous = Y();
  for (int i = 0; i < 30; ++i) {
    world.Step(0.02f);
    // Each frame must move toward 0 and must not pass it; the 0.001 allows for float rounding.
    EXPECT_GE(Y(), previous - 1e-3f);
    EXPECT_LE(Y(), 0.0f + 1e-3f);
    previous = Y();
  }
  EXPECT_NEAR(Y(), 0, 0.5f);
  // About elasticity (0.1 s) after release most of the way is done.
  content->SetAnchoredPosition({0, -120});
  // Five frames of 0.02 s make the 0.1 s.
  Frames(5);
  EXPECT_GT(Y(), -120 * 0.5f);
}

TEST_F(ScrollTest, ElasticDragResistsPastTheEdge) {
  world.input().QueuePointerDown({300, 300});
  world.Step(0.02f);
  for (int y = 298; y >= 100; y -= 2) {  // pulls the content down past its top
    world.input().QueuePointerMove({300, static_cast<float>(y)});
    world.Step(0.02f);
  }
  // It follows less and less (rubber band): 190 pixels of pull show as much less.
  EXPECT_LT(Y(), -20.0f);
  // 95 is half of the 190 pixels pulled after the threshold.
  EXPECT_GT(Y(), -95.0f);
  world.input().QueuePointerUp({300, 100});
  Frames(100);
  EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollTest, InertiaDecaysByTheDecelerationRatePerSecond) {
  // A positive velocity moves the content up, away from the top limit, so the spring does not
  // interfere with the numbers.
  scroll->SetVelocity({0, 200});
  const float start = Y();
  world.Step(0.5f);
  // One frame of half a second: v = 200 × 0.135^0.5, moved v × 0.5.
  const float v = 200 * std::pow(0.135f, 0.5f);
  // The velocity decays first and the content then moves at the reduced speed: 200 becomes about
  // 73.5, and half a second of that is about 36.7.
  EXPECT_NEAR(scroll->velocity().y, v, 1e-2f);
  EXPECT_NEAR(Y() - start, v * 0.5f, 1e-2f);
  // Ten seconds in all; from 73.5 the velocity falls below 1 after a little over two.
  Frames(200, 0.05f);
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);  // below 1 it stops
}

TEST_F(ScrollTest, RunsOnTheUnscaledClock) {
  // With a time scale of 0 scaled time stands still, so any movement must come from unscaled time.
  world.clock().SetTimeScale(0);
  scroll->SetVelocity({0, 300});
  const float start = Y();
  Frames(5);
  EXPECT_GT(Y(), start + 10);
}

TEST_F(ScrollTest, ReleasedDragKeepsItsVelocity) {
  world.input().QueuePointerDown({300, 150});
  world.Step(0.02f);
  for (int i = 1; i <= 10; ++i) {
    world.input().QueuePointerMove({300, 150 + 20.0f * static_cast<float>(i)});
    world.Step(0.02f);
  }
  world.input().QueuePointerUp({300, 350});
  world.Step(0.02f);
  EXPECT_GT(scroll->velocity().y, 300);  // 20 per 0.02 s is 1000 per second, smoothed
  const float released = Y();
  Frames(10);
  EXPECT_GT(Y(), released + 50);
}

TEST_F(ScrollTest, ClampedContentNeverLeavesItsBounds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // Fast enough to run past the end at 600 well within the 50 frames.
  scroll->SetVelocity({0, 5000});
  Frames(50);
  EXPECT_NEAR(Y(), 600, 1e-3f);  // 1000 − 400 hidden
  // Drags upward, which would take the content beyond the end. Clamped movement has no rubber
  // band, so it does not move.
  Drag({300, 300}, {300, 500});
  EXPECT_NEAR(Y(), 600, 1e-3f);
}

TEST_F(ScrollTest, NormalizedPositionRunsFromBottomToTop) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // top of the list shown
  scroll->SetVerticalNormalizedPosition(0);
  // Position 0 is the bottom of the list, with all 600 hidden above; 0.5 gives (1 - 0.5) * 600 =
  // 300.
  EXPECT_NEAR(Y(), 600, 1e-3f);
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_NEAR(Y(), 300, 1e-3f);
  std::vector<glm::vec2> seen;
  scroll->onValueChanged.Connect([&](glm::vec2 p) { seen.push_back(p); });
  // The listener was connected after the last setter call and still hears of the change, because
  // it is reported during the step.
  world.Step(0.02f);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].y, 0.5f, 1e-4f);
  world.Step(0.02f);
  EXPECT_EQ(seen.size(), 1u);  // nothing moved
}

TEST_F(ScrollTest, ContentOutsideTheViewportCannotBeHit) {
  // The content's top edge is at screen y = 500, so an offset of -350 puts the row's top at 150.
  engine::RectTransform* row = Rect("row", content, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, -350}});
  Add<engine::Image>(row);
  // The row lies below the viewport's bottom edge (viewport 100..500, row 50..150 on screen).
  EXPECT_EQ(events->Raycast({300, 120})->gameObject(), &row->object());
  // y = 80 is inside the row but below the viewport's edge at 100, so neither the row nor the
  // viewport's image is hit.
  EXPECT_EQ(events->Raycast({300, 80}), nullptr);
}

}  // namespace
