/*
 * Checks the geometry and draw data that UI graphics produce, from image fills and slices to
 * masks, effect passes and text quads. A test puts objects on the fixture's canvas, changes their
 * settings, then reads the result at one of two levels. The graphic's own mesh() or layout() is in
 * rect units and needs no frame step, while the draw list that Canvas::CollectAll fills is in
 * screen pixels and so depends on the screen size. Fill shapes are judged by area and sample
 * points, which leaves the triangulation free to change.
 */
#include "ui_fixture.h"

#include "engine/ui/effects.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"

#include <cmath>

namespace {

using engine::Image;
using ui_test::ExpectNear;
using ui_test::Placement;
using ui_test::UiTest;

// Signed area of the mesh's triangles (positive counter-clockwise), in rect units².
float SignedArea(const engine::UiMesh& mesh) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                    c = mesh.vertices[mesh.indices[i + 2]].position;
    // Half the cross product of two edges: (0,0), (2,0), (0,1) gives 1, and -1 with two corners
    // swapped. Triangles of opposite winding cancel in the sum and overlapping ones of the same
    // winding count twice, so either shows as a wrong total.
    area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  return area;
}
float Area(const engine::UiMesh& mesh) { return std::abs(SignedArea(mesh)); }

// Tells whether p lies in at least one triangle. A triangle accepts p when its three edge products
// do not have mixed signs, which works for both windings; an empty mesh covers nothing.
bool Covers(const engine::UiMesh& mesh, glm::vec2 p) {
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                    c = mesh.vertices[mesh.indices[i + 2]].position;
    const auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    // A point exactly on an edge gives zero, which sets neither flag, so edges count as covered.
    // The three-quarter radial case needs this: its point (0.5, 0.9) lies on the line where the
    // sweep ends.
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

class GraphicsTest : public UiTest {
 protected:
  // A 200 × 100 image centred on the canvas, pivot in the middle: rect (−100, −50)–(100, 50).
  Image* MakeImage() {
    rect = Rect("image", canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    return Add<Image>(rect);
  }
  // Null until MakeImage runs; tests use it to resize or re-anchor the image afterwards.
  engine::RectTransform* rect = nullptr;
};

struct FillCase {
  const char* name;
  Image::FillMethod method;
  // The meaning depends on the method. In the cases below 0 is left for Horizontal, bottom for
  // Vertical, Radial180 and Radial360, and the bottom-left corner for Radial90.
  int origin;
  bool clockwise;
  float amount;
  float areaShare;               // of the whole rect
  std::vector<glm::vec2> inside;  // normalised points (0..1) that must be covered
  std::vector<glm::vec2> outside;
};

// Radial sweeps are measured as if the rect were square, so an eighth from the top ends at the
// corner even in this 2:1 rect: 0.5 * 100 * 50 = 2500 of 20000, a share of 0.125. The radial cases
// stop at a corner or the middle of a side, where share and amount agree; elsewhere they can
// differ, so a new case must work out its own share.
const FillCase kFillCases[] = {
    {"horizontal_left_quarter", Image::FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {{0.1f, 0.5f}}, {{0.3f, 0.5f}}},
    {"horizontal_right_quarter", Image::FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {{0.9f, 0.5f}}, {{0.7f, 0.5f}}},
    {"vertical_bottom_half", Image::FillMethod::Vertical, 0, true, 0.5f, 0.5f, {{0.5f, 0.2f}}, {{0.5f, 0.7f}}},
    {"vertical_top_tenth", Image::FillMethod::Vertical, 1, true, 0.1f, 0.1f, {{0.5f, 0.95f}}, {{0.5f, 0.85f}}},
    // From the top clockwise, an eighth reaches the top-right corner: the triangle centre–top–corner.
    {"radial360_top_eighth_cw", Image::FillMethod::Radial360, 2, true, 0.125f, 0.125f, {{0.6f, 0.9f}}, {{0.4f, 0.9f}, {0.9f, 0.6f}}},
    {"radial360_top_eighth_ccw", Image::FillMethod::Radial360, 2, false, 0.125f, 0.125f, {{0.4f, 0.9f}}, {{0.6f, 0.9f}}},
    {"radial360_bottom_half_cw", Image::FillMethod::Radial360, 0, true, 0.5f, 0.5f, {{0.2f, 0.5f}, {0.2f, 0.9f}}, {{0.8f, 0.5f}}},
    {"radial360_right_three_quarters", Image::FillMethod::Radial360, 1, true, 0.75f, 0.75f,
     {{0.5f, 0.1f}, {0.1f, 0.5f}, {0.5f, 0.9f}}, {{0.9f, 0.9f}}},
    {"radial360_full", Image::FillMethod::Radial360, 0, true, 1.0f, 1.0f, {{0.05f, 0.05f}, {0.95f, 0.95f}}, {}},
    {"radial90_bottom_left_half_cw", Image::FillMethod::Radial90, 0, true, 0.5f, 0.5f, {{0.2f, 0.8f}}, {{0.8f, 0.2f}}},
    {"radial90_top_right_full", Image::FillMethod::Radial90, 2, true, 1.0f, 1.0f, {{0.05f, 0.05f}}, {}},
    {"radial180_bottom_half_cw", Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f, {{0.2f, 0.5f}}, {{0.8f, 0.5f}}},
    {"radial180_bottom_half_ccw", Image::FillMethod::Radial180, 0, false, 0.5f, 0.5f, {{0.8f, 0.5f}}, {{0.2f, 0.5f}}},
    {"empty", Image::FillMethod::Radial360, 0, true, 0.0f, 0.0f, {}, {{0.5f, 0.5f}}},
};

class ImageFill : public GraphicsTest, public testing::WithParamInterface<FillCase> {};

// Area alone would pass for a fill of the right size on the wrong side; the sample points tie it
// to its origin and direction.
TEST_P(ImageFill, RevealsTheRightShareOfTheRect) {
  const FillCase& c = GetParam();
  Image* image = MakeImage();
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillClockwise(c.clockwise);
  image->SetFillAmount(c.amount);
  const engine::UiMesh& mesh = image->mesh();
  EXPECT_NEAR(Area(mesh), c.areaShare * 200 * 100, 1.0f);
  // Maps a normalised point, y upwards, to rect units around the centred pivot: (0.1, 0.5) becomes
  // (-80, 0).
  const auto at = [](glm::vec2 n) { return glm::vec2(-100 + 200 * n.x, -50 + 100 * n.y); };
  for (glm::vec2 p : c.inside) EXPECT_TRUE(Covers(mesh, at(p))) << p.x << "," << p.y;
  for (glm::vec2 p : c.outside) EXPECT_FALSE(Covers(mesh, at(p))) << p.x << "," << p.y;
  // Texture coordinates follow the positions (no sprite: 0..1 over the rect).
  for (const engine::UiVertex& v : mesh.vertices) ExpectNear(v.uv, (v.position - glm::vec2(-100, -50)) / glm::vec2(200, 100));
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageFill, testing::ValuesIn(kFillCases),
                         [](const testing::TestParamInfo<FillCase>& p) { return std::string(p.param.name); });

TEST_F(GraphicsTest, FillAmountIsClampedAndRebuildsTheMesh) {
  Image* image = MakeImage();
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Horizontal);
  image->SetFillAmount(2);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  EXPECT_NEAR(Area(image->mesh()), 20000, 1);
  image->SetFillAmount(-1);
  EXPECT_TRUE(image->mesh().indices.empty());
  // NaN compares false with everything, so a plain min and max can let it through; it has to read
  // back as 0.
  image->SetFillAmount(NAN);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);
}

// A 64 × 32 sprite whose four borders all differ, so that mixed-up sides show in the numbers. The
// border vector runs left 10, bottom 4, right 6, top 8.
std::shared_ptr<engine::Sprite> BorderedSprite() {
  auto texture = std::make_shared<engine::Texture>(64, 32);
  return engine::Sprite::Create(texture, engine::Rect{0, 0, 64, 32}, {0.5f, 0.5f}, 100, glm::vec4(10, 4, 6, 8));
}

TEST_F(GraphicsTest, SlicedKeepsTheCornersAndStretchesTheMiddle) {
  Image* image = MakeImage();
  image->SetSprite(BorderedSprite());
  image->SetType(Image::Type::Sliced);
  const engine::UiMesh& mesh = image->mesh();
  ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
  // Bottom-left corner quad: 10 × 4 at the rect's corner, showing the sprite's corner.
  EXPECT_EQ(mesh.vertices[0].position, glm::vec2(-100, -50));
  // Vertex 0 of a quad is its bottom-left corner and vertex 2 the opposite one, here -100 + 10 and
  // -50 + 4.
  EXPECT_EQ(mesh.vertices[2].position, glm::vec2(-90, -46));
  ExpectNear(mesh.vertices[2].uv, {10.0f / 64, 4.0f / 32});
  // Top-right corner quad (the last): 6 × 8.
  const auto& last = mesh.vertices;
  // Vertex 32 = 8 * 4 opens the ninth quad, the right and top borders in from the rect's corner:
  // 100 - 6 and 50 - 8. In the texture that is 64 - 6 = 58 and 32 - 8 = 24.
  EXPECT_EQ(last[32].position, glm::vec2(94, 42));
  EXPECT_EQ(last[34].position, glm::vec2(100, 50));
  ExpectNear(last[32].uv, {58.0f / 64, 24.0f / 32});
  EXPECT_NEAR(Area(mesh), 20000, 0.5f);
  image->SetFillCenter(false);
  EXPECT_EQ(image->mesh().vertices.size(), 8u * 4u);
  // The hole is the rect less its borders: 200 - 10 - 6 = 184 by 100 - 4 - 8 = 88.
  EXPECT_NEAR(Area(image->mesh()), 20000 - 184 * 88, 0.5f);
}

TEST_F(GraphicsTest, SlicedBordersShrinkWhenTheRectIsSmaller) {
  Image* image = MakeImage();
  image->SetSprite(BorderedSprite());
  image->SetType(Image::Type::Sliced);
  // The 16 units do not fit in 8, so the borders shrink by 8 / 16 = 0.5 to left 5 and right 3,
  // with nothing between. The first quad then ends at x = -4 + 5 = 1.
  rect->SetSizeDelta({8, 100});  // left + right borders are 16
  const engine::UiMesh& mesh = image->mesh();
  EXPECT_NEAR(mesh.vertices[2].position.x, -4 + 10 * 0.5f, 1e-4f);
  EXPECT_NEAR(Area(mesh), 800, 0.5f);
}

TEST_F(GraphicsTest, SimpleWithPreservedAspectFitsTheSpriteByThePivot) {
  Image* image = MakeImage();
  image->SetSprite(BorderedSprite());  // 64 × 32, aspect 2
  rect->SetSizeDelta({100, 100});
  // Width is the tighter side: 100 wide at aspect 2 is 50 high, and the centred pivot splits the
  // spare 50 evenly, giving y from -25 to 25.
  image->SetPreserveAspect(true);
  const engine::UiMesh& mesh = image->mesh();
  EXPECT_EQ(mesh.vertices[0].position, glm::vec2(-50, -25));
  EXPECT_EQ(mesh.vertices[2].position, glm::vec2(50, 25));
}

TEST_F(GraphicsTest, NativeSizeIsTheSpriteInCanvasUnits) {
  Image* image = MakeImage();
  EXPECT_EQ(image->nativeSize(), glm::vec2(0));
  auto sprite = BorderedSprite();
  // Half of the 100 the sprite was made with, so 64 × 32 pixels become 128 × 64 canvas units.
  sprite->pixelsPerUnit = 50;
  image->SetSprite(sprite);
  // Stretched anchors make the size follow the parent, so SetNativeSize has to bring them together
  // for the size to be the sprite's own.
  rect->SetAnchors({0, 0}, {1, 1});
  image->SetNativeSize();
  EXPECT_EQ(rect->anchorMax(), rect->anchorMin());
  EXPECT_EQ(rect->size(), glm::vec2(128, 64));
  EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(*rect, engine::Axis::Horizontal), 128);
}

TEST_F(GraphicsTest, DrawListPlacesGraphicsInHierarchyOrderOnTheScreen) {
  Image* back = MakeImage();
  back->SetColor({1, 0, 0, 0.5f});
  // A child of the image, while raw below is the image's sibling. Collection goes depth first,
  // hence the order image, child, raw.
  engine::RectTransform* child = Rect("child", rect, {{0, 0}, {0, 0}, {0, 0}, {20, 10}, {0, 0}});
  Image* front = Add<Image>(child);
  auto* raw = Add<engine::RawImage>(Rect("raw", canvasObject, {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {0, 0}}));
  auto texture = std::make_shared<engine::Texture>(4, 4);
  raw->SetTexture(texture);
  raw->SetUvRect({0.5f, 0, 0.5f, 1});
  engine::UiDrawList list;
  engine::Canvas::CollectAll(list);
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].graphic, back);
  EXPECT_EQ(list.items[1].graphic, front);
  EXPECT_EQ(list.items[2].graphic, raw);
  EXPECT_EQ(back->drawOrder(), 0);
  EXPECT_EQ(raw->drawOrder(), 2);
  EXPECT_EQ(list.items[0].color, (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(list.items[2].texture, texture.get());
  // Screen pixels: the child sits at the image's bottom-left corner.
  const engine::UiDrawItem& f = list.items[1];
  EXPECT_EQ(f.indexCount, 6u);
  // Items share one vertex and one index array, so a quad is reached through its firstIndex. The
  // image's corner is (540 - 100, 960 - 50) = (440, 910); the third index leads to the quad's
  // opposite corner, 20 × 10 further.
  ExpectNear(list.vertices[list.indices[f.firstIndex]].position, {440, 910});
  ExpectNear(list.vertices[list.indices[f.firstIndex + 2]].position, {460, 920});
  ExpectNear(list.vertices[list.indices[list.items[2].firstIndex + 2]].uv, {1, 1});
  ExpectNear(list.vertices[list.indices[list.items[2].firstIndex]].uv, {0.5f, 0});
  // A second collection reuses the list.
  engine::Canvas::CollectAll(list);
  // Three again, not six: collecting replaces what the list held.
  EXPECT_EQ(list.items.size(), 3u);
}

TEST_F(GraphicsTest, DrawListSkipsInactiveAndDisabledGraphicsAndScalesWithTheScreen) {
  Image* image = MakeImage();
  engine::UiDrawList list;
  image->SetEnabled(false);
  engine::Canvas::CollectAll(list);
  EXPECT_TRUE(list.items.empty());
  image->SetEnabled(true);
  // A 1440 wide screen over the 1080 wide canvas scales by 4/3, so the corner at (100, 50) lands
  // about (133.3, 66.7) pixels from the screen's centre.
  world.application().SetScreenSize(1440, 2560);
  engine::Canvas::CollectAll(list);
  ASSERT_EQ(list.items.size(), 1u);
  ExpectNear(list.vertices[list.indices[2]].position, glm::vec2(720, 1280) + glm::vec2(100, 50) * (1440.0f / 1080));
  canvasObject->SetActive(false);
  engine::Canvas::CollectAll(list);
  EXPECT_TRUE(list.items.empty());
}

TEST_F(GraphicsTest, TintMultipliesTheColour) {
  Image* image = MakeImage();
  image->SetColor({0.5f, 1, 1, 0.5f});
  // Kept apart from the colour and multiplied in per channel for drawing: red 0.5 * 0.5 = 0.25,
  // green 1 * 0.5 = 0.5. color() still returns the untinted value.
  image->SetTint({0.5f, 0.5f, 1, 1});
  EXPECT_EQ(image->drawColor(), (engine::Color{0.25f, 0.5f, 1, 0.5f}));
  image->SetAlpha(1);
  EXPECT_EQ(image->color(), (engine::Color{0.5f, 1, 1, 1}));
}

TEST_F(GraphicsTest, MasksClipTheDescendantsDrawing) {
  engine::RectTransform* viewport = Rect("viewport", canvasObject, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 10}});
  // Clips what is below the viewport but not the viewport's own image, which is why item 0 is
  // unclipped.
  Add<engine::RectMask2D>(viewport);
  Add<Image>(viewport);
  engine::RectTransform* inner = Rect("inner", viewport, {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {80, 80}});
  Add<engine::Mask>(inner)->showMaskGraphic = false;
  Add<Image>(inner);
  // Covers 90 to 100, inside both masks, yet still carries a clip: that clip is the intersection
  // of the masks and is not cut down to the leaf's rect.
  Add<Image>(Rect("leaf", inner, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}}));
  engine::UiDrawList list;
  engine::Canvas::CollectAll(list);
  ASSERT_EQ(list.items.size(), 2u);  // the hidden mask graphic is not drawn
  EXPECT_FALSE(list.items[0].clipped);
  EXPECT_TRUE(list.items[1].clipped);
  // Clipped by both: (10..110) ∩ (90..140).
  EXPECT_EQ(list.items[1].clip, engine::Rect::MinMax(90, 90, 110, 110));
}

TEST_F(GraphicsTest, ShadowsAndOutlinesAddPassesInScreenPixels) {
  engine::RectTransform* label = Rect("label", canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 60}, {0, 0}});
  auto* text = Add<engine::Text>(label);
  text->SetText("Wind:3.46");
  text->SetColor({1, 1, 1, 0.5f});
  auto* shadow = Add<engine::Shadow>(label);
  shadow->effectDistance = {2, -3};
  auto* outline = Add<engine::Outline>(label);
  outline->effectColor = {1, 0, 0, 1};
  // The outline therefore keeps its own alpha of 1, while the shadow's alpha is multiplied by the
  // text's 0.5 and comes out at 0.25.
  outline->useGraphicAlpha = false;
  world.application().SetScreenSize(2160, 3840);  // two pixels per canvas unit
  engine::UiDrawList list;
  engine::Canvas::CollectAll(list);
  ASSERT_EQ(list.items.size(), 1u);
  const engine::UiDrawItem& item = list.items[0];
  // One pass for the shadow and then four for the outline, the order in which the components were
  // added.
  ASSERT_EQ(item.effectCount, 5u);
  ExpectNear(list.effects[item.firstEffect].offset, {4, -6});
  EXPECT_FLOAT_EQ(list.effects[item.firstEffect].color.a, 0.25f);
  ExpectNear(list.effects[item.firstEffect + 1].offset, {2, -2});
  ExpectNear(list.effects[item.firstEffect + 4].offset, {-2, 2});
  EXPECT_EQ(list.effects[item.firstEffect + 1].color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(GraphicsTest, TextItemsCarryOneQuadPerRunAtThePixelSize) {
  engine::RectTransform* label = Rect("label", canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 200}, {0, 0}});
  auto* text = Add<engine::Text>(label);
  text->SetFontSize(30);
  text->SetAlignment(engine::Alignment::MiddleCenter);
  text->SetText("Lv 1 你好\n第2关");
  world.application().SetScreenSize(1440, 2560);
  engine::UiDrawList list;
  engine::Canvas::CollectAll(list);
  ASSERT_EQ(list.items.size(), 1u);
  const engine::UiDrawItem& item = list.items[0];
  const engine::TextLayout& layout = text->layout();
  ASSERT_EQ(layout.lines.size(), 2u);
  // The first line splits into runs where the Latin part meets the Chinese one, and a run becomes
  // one quad of six indices.
  ASSERT_EQ(item.textQuadCount, layout.runs.size());
  EXPECT_EQ(item.indexCount, 6 * layout.runs.size());
  const engine::UiTextQuad& first = list.textQuads[item.firstTextQuad];
  EXPECT_EQ(first.text, "Lv 1 ");
  EXPECT_EQ(first.face, 1);
  EXPECT_EQ(first.pixelSize, 40);
  EXPECT_EQ(first.font, text->font().get());
  EXPECT_EQ(list.textQuads[item.firstTextQuad + 1].text, "你好");
  // The first quad spans the line's first run from descent to ascent, centred on the screen.
  const float scale = 1440.0f / 1080;
  const engine::TextLine& line = layout.lines[0];
  const glm::vec2 bottomLeft = list.vertices[first.firstVertex].position;
  const glm::vec2 topRight = list.vertices[first.firstVertex + 2].position;
  // The label's bottom-left corner in pixels: half of 600 × 200 times 4/3 is 400 × 133.3, so about
  // (320, 1146.7). Baselines count from this corner.
  const glm::vec2 rectMin(720 - 300 * scale, 1280 - 100 * scale);
  ExpectNear(bottomLeft, rectMin + (line.baseline + glm::vec2(0, layout.metrics.descent)) * scale, 1e-2f);
  ExpectNear(topRight, rectMin + (line.baseline + glm::vec2(layout.runs[0].width, layout.metrics.ascent)) * scale, 1e-2f);
}

TEST_F(GraphicsTest, TextRelaysWhenItsRectChanges) {
  engine::RectTransform* label = Rect("label", canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 200}, {0, 0}});
  auto* text = Add<engine::Text>(label);
  text->SetFontSize(20);
  text->SetText("Choose a Gun to play the game.");
  EXPECT_EQ(text->layout().lines.size(), 1u);
  // No frame step follows: layout() and mesh() have to reflect the new width when next read.
  label->SetSizeDelta({150, 200});
  EXPECT_GT(text->layout().lines.size(), 1u);
  EXPECT_EQ(text->mesh().text.size(), text->layout().runs.size());
}

// The application's text scale multiplies every size where the text is laid out and measured,
// and a change of scale relays the text and its layout sizes at once; the authored size stays.
TEST_F(GraphicsTest, TheTextScaleEnlargesLayoutAndLayoutSizesAtOnce) {
  engine::RectTransform* label = Rect("label", canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {0, 0}});
  auto* text = Add<engine::Text>(label);
  text->SetFontSize(40);
  text->SetText("Reduced motion");
  const float width = text->preferredWidth();
  // With 10% to spare the line fits at scale 1 but not at 1.3, which forces the wrap checked
  // below.
  label->SetSizeDelta({width * 1.1f, 200});  // room for the line at its authored size only
  const float height = text->preferredHeight();
  ASSERT_EQ(text->layout().lines.size(), 1u);
  world.application().SetTextScale(1.3f);
  EXPECT_EQ(text->fontSize(), 40);
  EXPECT_EQ(text->layout().fontSize, 52);
  EXPECT_NEAR(text->preferredWidth(), width * 1.3f, width * 0.05f);
  EXPECT_GT(text->preferredHeight(), height * 1.2f) << "wrapped at the rect's width, it takes more lines";
  EXPECT_GT(text->layout().lines.size(), 1u) << "wider than its rect now, it wraps";
  // The bounds 10 and 30 become 13 and 39. The rect has room for the line at size 40, so it also
  // fits at 39 and the upper bound is the answer.
  text->SetBestFit(true, 10, 30);
  EXPECT_EQ(text->layout().fontSize, 39) << "best fit's bounds scale too";
  world.application().SetTextScale(-1.0f);
  EXPECT_FLOAT_EQ(world.application().textScale(), 1.3f) << "a scale that is no positive number is ignored";
}

}  // namespace
