/*
 * Checks how rects resolve from anchors, pivot, size delta and anchored position into screen-pixel
 * corners, and how those values follow a change of screen, parent or Transform. Two parameterised
 * suites cover the canvas scale and a table of anchor set-ups; the fixture tests after them cover
 * single behaviours such as rotation, reparenting, copying and scene loading. Everything starts
 * from the fixture's 1080×1920 canvas, where one canvas unit is one pixel. A new screen size is
 * picked up through canvas->Refresh() or world.Step(), so one of them runs before canvas values
 * are read. Corners are indexed 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
 */
#include "ui_fixture.h"

#include "engine/scene/scene_loader.h"

#include <cmath>

namespace {

using ui_test::ExpectNear;
using ui_test::Placement;
using ui_test::UiTest;

struct ScaleCase {
  int width, height;
  // Weight between the two ratios to the 1080×1920 reference: 0 takes the width ratio alone, 1 the
  // height ratio alone.
  float match;
  // Expected pixels per canvas unit.
  float scale;
};

class CanvasScale : public UiTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, BlendsTheWidthAndHeightRatiosToTheReference) {
  const ScaleCase& c = GetParam();
  world.application().SetScreenSize(c.width, c.height);
  canvas->matchWidthOrHeight = c.match;
  // Recomputes scale and size at once, so no frame has to be stepped here.
  canvas->Refresh();
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
  // The canvas size is the screen divided by the scale: 1440×2960 at match 0 gives 1080 × 2220
  // units, so the unmatched axis absorbs the difference in aspect ratio.
  ExpectNear(canvas->size(), glm::vec2(static_cast<float>(c.width), static_cast<float>(c.height)) / c.scale, 1e-2f);
  // The canvas covers the screen exactly.
  const auto corners = canvas->rectTransform().WorldCorners();
  ExpectNear(glm::vec2(corners[0]), glm::vec2(0, 0), 1e-2f);
  ExpectNear(glm::vec2(corners[2]), glm::vec2(static_cast<float>(c.width), static_cast<float>(c.height)), 1e-2f);
}

// The half-way case pins a geometric blend: sqrt(1.3333 × 1.5417) is about 1.4337, while the
// arithmetic mean would be 1.4375, well outside the 1e-4 tolerance.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         testing::Values(ScaleCase{1080, 1920, 0, 1}, ScaleCase{1080, 1920, 1, 1},
                                         ScaleCase{1440, 2960, 0, 1440.0f / 1080}, ScaleCase{1440, 2960, 1, 2960.0f / 1920},
                                         ScaleCase{1440, 2960, 0.5f, std::sqrt(1440.0f / 1080 * 2960.0f / 1920)},
                                         ScaleCase{720, 1280, 0, 720.0f / 1080}),
                         [](const testing::TestParamInfo<ScaleCase>& p) {
                           // Test names may hold only letters, digits and underscores, so the
                           // weight is written as a whole percentage: 0.5 becomes
                           // "match50percent".
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height) + "_match" +
                                  std::to_string(static_cast<int>(p.param.match * 100)) + "percent";
                         });

// One anchor set-up with its expected result. The corners are functions because the canvas is 1920
// units high on one screen and 2220 on the other; plain function pointers suffice as the lambdas
// capture nothing.
struct AnchorCase {
  const char* name;
  Placement placement;
  // Expected corners in canvas units (bottom-left, top-right) as functions of the canvas size.
  glm::vec2 (*bottomLeft)(glm::vec2 canvas);
  glm::vec2 (*topRight)(glm::vec2 canvas);
};

// Placements read anchorMin, anchorMax, pivot, size, position. With equal anchors the size is
// absolute; with spread anchors it is added to the anchored span, so -40 with a centred pivot
// insets each edge by 20. In pivot_offset the pivot sits at (c.x / 2, 300); a pivot of (0.25,
// 0.75) in a 400 × 200 rect puts the left edge 100 before it and the bottom 150 below it, at y =
// 150.
const AnchorCase kAnchorCases[] = {
    {"centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}},
     [](glm::vec2 c) { return c * 0.5f - glm::vec2(100, 50); }, [](glm::vec2 c) { return c * 0.5f + glm::vec2(100, 50); }},
    {"top_left_pivot_top_left", {{0, 1}, {0, 1}, {0, 1}, {300, 80}, {20, -30}},
     [](glm::vec2 c) { return glm::vec2(20, c.y - 110); }, [](glm::vec2 c) { return glm::vec2(320, c.y - 30); }},
    {"bottom_right", {{1, 0}, {1, 0}, {1, 0}, {100, 100}, {-10, 10}},
     [](glm::vec2 c) { return glm::vec2(c.x - 110, 10); }, [](glm::vec2 c) { return glm::vec2(c.x - 10, 110); }},
    {"stretch_inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}},
     [](glm::vec2) { return glm::vec2(20, 20); }, [](glm::vec2 c) { return c - glm::vec2(20, 20); }},
    {"top_bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}},
     [](glm::vec2 c) { return glm::vec2(0, c.y - 150); }, [](glm::vec2 c) { return c; }},
    {"pivot_offset", {{0.5f, 0}, {0.5f, 0}, {0.25f, 0.75f}, {400, 200}, {0, 300}},
     [](glm::vec2 c) { return glm::vec2(c.x * 0.5f - 100, 150); }, [](glm::vec2 c) { return glm::vec2(c.x * 0.5f + 300, 350); }},
};

struct ScreenCase {
  int width, height;
};

class AnchorLayout : public UiTest, public testing::WithParamInterface<std::tuple<ScreenCase, AnchorCase>> {};

TEST_P(AnchorLayout, CornersLandOnTheScreenWhereTheAnchorsSay) {
  const auto& [screen, c] = GetParam();
  world.application().SetScreenSize(screen.width, screen.height);
  engine::RectTransform* rt = Rect("r", canvasObject, c.placement);
  // The canvas still has the size from the fixture's Refresh() until this step, so scale and size
  // are read only afterwards.
  world.Step(0.016f);
  const float scale = canvas->scaleFactor();
  const glm::vec2 size = canvas->size();
  const auto corners = rt->WorldCorners();
  // World corners are in pixels and the expectations in canvas units, hence the multiplication by
  // the scale.
  ExpectNear(glm::vec2(corners[0]), c.bottomLeft(size) * scale, 1e-2f);
  ExpectNear(glm::vec2(corners[2]), c.topRight(size) * scale, 1e-2f);
  // The top-left corner takes x from the bottom-left and y from the top-right, which also pins the
  // corner order.
  ExpectNear(glm::vec2(corners[1]), glm::vec2(c.bottomLeft(size).x, c.topRight(size).y) * scale, 1e-2f);
  // The rect's own size in canvas units.
  ExpectNear(rt->size(), c.topRight(size) - c.bottomLeft(size), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, AnchorLayout,
                         testing::Combine(testing::Values(ScreenCase{1080, 1920}, ScreenCase{1440, 2960}),
                                          testing::ValuesIn(kAnchorCases)),
                         [](const testing::TestParamInfo<AnchorLayout::ParamType>& p) {
                           // Both parts are needed to keep names unique, since every anchor case
                           // runs on both screens.
                           return std::to_string(std::get<0>(p.param).width) + "x" +
                                  std::to_string(std::get<0>(p.param).height) + "_" + std::get<1>(p.param).name;
                         });

TEST_F(UiTest, ScreenSizeChangeKeepsAnchoredPositionsAndMovesTransforms) {
  engine::RectTransform* top = Rect("top", canvasObject, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {100, 100}, {0, -50}});
  world.Step(0.016f);
  // Local position is measured from the canvas centre, so the top edge is at 960 and the pivot at
  // 910.
  EXPECT_FLOAT_EQ(top->transform().localPosition().y, 1920.0f / 2 - 50);
  world.application().SetScreenSize(1440, 2960);  // canvas becomes 1080 × 2220
  world.Step(0.016f);
  ExpectNear(top->anchoredPosition(), {0, -50});
  // The taller canvas moves the top edge to 1110, so the same anchored offset of -50 now means a
  // local y of 1060.
  EXPECT_NEAR(top->transform().localPosition().y, 2220.0f / 2 - 50, 1e-3f);
}

TEST_F(UiTest, TransformAndAnchoredPositionStayInStep) {
  engine::RectTransform* rt = Rect("r", canvasObject, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {0, 0}});
  // The anchor point is the canvas's bottom-left corner, (−540, −960) from its centre.
  rt->SetAnchoredPosition({10, 20});
  // No step comes between the write and the read: setting the anchored position updates the
  // Transform immediately.
  EXPECT_EQ(rt->transform().localPosition(), glm::vec3(-530, -940, 0));
  // Written through the Transform (a tween, game code): the anchored position follows.
  rt->transform().SetLocalPosition({-500, -900, 5});
  // The inverse conversion: -500 + 540 = 40 and -900 + 960 = 60. The z of 5 has no anchored
  // counterpart and has to survive on the Transform.
  ExpectNear(rt->anchoredPosition(), {40, 60});
  EXPECT_EQ(rt->transform().localPosition(), glm::vec3(-500, -900, 5));
  // World position is screen pixels.
  ExpectNear(glm::vec2(rt->transform().position()), {40, 60});
}

TEST_F(UiTest, LocalPositionWrittenByGameCodeSurvivesTheCanvasPass) {
  engine::RectTransform* bar = Rect("bar", canvasObject, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {1080, 120}, {0, 60}});
  engine::RectTransform* tab = Rect("tab", bar, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {180, 100}, {0, 0}});
  tab->transform().SetLocalPosition({-270, 10, 0});
  // Resizing after the move must not put the tab back at its earlier anchored position of (0, 0).
  tab->SetSizeDelta({360, 120});
  world.Step(0.016f);
  EXPECT_EQ(tab->transform().localPosition(), glm::vec3(-270, 10, 0));
  // Anchors and both pivots are centred, so the anchored and local positions are the same numbers.
  ExpectNear(tab->anchoredPosition(), {-270, 10});
}

TEST_F(UiTest, StretchedChildFollowsItsParentsSize) {
  engine::RectTransform* panel = Rect("panel", canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}, {0, 0}});
  engine::RectTransform* fill = Rect("fill", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}});
  // Spread anchors make the size relative: 400 - 20 by 300 - 10. It is right without a step, both
  // here and after the parent is resized.
  ExpectNear(fill->size(), {380, 290});
  panel->SetSizeDelta({600, 300});
  ExpectNear(fill->size(), {580, 290});
  fill->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(fill->width(), 100);
  // The anchors stay spread, so a width of 100 inside a 600 wide parent is stored as 100 - 600 =
  // -500.
  EXPECT_FLOAT_EQ(fill->sizeDelta().x, -500);
}

TEST_F(UiTest, OffsetsMoveTheEdges) {
  engine::RectTransform* panel = Rect("panel", canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0}});
  engine::RectTransform* r = Rect("r", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  r->SetOffsetMin({10, 20});
  // Setting the upper offset must leave the lower one alone, which is why both are read back
  // afterwards.
  r->SetOffsetMax({-30, -40});
  ExpectNear(r->offsetMin(), {10, 20});
  ExpectNear(r->offsetMax(), {-30, -40});
  // Measured downwards from the top, so y is 40, the upper inset, and not 20.
  ExpectNear(ui_test::UiTest::TopLeftInParent(*r), {10, 40});
  // Both insets come off each side: 400 - 10 - 30 = 360 and 400 - 20 - 40 = 340.
  ExpectNear(r->size(), {360, 340});
}

TEST_F(UiTest, RotatedAndScaledParentsCarryTheCorners) {
  engine::RectTransform* wheel = Rect("wheel", canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0}});
  wheel->transform().SetLocalEulerAngles({0, 0, 90});
  wheel->transform().SetLocalScale({2, 2, 1});
  // A pivot of (0, 0) on the wheel's centre puts the spoke's bottom-left corner exactly on the
  // rotation centre, pixel (540, 960).
  engine::RectTransform* spoke = Rect("spoke", wheel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 10}, {0, 0}});
  const auto c = spoke->WorldCorners();
  // The spoke runs 50 × 2 = 100 pixels up from the centre (x turned to y) and 20 pixels left.
  ExpectNear(glm::vec2(c[0]), {540, 960});
  ExpectNear(glm::vec2(c[3]), {540, 1060});
  ExpectNear(glm::vec2(c[1]), {520, 960});
  glm::vec2 local;
  ASSERT_TRUE(spoke->ScreenPointToLocal({530, 1010}, local));
  // Undoing the pose: the point is (-10, 50) pixels from the pivot, turning back by 90° gives (50,
  // 10), and halving for the scale gives (25, 5).
  ExpectNear(local, {25, 5});
  EXPECT_TRUE(spoke->ContainsScreenPoint({530, 1010}));
  // This point maps to local (25, -10), below the spoke's bottom edge, although it is level with
  // the point that hit.
  EXPECT_FALSE(spoke->ContainsScreenPoint({560, 1010}));
}

TEST_F(UiTest, ReparentingKeepsTheWorldPoseOrTheAnchoredPlacement) {
  engine::RectTransform* a = Rect("a", canvasObject, {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {100, 100}});
  // Pinned by its top-right corner at (980, 1820), so its bottom-left corner is at (780, 1620).
  engine::RectTransform* b = Rect("b", canvasObject, {{1, 1}, {1, 1}, {1, 1}, {200, 200}, {-100, -100}});
  engine::RectTransform* child = Rect("child", a, {{0, 0}, {0, 0}, {0, 0}, {20, 20}, {5, 5}});
  const glm::vec3 before = child->WorldCorners()[0];
  child->object().SetParent(&b->object(), true);
  ExpectNear(glm::vec2(child->WorldCorners()[0]), glm::vec2(before));
  // The child's corner stays at pixel 105, 105, which from b's corner is (-675, -1515).
  ExpectNear(child->anchoredPosition(), {5 + 100 - 780, 5 + 100 - 1620});
  // Without keeping the pose the anchored placement carries over: 5 units in from b's corner.
  engine::RectTransform* other = Rect("other", a, {{0, 0}, {0, 0}, {0, 0}, {20, 20}, {5, 5}});
  other->object().SetParent(&b->object(), false);
  ExpectNear(glm::vec2(other->WorldCorners()[0]), {785, 1625});
}

TEST_F(UiTest, CopiesKeepTheOriginalsAnchoredPositionUnderANewParent) {
  engine::RectTransform* pageA = Rect("pageA", canvasObject, {{0, 0}, {0, 0}, {0, 0}, {300, 300}, {0, 0}});
  engine::RectTransform* pageB = Rect("pageB", canvasObject, {{0, 0}, {0, 0}, {0, 0}, {300, 300}, {500, 500}});
  engine::RectTransform* icon = Rect("icon", pageA, {{0, 1}, {0, 1}, {0, 1}, {50, 50}, {10, -10}});
  engine::SceneObject* copy = world.Instantiate(icon->object(), &pageB->object());
  auto* rt = copy->GetComponent<engine::RectTransform>();
  ExpectNear(rt->anchoredPosition(), {10, -10});
  // The page spans 500 to 800 on both axes, so the copy's top-left corner is 10 in from 500 and 10
  // down from 800.
  ExpectNear(glm::vec2(rt->WorldCorners()[1]), {510, 790});
}

TEST_F(UiTest, SceneDataPlacesRectsByAnchoredPosition) {
  // The label's "position" deliberately disagrees with its anchoredPosition: x and y have to come
  // from the anchored value, while z, which that value lacks, comes from "position".
  const std::string scene = R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
      "children": [ { "name": "Label", "position": [999, 999, 3],
        "components": [ { "type": "RectTransform", "fields": {
          "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 50],
          "anchoredPosition": [40, -60] } } ] } ] } ] })";
  ASSERT_TRUE(world.LoadSceneFromJson("ui", scene, "ui.json")) << testing::PrintToString(world.lastLoadErrors());
  world.Step(0.016f);
  engine::SceneObject* label = world.FindObject("Canvas/Label");
  ASSERT_NE(label, nullptr);
  auto* rt = label->GetComponent<engine::RectTransform>();
  ExpectNear(glm::vec2(rt->WorldCorners()[1]), {40, 1920 - 60});
  EXPECT_FLOAT_EQ(label->transform().localPosition().z, 3);
}

}  // namespace
