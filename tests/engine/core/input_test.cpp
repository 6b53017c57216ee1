/*
 * Feeds Input with queued pointer, key and touch events and checks the state it shows after
 * BeginFrame, which applies the queue in order. Each test follows that cycle: queue, begin a
 * frame, then read. Pressed and released describe what happened within the latest frame, while
 * held and the positions carry over from frame to frame. Clear drops both the queue and the state.
 * PointerEdges and KeyEdges gather the three flags so that a test can compare them in one step.
 */
#include "engine/core/input.h"

#include <gtest/gtest.h>

#include "tests/support/alloc_counter.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The defaulted comparison checks all three flags together, so a flag that is wrongly set fails a
// test as surely as one that is missing.
struct Edges {
  bool pressed, held, released;
  bool operator==(const Edges&) const = default;
};

Edges PointerEdges(const Input& input) {
  return {input.pointerPressed(), input.pointerHeld(), input.pointerReleased()};
}
Edges KeyEdges(const Input& input, Key key) {
  return {input.keyPressed(key), input.keyHeld(key), input.keyReleased(key)};
}

TEST(Input, EventsApplyOnlyAtBeginFrame) {
  Input input;
  input.QueuePointerDown({10, 20});
  input.QueueKeyDown(Key::Space);
  // Still false: a queued event has no effect on what is read until the frame begins.
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_FALSE(input.keyHeld(Key::Space));
  input.BeginFrame();
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_TRUE(input.keyHeld(Key::Space));
}

TEST(Input, PointerEdgesLastOneFrame) {
  Input input;
  input.QueuePointerDown({1, 1});
  input.BeginFrame();
  EXPECT_EQ(PointerEdges(input), (Edges{true, true, false}));
  EXPECT_EQ(input.touchCount(), 1);
  // A frame with an empty queue still matters: it ends the pressed flag and keeps held.
  input.BeginFrame();
  EXPECT_EQ(PointerEdges(input), (Edges{false, true, false}));
  input.QueuePointerUp({1, 1});
  input.BeginFrame();
  EXPECT_EQ(PointerEdges(input), (Edges{false, false, true}));
  EXPECT_EQ(input.touchCount(), 0);
  input.BeginFrame();
  EXPECT_EQ(PointerEdges(input), (Edges{false, false, false}));
}

TEST(Input, DownAndUpInOneFrameBothRegister) {
  Input input;
  input.QueuePointerDown({5, 5});
  input.QueuePointerUp({5, 5});
  input.QueueKeyDown(Key::Back);
  input.QueueKeyUp(Key::Back);
  input.BeginFrame();
  // A tap shorter than a frame is not lost: both edges show although held is already false again.
  // Code that looks only at held would miss it.
  EXPECT_EQ(PointerEdges(input), (Edges{true, false, true}));
  EXPECT_EQ(KeyEdges(input, Key::Back), (Edges{true, false, true}));
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(Input, UpAndDownAgainInOneFrameStaysHeld) {
  Input input;
  input.QueueKeyDown(Key::Up);
  input.BeginFrame();
  input.QueueKeyUp(Key::Up);
  input.QueueKeyDown(Key::Up);
  input.BeginFrame();
  // The same two edges as a tap, but the down came last, so the key ends the frame held. The order
  // of events in the queue decides this.
  EXPECT_EQ(KeyEdges(input, Key::Up), (Edges{true, true, true}));
}

TEST(Input, RepeatedDownAndStrayUpAreIgnored) {
  Input input;
  input.QueueKeyDown(Key::Left);
  input.BeginFrame();
  input.QueueKeyDown(Key::Left);  // auto-repeat
  input.QueueKeyUp(Key::Right);   // never went down
  input.BeginFrame();
  // The second down finds the key already held, so it makes no new pressed edge.
  EXPECT_EQ(KeyEdges(input, Key::Left), (Edges{false, true, false}));
  EXPECT_EQ(KeyEdges(input, Key::Right), (Edges{false, false, false}));
}

TEST(Input, KeysAreIndependent) {
  Input input;
  input.QueueKeyDown(Key::Return);
  input.BeginFrame();
  for (Key key : {Key::Space, Key::Back, Key::Left, Key::Right, Key::Up, Key::Down})
    EXPECT_EQ(KeyEdges(input, key), (Edges{false, false, false})) << EnumToName(key);
  EXPECT_EQ(KeyEdges(input, Key::Return), (Edges{true, true, false}));
}

TEST(Input, InvalidKeyIsDroppedWithAWarning) {
  LogCapture capture;
  Input input;
  // Key::Count stands for a value that is not a usable key. The single warning counted below
  // covers the queueing, the frame and the query together, so asking about such a key adds none.
  input.QueueKeyDown(Key::Count);
  input.BeginFrame();
  EXPECT_FALSE(input.keyHeld(Key::Count));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST(Input, PositionAndDeltaFollowTheLastEvent) {
  Input input;
  input.QueuePointerDown({100, 200});
  input.BeginFrame();
  EXPECT_EQ(input.pointerPosition(), glm::vec2(100, 200));
  EXPECT_EQ(input.pointerDelta(), glm::vec2(0, 0));  // a press is not a jump

  input.QueuePointerMove({110, 195});
  input.QueuePointerMove({130, 190});
  input.BeginFrame();
  EXPECT_EQ(input.pointerPosition(), glm::vec2(130, 190));
  // The delta spans the whole frame, not just the last move: from (100, 200), where the previous
  // frame ended, to (130, 190).
  EXPECT_EQ(input.pointerDelta(), glm::vec2(30, -10));

  input.BeginFrame();  // no movement
  EXPECT_EQ(input.pointerDelta(), glm::vec2(0, 0));
  EXPECT_EQ(input.pointerPosition(), glm::vec2(130, 190));

  // An up event carries a position too, and the 10 units from 130 to 140 count as movement.
  input.QueuePointerUp({140, 190});
  input.BeginFrame();
  EXPECT_EQ(input.pointerDelta(), glm::vec2(10, 0));
}

TEST(Input, NewTouchElsewhereMeasuresFromWhereItLands) {
  Input input;
  input.QueuePointerDown({10, 10});
  input.QueuePointerUp({10, 10});
  input.BeginFrame();
  input.QueuePointerDown({500, 900});
  input.QueuePointerMove({505, 890});
  input.BeginFrame();
  // Measured from the landing point: 505 - 500 and 890 - 900. Measuring from the earlier touch at
  // (10, 10) would give a jump of (495, 880).
  EXPECT_EQ(input.pointerDelta(), glm::vec2(5, -10));
}

TEST(Input, ClearDropsQueueAndState) {
  Input input;
  input.QueuePointerDown({3, 4});
  input.QueueKeyDown(Key::Down);
  input.BeginFrame();
  // Queued but not applied when Clear runs, so the next frame must not show it as a release.
  input.QueuePointerUp({3, 4});
  input.Clear();
  input.BeginFrame();
  EXPECT_EQ(PointerEdges(input), (Edges{false, false, false}));
  EXPECT_EQ(KeyEdges(input, Key::Down), (Edges{false, false, false}));
  EXPECT_EQ(input.pointerPosition(), glm::vec2(0, 0));
}

TEST(Input, ExtraTouchesAreHeldMovedAndLiftedByIdWithoutTouchingThePointer) {
  Input input;
  input.QueuePointerDown({10, 10});
  input.QueueTouchDown(7, {100, 200});
  input.QueueTouchDown(8, {300, 400});
  input.QueueTouchMove(7, {110, 210});
  input.QueueTouchMove(99, {0, 0});   // never went down
  input.BeginFrame();
  // Only ids 7 and 8 are present: the move for an unknown id did not create a touch.
  ASSERT_EQ(input.extraTouches().size(), 2u);
  EXPECT_EQ(input.extraTouches()[0].id, 7);
  EXPECT_EQ(input.extraTouches()[0].position, glm::vec2(110, 210));
  EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 10));

  input.QueueTouchUp(7);
  // The repeated up finds no touch with id 7 and must not remove id 8 in its place.
  input.QueueTouchUp(7);
  input.BeginFrame();
  ASSERT_EQ(input.extraTouches().size(), 1u);
  EXPECT_EQ(input.extraTouches()[0].id, 8);
  EXPECT_EQ(PointerEdges(input), (Edges{false, true, false})) << "the pointer is still held, untouched";

  // Beyond the fixed capacity further fingers are dropped; Clear lifts them all.
  for (std::int64_t id = 20; id < 30; ++id) input.QueueTouchDown(id, {0, 0});
  input.BeginFrame();
  // Id 8 is still down, so the ten new ids bring the total asked for to eleven, and the list stops
  // at its limit.
  EXPECT_EQ(input.extraTouches().size(), Input::kMaxExtraTouches);
  input.Clear();
  // Clear takes effect at once, with no BeginFrame needed.
  EXPECT_TRUE(input.extraTouches().empty());
}

TEST(Input, SteadyFramesDoNotAllocate) {
  Input input;
  for (int warm = 0; warm < 2; ++warm) {
    // Opened after Input is constructed, so its construction is not counted. Both rounds must
    // count zero, so even the first frames may not allocate.
    test::AllocationScope allocations;
    for (int frame = 0; frame < 100; ++frame) {
      // With the key and touch events below, each frame queues 104 events, which must fit without
      // the queue growing on the heap.
      for (int i = 0; i < 100; ++i) input.QueuePointerMove({i, frame});
      input.QueueKeyDown(Key::Space);
      input.QueueKeyUp(Key::Space);
      input.QueueTouchDown(frame, {frame, 0});
      // Each touch is lifted in the frame it lands, so the list of extra touches does not fill up
      // over the frames.
      input.QueueTouchUp(frame);
      input.BeginFrame();
    }
    EXPECT_EQ(allocations.count(), 0u);
  }
}

}  // namespace
}  // namespace engine
