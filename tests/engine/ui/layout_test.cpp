/*
 * Checks where layout groups put their children and what sizes they report upwards. A test builds
 * a parent with children in kids, adds a group, sets it up and calls world.Step, which runs the
 * pending layout; positions are then read as top-left offsets from the parent's top-left, y
 * downwards. Changes to settings, siblings or text take effect at the next step, so expectations
 * must follow one, or a ForceRebuild. The last test uses a custom group that counts its hook calls
 * to show when a layout pass runs.
 */
#include "ui_fixture.h"

#include "engine/ui/layout.h"
#include "engine/ui/text.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace {

using engine::GridLayoutGroup;
using ui_test::ExpectNear;
using ui_test::Placement;
using ui_test::UiTest;

class LayoutTest : public UiTest {
 protected:
  // A 600 × 400 panel anchored at the canvas's top-left, with n 10 × 10 children.
  engine::RectTransform* Panel(int children, glm::vec2 size = {600, 400}) {
    engine::RectTransform* panel = Rect("panel", canvasObject, {{0, 1}, {0, 1}, {0, 1}, size, {0, 0}});
    // Children start at the panel's centre, away from the offsets the tests expect, so one that
    // the group fails to place is noticed.
    for (int i = 0; i < children; ++i) kids.push_back(Rect(fmt::format("c{0}", i), panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0}}));
    return panel;
  }
  std::vector<glm::vec2> Positions() {
    std::vector<glm::vec2> out;
    for (engine::RectTransform* k : kids) out.push_back(TopLeftInParent(*k));
    return out;
  }
  // In creation order, which stays the same when siblings are reordered or switched off; expected
  // positions are listed in this order.
  std::vector<engine::RectTransform*> kids;
};

// An ASSERT leaves just this function, so the calling test goes on after a size mismatch. The size
// check must come first because the loop indexes both vectors.
void ExpectPositions(const std::vector<glm::vec2>& actual, const std::vector<glm::vec2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE("child " + std::to_string(i));
    ExpectNear(actual[i], expected[i]);
  }
}

struct GridCase {
  const char* name;
  GridLayoutGroup::Constraint constraint;
  // Columns or rows, whichever the constraint fixes. Flexible ignores it: that case passes 2 and
  // still gets five cells in one row.
  int count;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::StartAxis axis;
  engine::Alignment alignment;
  std::vector<glm::vec2> expected;  // top-left of each cell, from the panel's top-left
};

using C = GridLayoutGroup::Constraint;
using K = GridLayoutGroup::Corner;
using A = GridLayoutGroup::StartAxis;
using engine::Alignment;

// 600 × 400 panel, cells 100 × 50, spacing (10, 20), padding left 5 / top 7, five children.
const GridCase kGridCases[] = {
    {"flexible_one_row", C::Flexible, 2, K::UpperLeft, A::Horizontal, Alignment::UpperLeft,
     {{5, 7}, {115, 7}, {225, 7}, {335, 7}, {445, 7}}},
    {"two_columns", C::FixedColumnCount, 2, K::UpperLeft, A::Horizontal, Alignment::UpperLeft,
     {{5, 7}, {115, 7}, {5, 77}, {115, 77}, {5, 147}}},
    {"two_rows", C::FixedRowCount, 2, K::UpperLeft, A::Horizontal, Alignment::UpperLeft,
     {{5, 7}, {115, 7}, {225, 7}, {5, 77}, {115, 77}}},
    {"two_rows_columns_first", C::FixedRowCount, 2, K::UpperLeft, A::Vertical, Alignment::UpperLeft,
     {{5, 7}, {5, 77}, {115, 7}, {115, 77}, {225, 7}}},
    {"two_columns_from_upper_right", C::FixedColumnCount, 2, K::UpperRight, A::Horizontal, Alignment::UpperLeft,
     {{115, 7}, {5, 7}, {115, 77}, {5, 77}, {115, 147}}},
    {"two_columns_from_lower_left", C::FixedColumnCount, 2, K::LowerLeft, A::Horizontal, Alignment::UpperLeft,
     {{5, 147}, {115, 147}, {5, 77}, {115, 77}, {5, 7}}},
    // The 210 × 190 block is centred in the 595 × 393 space inside the padding.
    {"two_columns_centred", C::FixedColumnCount, 2, K::UpperLeft, A::Horizontal, Alignment::MiddleCenter,
     {{197.5f, 108.5f}, {307.5f, 108.5f}, {197.5f, 178.5f}, {307.5f, 178.5f}, {197.5f, 248.5f}}},
    {"two_columns_lower_right", C::FixedColumnCount, 2, K::UpperLeft, A::Horizontal, Alignment::LowerRight,
     {{390, 210}, {500, 210}, {390, 280}, {500, 280}, {390, 350}}},
};

class GridLayout : public LayoutTest, public testing::WithParamInterface<GridCase> {};

// Neighbouring cells are 100 + 10 = 110 apart across and 50 + 20 = 70 down, so the third column
// starts at 5 + 220 = 225. Two rows for five children means three columns. A start corner changes
// the filling order inside the block, while the alignment moves the whole block: lower right puts
// it at 600 - 210 = 390 and 400 - 190 = 210.
TEST_P(GridLayout, PlacesCellsByConstraintCornerAxisAndAlignment) {
  const GridCase& c = GetParam();
  engine::RectTransform* panel = Panel(5);
  auto* grid = Add<GridLayoutGroup>(panel);
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 20});
  // Left, right, top, bottom.
  grid->SetPadding({5, 0, 7, 0});
  grid->SetConstraint(c.constraint);
  grid->SetConstraintCount(c.count);
  grid->SetStartCorner(c.corner);
  grid->SetStartAxis(c.axis);
  grid->SetChildAlignment(c.alignment);
  world.Step(0.016f);
  ExpectPositions(Positions(), c.expected);
  for (engine::RectTransform* k : kids) ExpectNear(k->size(), {100, 50});
}

INSTANTIATE_TEST_SUITE_P(Cases, GridLayout, testing::ValuesIn(kGridCases),
                         [](const testing::TestParamInfo<GridCase>& p) { return std::string(p.param.name); });

// The two preferred sizes are worked out differently. The height uses the columns that fit the
// real width, so seven cells in rows of two need four rows, 260. The width ignores the panel's 250
// and asks for three columns, 320.
TEST_F(LayoutTest, GridReportsTheSizeItNeedsAndWrapsFlexibleRowsToTheWidth) {
  engine::RectTransform* panel = Panel(7, {250, 400});
  auto* grid = Add<GridLayoutGroup>(panel);
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 20});
  world.Step(0.016f);
  // Two cells fit across 250: rows of two.
  ExpectPositions(Positions(), {{0, 0}, {110, 0}, {0, 70}, {110, 70}, {0, 140}, {110, 140}, {0, 210}});
  EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(*panel, engine::Axis::Vertical), 4 * 50 + 3 * 20);
  // ceil(sqrt(7)) = 3 columns preferred.
  EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(*panel, engine::Axis::Horizontal), 3 * 110 - 10);
}

TEST_F(LayoutTest, GridOfCellsThatTakeNoRoomStacksThemAtTheStart) {
  // Any number of such cells fits a line: one row, all at the padding corner, nothing needed.
  engine::RectTransform* panel = Panel(5);
  auto* grid = Add<GridLayoutGroup>(panel);
  // With the spacing also zero, the step from cell to cell is 0, and dividing the width by it
  // would give no usable count of cells per line.
  grid->SetCellSize({0, 0});
  grid->SetSpacing({0, 0});
  world.Step(0.016f);
  ExpectPositions(Positions(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
  for (engine::RectTransform* k : kids) ExpectNear(k->size(), {0, 0});
  EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(*panel, engine::Axis::Vertical), 0);
}

TEST_F(LayoutTest, GridSpacingChangeReLaysOnTheNextFrame) {
  engine::RectTransform* panel = Panel(3);
  auto* grid = Add<GridLayoutGroup>(panel);
  grid->SetCellSize({100, 100});
  world.Step(0.016f);
  // The setter just marks the canvas dirty; cells move in the next step, which also clears the
  // mark. The new step of 100 + 140 = 240 ends the third cell at 580, still within 600.
  grid->SetSpacing({140, 140});
  EXPECT_TRUE(canvas->layoutDirty());
  world.Step(0.016f);
  EXPECT_FALSE(canvas->layoutDirty());
  ExpectPositions(Positions(), {{0, 0}, {240, 0}, {480, 0}});
}

TEST_F(LayoutTest, HorizontalGroupKeepsChildSizesAndAlignsTheRow) {
  engine::RectTransform* panel = Panel(0, {600, 100});
  for (int i = 0; i < 3; ++i)
    kids.push_back(Rect("k", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50.0f + 10 * i, 20}, {0, 0}}));
  auto* row = Add<engine::HorizontalLayoutGroup>(panel);
  row->SetPadding({10, 20, 5, 15});
  row->SetSpacing(8);
  // With forced expansion the children would share the spare width and the row would fill the
  // panel, leaving nothing for the alignment to shift.
  row->SetChildForceExpand(false, false);
  row->SetChildAlignment(engine::Alignment::MiddleRight);
  world.Step(0.016f);
  // Row width 50 + 60 + 70 + 2 × 8 = 196, right-aligned inside the padding: starts at 600 − 20 − 196.
  // Vertically each child is centred in the 80 between the paddings.
  ExpectPositions(Positions(), {{384, 35}, {442, 35}, {510, 35}});
  // Padding counts towards the preferred size. Across it adds to the whole row, down to the
  // tallest child, 20.
  EXPECT_FLOAT_EQ(row->preferredWidth(), 10 + 20 + 196);
  EXPECT_FLOAT_EQ(row->preferredHeight(), 5 + 15 + 20);
}

TEST_F(LayoutTest, ControlledChildrenShareTheSpaceByFlexibleWeight) {
  engine::RectTransform* panel = Panel(0, {400, 100});
  for (int i = 0; i < 3; ++i) kids.push_back(Rect("k", panel));
  auto* row = Add<engine::HorizontalLayoutGroup>(panel);
  // The group now sets the children's sizes from their layout elements instead of keeping them.
  // Forced expansion is on for height alone, so children fill the 100 down while flexible weights
  // divide the width.
  row->SetChildControl(true, true);
  row->SetChildForceExpand(false, true);
  // A negative value leaves that axis unset.
  Add<engine::LayoutElement>(kids[0])->SetPreferredSize({100, -1});
  auto* wide = Add<engine::LayoutElement>(kids[1]);
  wide->SetPreferredSize({50, -1});
  wide->SetFlexibleSize({1, -1});
  auto* wider = Add<engine::LayoutElement>(kids[2]);
  wider->SetFlexibleSize({3, -1});
  world.Step(0.016f);
  // Preferred 100 + 50 + 0; the 250 left over goes 1 : 3.
  ExpectNear(kids[0]->size(), {100, 100});
  // One share is 250 / (1 + 3) = 62.5, added to the preferred 50. The third child has no preferred
  // width and gets 3 * 62.5 = 187.5.
  ExpectNear(kids[1]->size(), {50 + 62.5f, 100});
  ExpectNear(kids[2]->size(), {187.5f, 100});
  ExpectPositions(Positions(), {{0, 0}, {100, 0}, {212.5f, 0}});
}

TEST_F(LayoutTest, IgnoredAndInactiveChildrenAreLeftOutAndTheirChangeReLays) {
  engine::RectTransform* panel = Panel(3, {600, 100});
  auto* row = Add<engine::HorizontalLayoutGroup>(panel);
  row->SetChildForceExpand(false, false);
  Add<engine::LayoutElement>(kids[0])->SetIgnoreLayout(true);
  // An arbitrary place that must survive the layout, since the group may not touch an ignored
  // child.
  kids[0]->SetAnchoredPosition({-123, 45});
  world.Step(0.016f);
  EXPECT_EQ(row->rectChildren().size(), 2u);
  ExpectNear(TopLeftInParent(*kids[1]), {0, 0});
  ExpectNear(TopLeftInParent(*kids[2]), {10, 0});
  ExpectNear(kids[0]->anchoredPosition(), {-123, 45});
  // Deactivation by itself has to trigger a new layout; the last child then moves from 10 to 0.
  kids[1]->object().SetActive(false);
  world.Step(0.016f);
  ExpectNear(TopLeftInParent(*kids[2]), {0, 0});
}

TEST_F(LayoutTest, MovingAChildToTheFirstSiblingReLaysTheGroup) {
  // The battle display puts the leading player's panel first among its siblings.
  engine::RectTransform* panel = Panel(3, {100, 600});
  auto* column = Add<engine::VerticalLayoutGroup>(panel);
  column->SetChildForceExpand(false, false);
  world.Step(0.016f);
  ExpectPositions(Positions(), {{0, 0}, {0, 10}, {0, 20}});
  // The reorder by itself has to trigger a new layout. Expected positions still follow kids, so
  // the third entry becomes {0, 0} and the other two move down by 10.
  kids[2]->object().SetSiblingIndex(0);
  world.Step(0.016f);
  ExpectPositions(Positions(), {{0, 10}, {0, 20}, {0, 0}});
  kids[2]->object().SetSiblingIndex(2);
  world.Step(0.016f);
  ExpectPositions(Positions(), {{0, 0}, {0, 10}, {0, 20}});
}

TEST_F(LayoutTest, VerticalGroupWithFitterGrowsToItsContent) {
  // Starts 10 high, less than its content, so the height checked below must come from the fitter.
  engine::RectTransform* list = Rect("list", canvasObject, {{0, 1}, {0, 1}, {0, 1}, {300, 10}, {0, 0}});
  auto* column = Add<engine::VerticalLayoutGroup>(list);
  column->SetPadding({0, 0, 10, 10});
  column->SetSpacing(5);
  // Width is controlled and height is not: rows stretch from 10 to the list's 300 but keep their
  // own 40, which puts them 40 + 5 = 45 apart.
  column->SetChildControl(true, false);
  column->SetChildForceExpand(true, false);
  Add<engine::ContentSizeFitter>(list)->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 4; ++i) kids.push_back(Rect("row", list, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 40}, {0, 0}}));
  world.Step(0.016f);
  EXPECT_FLOAT_EQ(list->height(), 10 + 4 * 40 + 3 * 5 + 10);
  ExpectPositions(Positions(), {{0, 10}, {0, 55}, {0, 100}, {0, 145}});
  for (engine::RectTransform* k : kids) EXPECT_FLOAT_EQ(k->width(), 300);
  // Adding a row grows the list at the next frame.
  kids.push_back(Rect("row", list, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 40}, {0, 0}}));
  world.Step(0.016f);
  EXPECT_FLOAT_EQ(list->height(), 10 + 5 * 40 + 4 * 5 + 10);
}

TEST_F(LayoutTest, FitterSizesALabelToItsText) {
  engine::RectTransform* label = Rect("label", canvasObject);
  auto* text = Add<engine::Text>(label);
  text->SetFontSize(30);
  text->SetText("Purchase success!");
  // Without wrapping, the preferred width is that of the whole line, whatever width the label has
  // at the time.
  text->SetHorizontalOverflow(engine::HorizontalWrap::Overflow);
  auto* fitter = Add<engine::ContentSizeFitter>(label);
  fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  world.Step(0.016f);
  const auto font = text->font();
  ASSERT_NE(font, nullptr);
  EXPECT_FLOAT_EQ(label->width(), font->LineWidth("Purchase success!", 30));
  EXPECT_FLOAT_EQ(label->height(), font->Metrics(30).height);
  text->SetText("Purchase success!\nPurchase success!");
  world.Step(0.016f);
  // A further line adds lineSkip rather than a full line height.
  EXPECT_FLOAT_EQ(label->height(), font->Metrics(30).height + font->Metrics(30).lineSkip);
}

TEST_F(LayoutTest, WrappedLabelHeightFollowsTheWidthTheGroupGaveIt) {
  engine::RectTransform* column = Rect("column", canvasObject, {{0, 1}, {0, 1}, {0, 1}, {120, 10}, {0, 0}});
  auto* group = Add<engine::VerticalLayoutGroup>(column);
  // Wrapped text has a height only once its width is known, so the group has to settle widths
  // before it asks for heights. Here 120 goes down to the label, and the label's height comes back
  // up to the column.
  group->SetChildControl(true, true);
  group->SetChildForceExpand(true, false);
  Add<engine::ContentSizeFitter>(column)->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  engine::RectTransform* label = Rect("label", column);
  auto* text = Add<engine::Text>(label);
  text->SetFontSize(20);
  text->SetText("你好世界你好世界你好世界");
  world.Step(0.016f);
  const auto font = text->font();
  const float width = 120;
  EXPECT_FLOAT_EQ(label->width(), width);
  EXPECT_FLOAT_EQ(label->height(), engine::MeasureBlock(*font, text->text(), 20, 1, width).y);
  // Shows that the text really wrapped, so the equality above does not just compare two
  // single-line heights.
  EXPECT_GT(label->height(), font->Metrics(20).height * 2);
  EXPECT_FLOAT_EQ(column->height(), label->height());
}

TEST_F(LayoutTest, ForceRebuildLaysOutAtOnce) {
  engine::RectTransform* panel = Panel(2);
  auto* row = Add<engine::HorizontalLayoutGroup>(panel);
  row->SetChildForceExpand(false, false);
  row->SetSpacing(30);
  // Takes the place of a frame step; the second child lands at 10 + 30 = 40.
  engine::LayoutRebuilder::ForceRebuild(*panel);
  ExpectNear(TopLeftInParent(*kids[1]), {40, 0});
}

// A group of the kind the game adds: children on a circle, placed by the horizontal input
// calculation; the other three hooks do nothing.
class CircleLayout final : public engine::LayoutGroup {
  LONGSHOT_COMPONENT(CircleLayout)

 public:
  // Change it through SetRadius once the group is laid out: a plain assignment does not mark the
  // layout dirty.
  float radius = 50;
  int horizontalCalls = 0, verticalCalls = 0, setCalls = 0;

  void SetRadius(float r) {
    radius = r;
    SetDirty();
  }
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    ++horizontalCalls;
    const glm::vec3 c = transform().position();
    const auto& children = rectChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
      // Clockwise from the top, because sine goes to x and cosine to y. With four children, i = 1
      // gives a quarter turn and the offset (radius, 0), and the rotation of -90 degrees turns its
      // top outwards. Without children the loop is skipped, so nothing is divided by zero.
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(children.size());
      children[i]->transform().SetPosition(c + glm::vec3(std::sin(angle), std::cos(angle), 0) * radius);
      children[i]->transform().SetLocalEulerAngles({0, 0, -360.0f * static_cast<float>(i) / static_cast<float>(children.size())});
    }
  }
  void CalculateLayoutInputVertical() override { ++verticalCalls; }
  // Shares its counter with the vertical hook, so one layout pass adds 2 to setCalls.
  void SetLayoutHorizontal() override { ++setCalls; }
  void SetLayoutVertical() override { ++setCalls; }
};

TEST_F(LayoutTest, GameLayoutGroupsPlaceChildrenFromTheHorizontalCalculation) {
  engine::RectTransform* hub = Rect("hub", canvasObject);
  for (int i = 0; i < 4; ++i) kids.push_back(Rect("spoke", hub, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0}}));
  auto* circle = Add<CircleLayout>(hub);
  world.Step(0.016f);
  EXPECT_EQ(circle->horizontalCalls, 1);
  EXPECT_EQ(circle->verticalCalls, 1);
  EXPECT_EQ(circle->setCalls, 2);
  const glm::vec2 centre(540, 960);
  ExpectNear(glm::vec2(kids[0]->transform().position()), centre + glm::vec2(0, 50));
  ExpectNear(glm::vec2(kids[1]->transform().position()), centre + glm::vec2(50, 0));
  ExpectNear(glm::vec2(kids[2]->transform().position()), centre + glm::vec2(0, -50));
  // The canvas pass keeps what the layout wrote (anchored positions follow the transforms).
  ExpectNear(kids[1]->anchoredPosition(), {50, 0});
  // A steady frame does not lay out again; a setting change does.
  world.Step(0.016f);
  // Still 1: writing the children's transforms during the layout must not mark it dirty again, or
  // it would run every frame.
  EXPECT_EQ(circle->horizontalCalls, 1);
  circle->SetRadius(80);
  world.Step(0.016f);
  EXPECT_EQ(circle->horizontalCalls, 2);
  // The fourth child is three quarters of the way round, where sine is -1, so it sits to the left
  // at the new radius.
  ExpectNear(glm::vec2(kids[3]->transform().position()), centre + glm::vec2(-80, 0));
}

}  // namespace
