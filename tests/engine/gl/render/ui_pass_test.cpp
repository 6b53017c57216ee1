#include <gtest/gtest.h>

#include <cmath>

#include <stb_image.h>

#include "engine/gl/screenshot.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "render_fixture.h"

namespace engine::testing_support {
namespace {

class UiPass : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    white = Sprite::Create(std::make_shared<Texture>(4, 4, Color::White()));
  }
  std::shared_ptr<Sprite> white;
};

bool Bright(const Rgba& p) { return p.r > 180 && p.g > 180 && p.b > 180; }
bool Reddish(const Rgba& p) { return p.r > 120 && p.g < 90 && p.b < 90; }

TEST_F(UiPass, DrawsImagesFillsAndTextOverTheScene) {
  auto* image = AddUi<Image>("Image", {20, 20}, {100, 50});
  image->SetColor({0, 1, 0, 1});

  auto* filled = AddUi<Image>("Filled", {200, 20}, {100, 50});
  filled->SetSprite(white);
  filled->SetType(Image::Type::Filled);
  filled->SetFillMethod(Image::FillMethod::Horizontal);
  filled->SetFillOrigin(0);
  filled->SetFillAmount(0.5f);
  filled->SetColor({1, 0, 0, 1});

  auto* backing = AddUi<Image>("Backing", {20, 100}, {320, 60});
  backing->SetColor(Color::Black());
  auto* label = AddUi<Text>("Label", {20, 100}, {320, 60}, backing);
  const std::string latin = "Score", words = "Score 你好";
  label->SetText(words);
  label->SetFontSize(90);   // 30 pixels
  label->SetAlignment(Alignment::MiddleLeft);
  label->SetHorizontalOverflow(HorizontalWrap::Overflow);
  label->SetColor(Color::White());

  Render();
  SaveArtifact("ui");

  const Rgba green = Pixel(70, 45);
  EXPECT_EQ(green.g, 255);
  EXPECT_EQ(green.r, 0);

  EXPECT_EQ(Pixel(225, 45).r, 255);                // the filled half
  EXPECT_LT(Pixel(275, 45).r, 60);                 // the empty half shows the clear colour
  EXPECT_EQ(Pixel(275, 45).b, Pixel(330, 45).b);

  // The label: Latin glyphs (from the Latin fallback face) and Chinese ones, where the font
  // measures them, nothing after them.
  auto font = Font::Default();
  ASSERT_NE(font, nullptr);
  auto pixelsOf = [&](const std::string& text) { return 20 + static_cast<int>(font->LineWidth(text, 90) / 3.0f); };
  const int latinEnd = pixelsOf(latin), cjkStart = pixelsOf("Score "), cjkEnd = pixelsOf(words);
  EXPECT_GT(CountWhere(20, 100, latinEnd, 160, Bright), 40);
  EXPECT_GT(CountWhere(cjkStart, 100, cjkEnd, 160, Bright), 40);
  EXPECT_EQ(CountWhere(cjkEnd + 3, 100, 340, 160, Bright), 0);
}

// A size between two pixel sizes is rasterised at the nearer one, so a run's image can be wider
// than the layout measured the run (8.67 pixels drawn at 9: about 4% wider). The run is drawn
// whole, to its last glyph's last column, never cut off at the measured width.
TEST_F(UiPass, TextRasterisedLargerThanMeasuredKeepsItsLastGlyph) {
  auto font = Font::Default();
  ASSERT_NE(font, nullptr);
  auto* backing = AddUi<Image>("Backing", {20, 100}, {320, 60});
  backing->SetColor(Color::Black());
  auto* label = AddUi<Text>("Label", {20, 100}, {320, 60}, backing);
  const std::string text = "WWWWWWWWWWWW";
  label->SetText(text);
  label->SetFontSize(26);  // 8.67 pixels, drawn with the 9-pixel face
  label->SetAlignment(Alignment::MiddleLeft);
  label->SetHorizontalOverflow(HorizontalWrap::Overflow);
  label->SetColor(Color::White());
  Render();
  auto lit = [](const Rgba& p) { return p.r > 90 && p.g > 90 && p.b > 90; };
  int rightmost = 0;
  for (int x = 20; x < 340; ++x)
    if (CountWhere(x, 100, x + 1, 160, lit) > 0) rightmost = x;
  const float measured = font->LineWidth(text, 26) / 3.0f, drawn = font->LineWidth(text, 27) / 3.0f;
  ASSERT_GT(drawn - measured, 3.0f) << "the case needs a visible difference";
  EXPECT_GE(rightmost, 20 + static_cast<int>(drawn) - 2) << "measured " << measured << " px, drawn " << drawn;
}

TEST_F(UiPass, ShadowsAreDrawnUnderTheirGraphicInTheEffectColour) {
  auto* backing = AddUi<Image>("Backing", {20, 100}, {320, 60});
  backing->SetColor(Color::Black());
  auto* label = AddUi<Text>("Label", {20, 100}, {320, 60}, backing);
  label->SetText("Hi");
  label->SetFontSize(120);
  label->SetAlignment(Alignment::MiddleCenter);
  auto* shadow = label->object().AddComponent<Shadow>();
  shadow->effectColor = {1, 0, 0, 1};
  shadow->effectDistance = {12, -12};   // 4 pixels down and right
  Render();
  SaveArtifact("ui_shadow");
  EXPECT_GT(CountWhere(20, 100, 340, 160, Reddish), 30);
  EXPECT_GT(CountWhere(20, 100, 340, 160, Bright), 30);
}

TEST_F(UiPass, TheGreyMaterialDrawsLuminance) {
  auto* image = AddUi<Image>("Grey", {20, 20}, {100, 50});
  image->SetColor({1, 0, 0, 1});
  auto grey = MakeMaterial("UI/Grey", Color::White());
  image->SetMaterial(grey);
  Render();
  const Rgba p = Pixel(70, 45);
  EXPECT_NEAR(p.r, 0.299 * 255, 3);
  EXPECT_EQ(p.r, p.g);
  EXPECT_EQ(p.g, p.b);
}

TEST_F(UiPass, RawImagesShowTheirTextureTheRightWayUp) {
  // Rows are stored bottom first: (0, 0) is the bottom-left texel.
  auto texture = std::make_shared<Texture>(2, 2, Color::White());
  texture->SetPixel(0, 0, {1, 0, 0, 1});
  texture->SetPixel(1, 0, {0, 1, 0, 1});
  texture->SetPixel(0, 1, {0, 0, 1, 1});
  texture->filter = TextureFilter::Point;
  auto* raw = AddUi<RawImage>("Raw", {100, 200}, {200, 200});
  raw->SetTexture(texture);
  Render();
  EXPECT_EQ(Pixel(150, 250).r, 255);   // bottom-left red
  EXPECT_EQ(Pixel(250, 250).g, 255);   // bottom-right green
  EXPECT_EQ(Pixel(150, 350).b, 255);   // top-left blue
  EXPECT_EQ(Pixel(250, 350).r, 255);   // top-right white
  EXPECT_EQ(Pixel(250, 350).g, 255);
}

TEST_F(UiPass, LaterSiblingsDrawOnTopAndMasksClipTheirChildren) {
  auto* under = AddUi<Image>("Under", {50, 300}, {100, 100});
  under->SetColor({1, 0, 0, 1});
  auto* over = AddUi<Image>("Over", {100, 350}, {100, 100});
  over->SetColor({0, 0, 1, 1});

  auto* viewport = AddUi<Image>("Viewport", {200, 100}, {100, 100});
  viewport->SetColor({0, 0, 0, 1});
  viewport->object().AddComponent<RectMask2D>();
  auto* content = AddUi<Image>("Content", {150, 50}, {200, 200}, viewport);
  content->SetColor({0, 1, 0, 1});

  Render();
  EXPECT_EQ(Pixel(125, 375).b, 255);   // the overlap shows the later sibling
  EXPECT_EQ(Pixel(75, 325).r, 255);
  EXPECT_EQ(Pixel(250, 150).g, 255);   // the content inside the viewport
  const Rgba outside = Pixel(180, 80);  // the content's own rect, outside the viewport
  EXPECT_LT(outside.g, 100);
}

TEST_F(UiPass, ScreenshotsAreSavedAtTheirSuperSize) {
  auto* image = AddUi<Image>("Image", {20, 20}, {100, 50});
  image->SetColor({0, 1, 0, 1});
  auto* label = AddUi<Text>("Label", {20, 100}, {320, 60});
  label->SetText("Longshot 射击");
  label->SetFontSize(90);
  const std::string file = ArtifactPath("screenshot_x2");
  world->application().RequestScreenshot(file, 2);
  Render();
  EXPECT_EQ(gl::SaveRequestedScreenshots(*renderer, *world), 1);

  int width = 0, height = 0, channels = 0;
  unsigned char* png = stbi_load(file.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(width, kWidth * 2);
  EXPECT_EQ(height, kHeight * 2);
  // The green image's centre, (70, 45) from the bottom-left at 1×; PNG rows run top down.
  const int x = 140, y = height - 1 - 90;
  const unsigned char* p = png + (static_cast<std::size_t>(y) * width + x) * 4;
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 255);
  EXPECT_EQ(p[3], 255);
  stbi_image_free(png);
}

}  // namespace
}  // namespace engine::testing_support

namespace engine::testing_support {
namespace {

// Text runs of 100 pixels: a dozen long labels fill most of the 2048² text atlas, so the second
// dozen makes it overflow in the middle of a frame.
TEST_F(UiPass, AFullTextAtlasIsRefilledWithinTheFrame) {
  std::vector<Text*> labels;
  for (int i = 0; i < 12; ++i) {
    auto* label = AddUi<Text>("Label", {0, static_cast<float>(i) * 50}, {360, 50});
    label->SetFontSize(300);
    label->SetHorizontalOverflow(HorizontalWrap::Overflow);
    label->SetVerticalOverflow(VerticalWrap::Overflow);
    label->SetText("First " + std::to_string(i) + " abcdefghijkl");
    labels.push_back(label);
  }
  Render();
  for (int i = 0; i < 12; ++i) labels[static_cast<std::size_t>(i)]->SetText("Second " + std::to_string(i) + " mnopqrstuv");
  Render();
  const std::vector<std::uint8_t> refilled = pixels;

  // A renderer that never saw the first labels draws the same picture.
  renderer = std::make_unique<gl::FrameRenderer>();
  frame = std::make_unique<gl::Offscreen>(renderer->device(), kWidth, kHeight);
  Render();
  EXPECT_TRUE(refilled == pixels);
  EXPECT_GT(CountWhere(0, 0, kWidth, kHeight, [](const Rgba& p) { return p.r > 200 && p.g > 200; }), 2000);
}

}  // namespace
}  // namespace engine::testing_support
