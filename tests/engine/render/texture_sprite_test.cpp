// Textures from image files, render textures, and sprites cut from textures.
#include "engine/core/log.h"
#include "engine/render/decode_workers.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "test_assets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

class TextureFiles : public AssetFolder {};

TEST_F(TextureFiles, PngLoadsWithTheBottomRowFirst) {
  // 2 × 2, rows as stored in the file: top red, green; bottom blue, white half-transparent.
  const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255,  //
                                            0, 0, 255, 255, 255, 255, 255, 128};
  // The helper stores rows as given, top first, while the texture counts y from the bottom. The
  // second row of the array is therefore y = 0 in the checks below.
  WritePngPixels("Textures/Tiny.png", 2, 2, pixels);
  auto t = Resources::Load<Texture>("Textures/Tiny");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name, "Tiny");
  EXPECT_EQ(t->width(), 2);
  EXPECT_EQ(t->height(), 2);
  ASSERT_TRUE(t->hasPixels());
  EXPECT_EQ(t->GetPixel(0, 0), (Color{0, 0, 1, 1}));       // bottom-left
  EXPECT_EQ(t->GetPixel(1, 0), (Color{1, 1, 1, 128 / 255.0f}));
  EXPECT_EQ(t->GetPixel(0, 1), (Color{1, 0, 0, 1}));       // top-left
  // Reading outside the 2 by 2 picture gives the clear colour instead of failing.
  EXPECT_EQ(t->GetPixel(5, 5), Color::Clear());
  // The same object, not an equal copy.
  EXPECT_EQ(Resources::Load<Texture>("Textures/Tiny"), t);
}

// Both ways pixels decode: alone on first use, or together with others (a renderer's first
// frame) on worker threads and the calling thread.
class DeferredTextures : public AssetFolder, public ::testing::WithParamInterface<bool> {
 protected:
  // Together: the texture with two others (one of them twice) and a null.
  void DecodeIfTogether(const Texture& texture) {
    // In the "Alone" runs nothing happens here, and the caller's next access to the pixels does
    // the decoding.
    if (!GetParam()) return;
    auto red = Texture::LoadFileDeferred(root / "Textures/Red.png");
    auto blue = Texture::LoadFileDeferred(root / "Textures/Blue.png");
    ASSERT_TRUE(red && blue);
    // A list gathered from renderers can name a texture twice or hold a null, and neither may
    // upset the decoding.
    const std::vector<const Texture*> list = {red.get(), &texture, nullptr, blue.get(), red.get()};
    Texture::DecodeTogether(list);
    // All are finished as soon as DecodeTogether returns, so the caller can read pixels without
    // waiting any further.
    EXPECT_FALSE(red->pixelsPending());
    EXPECT_FALSE(blue->pixelsPending());
    EXPECT_FALSE(texture.pixelsPending());
    EXPECT_EQ(red->GetPixel(1, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(blue->GetPixel(3, 0), (Color{0, 0, 1, 1}));
    EXPECT_GE(DecodeWorkers::threadCount(), 1);
  }
  void SetUp() override {
    // The base creates the folder, so it has to run before the pictures are written.
    AssetFolder::SetUp();
    WritePng("Textures/Red.png", 4, 4, {255, 0, 0, 255});
    WritePng("Textures/Blue.png", 4, 4, {0, 0, 255, 255});
  }
};

TEST_P(DeferredTextures, AResourceKnowsItsSizeAtOnceAndDecodesOnFirstUse) {
  WritePng("Textures/Wide.png", 5, 3, {10, 20, 30, 255});
  auto t = Resources::Load<Texture>("Textures/Wide");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 5);
  EXPECT_EQ(t->height(), 3);
  // The width and height above were answered without decoding the picture.
  EXPECT_TRUE(t->pixelsPending()) << "loading alone never decodes";
  // Taken before decoding so that the comparison below covers the decode in both modes.
  const auto revision = t->revision();
  DecodeIfTogether(*t);
  // In the "Alone" runs this call is the first use and triggers the decoding. 5 by 3 pixels of 4
  // bytes are 60 bytes.
  EXPECT_EQ(t->pixels().size(), 5u * 3u * 4u);
  EXPECT_FALSE(t->pixelsPending());
  EXPECT_EQ(t->revision(), revision) << "decoding is not an edit: an upload made before stays valid";
  EXPECT_EQ(t->GetPixel(4, 2), (Color{10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1}));

  // Every reader and writer decodes first; dropping or replacing the pixels drops the file too.
  auto edited = Texture::LoadFileDeferred(root / "Textures/Wide.png");
  ASSERT_NE(edited, nullptr);
  // One pixel is written into a picture that is still undecoded. Without decoding first, its
  // neighbour would not have the file's colour in the check below.
  edited->SetPixel(0, 0, Color::Black());
  EXPECT_EQ(edited->GetPixel(0, 0), Color::Black());
  EXPECT_EQ(edited->GetPixel(1, 0), (Color{10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1}));
  auto dropped = Texture::LoadFileDeferred(root / "Textures/Wide.png");
  // The pixels are given up before they were ever decoded, so the texture stops being pending, has
  // none, and keeps its size.
  dropped->DropPixels();
  EXPECT_FALSE(dropped->pixelsPending());
  EXPECT_FALSE(dropped->hasPixels());
  EXPECT_EQ(dropped->width(), 5);
  auto replaced = Texture::LoadFileDeferred(root / "Textures/Wide.png");
  ASSERT_TRUE(replaced->SetPixels(1, 1, {1, 2, 3, 4}));
  // Four bytes for the new 1 by 1 picture. Had the file stayed pending, reading would bring back
  // its 60 bytes.
  EXPECT_EQ(replaced->pixels().size(), 4u);
}

TEST_P(DeferredTextures, AFileWhoseBodyDoesNotDecodeIsReportedWhenFirstUsedAndHasNoPixels) {
  WritePng("Textures/Whole.png", 16, 16, {200, 100, 50, 255});
  std::ifstream in(root / "Textures/Whole.png", std::ios::binary);
  // Read in binary so that no byte is changed. A PNG signature takes 8 bytes and the size chunk
  // 25, so the first 40 hold both and just 7 bytes of what follows.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The header (signature and size chunk) stays; the compressed pixels are cut short.
  Write("Textures/Cut.png", bytes.substr(0, 40));
  // Opened before the load, so the log can show that loading reports nothing and the first use
  // does.
  LogCapture log;
  auto t = Resources::Load<Texture>("Textures/Cut");
  ASSERT_NE(t, nullptr) << "the header alone is read at load";
  EXPECT_EQ(t->width(), 16);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Cut"));
  DecodeIfTogether(*t);
  // In the "Alone" runs this question itself starts the decoding, because the answer depends on
  // whether it succeeds.
  EXPECT_FALSE(t->hasPixels());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cut")) << "the failure is told when it is found";
  EXPECT_EQ(t->GetPixel(0, 0), Color::Clear());
  EXPECT_EQ(t->width(), 16) << "the size everyone has seen stays";
}

// Every test of the fixture runs twice, once for each way of decoding, and both must give the same
// results.
INSTANTIATE_TEST_SUITE_P(Decoding, DeferredTextures, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& decoding) { return decoding.param ? "Together" : "Alone"; });

TEST_F(TextureFiles, MissingOrBrokenImagesGiveNull) {
  EXPECT_EQ(Resources::Load<Texture>("Textures/None"), nullptr);
  Write("Textures/Broken.png", "not a png at all");
  LogCapture log;
  // Here even the header cannot be read, so the load itself fails, unlike a picture that is merely
  // cut short.
  EXPECT_EQ(Resources::Load<Texture>("Textures/Broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.png"));
  std::string error;
  // Decoding an empty input gives null and puts the reason into the string passed in.
  EXPECT_EQ(Texture::Decode({}, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(TexturePixels, EditsBumpTheRevisionAndBadSizesAreRefused) {
  LogCapture log;
  Texture t(3, 2, Color::White());
  EXPECT_EQ(t.pixels().size(), 24u);
  const auto r0 = t.revision();
  t.SetPixel(2, 1, Color::Black());
  EXPECT_EQ(t.GetPixel(2, 1), Color::Black());
  EXPECT_GT(t.revision(), r0);
  // A 2 by 2 picture needs 16 bytes. With 15 the call is refused and the old size of 3 by 2 stays.
  EXPECT_FALSE(t.SetPixels(2, 2, std::vector<std::uint8_t>(15)));
  EXPECT_EQ(t.width(), 3);
  t.DropPixels();
  EXPECT_FALSE(t.hasPixels());
  EXPECT_EQ(t.width(), 3) << "the size outlives the CPU copy";
  t.SetPixel(0, 0, Color::White());  // no pixels: nothing to write
  EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
}

TEST(RenderTextures, SizeDepthAndTheActiveTarget) {
  LogCapture log;
  auto rt = std::make_shared<RenderTexture>(1080, 1920, 24);
  EXPECT_EQ(rt->width(), 1080);
  EXPECT_EQ(rt->height(), 1920);
  EXPECT_EQ(rt->depthBits(), 24);
  // A render texture starts without pixels on the CPU side.
  EXPECT_FALSE(rt->hasPixels());
  EXPECT_EQ(RenderTexture(8, 8, 0).depthBits(), 0);
  EXPECT_EQ(RenderTexture(8, 8, 16).depthBits(), 16);
  // Depths of 0, 16 and 24 are kept as asked; 13 is replaced by 24 with a warning that names it.
  EXPECT_EQ(RenderTexture(8, 8, 13).depthBits(), 24);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "13"));
  RenderTexture::SetActive(rt);
  EXPECT_EQ(RenderTexture::active(), rt);
  // The active target is shared by the whole program, so it is reset here and not left set for
  // later tests.
  RenderTexture::SetActive(nullptr);
  EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST(Sprites, NativeSizeUvAndBorder) {
  auto texture = std::make_shared<Texture>(256, 128);
  // The rect is x, y, width, height in pixels, and the border is left, bottom, right, top.
  auto s = Sprite::Create(texture, {64, 32, 128, 64}, {0.5f, 0}, 64, {10, 8, 12, 6});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->nativeSize(), glm::vec2(128, 64));
  EXPECT_EQ(s->worldSize(), glm::vec2(2, 1));
  // Left, bottom, right, top as fractions of the texture: 64 / 256, 32 / 128, 192 / 256 and 96 /
  // 128.
  EXPECT_EQ(s->uv(), glm::vec4(0.25f, 0.25f, 0.75f, 0.75f));
  EXPECT_TRUE(s->hasBorder());
  // The border moves each edge inwards before dividing: 64 + 10 = 74, 32 + 8 = 40, 192 - 12 = 180
  // and 96 - 6 = 90.
  EXPECT_EQ(s->innerUv(), glm::vec4(74 / 256.0f, 40 / 128.0f, 180 / 256.0f, 90 / 128.0f));
  auto whole = Sprite::Create(texture);
  EXPECT_EQ(whole->nativeSize(), glm::vec2(256, 128));
  EXPECT_FALSE(whole->hasBorder());
  EXPECT_EQ(Sprite::Create(nullptr), nullptr);
}

TEST(Sprites, RectIsClippedToTheTextureAndBordersToTheRect) {
  auto texture = std::make_shared<Texture>(100, 100);
  // In x the rect runs from 80 to 130 and is cut at 100, leaving a width of 20. In y it runs from
  // -10 to 30 and is cut at 0, leaving a height of 30. The negative top border becomes 0.
  auto s = Sprite::Create(texture, {80, -10, 50, 40}, {0.5f, 0.5f}, 100, {20, 50, 30, -4});
  EXPECT_EQ(s->rect, (Rect{80, 0, 20, 30}));
  // Left 20 takes the whole width, so nothing is left for the right; bottom 50 is cut to 30.
  EXPECT_EQ(s->border, glm::vec4(20, 30, 0, 0));
}

class SpriteFiles : public AssetFolder {};

TEST_F(SpriteFiles, APlainPictureIsASpriteOfTheWholeTexture) {
  WritePng("UI/Icon.png", 40, 20, {0, 0, 0, 255});
  auto s = Resources::Load<Sprite>("UI/Icon");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name, "Icon");
  EXPECT_EQ(s->nativeSize(), glm::vec2(40, 20));
  // The sprite shares the texture that a direct load gives, so the picture is not held twice.
  EXPECT_EQ(s->texture, Resources::Load<Texture>("UI/Icon"));
}

TEST_F(SpriteFiles, ADescriptionCutsARegionWithABorder) {
  WritePng("UI/Atlas.png", 64, 64, {255, 255, 255, 255});
  Write("UI/Button.sprite.json",
        R"({"texture": "UI/Atlas", "rect": [0, 32, 32, 32], "border": [8, 8, 8, 8], "pixelsPerUnit": 32})");
  auto s = Resources::Load<Sprite>("UI/Button");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->rect, (Rect{0, 32, 32, 32}));
  EXPECT_EQ(s->border, glm::vec4(8));
  // 32 pixels at 32 pixels per unit make one unit each way.
  EXPECT_EQ(s->worldSize(), glm::vec2(1, 1));
  EXPECT_EQ(s->texture, Resources::Load<Texture>("UI/Atlas"));

  // A description beside its own picture needs no "texture".
  WritePng("UI/Panel.png", 30, 30, {1, 2, 3, 255});
  Write("UI/Panel.sprite.json", R"({"border": [10, 10, 10, 10]})");
  auto panel = Resources::Load<Sprite>("UI/Panel");
  ASSERT_NE(panel, nullptr);
  // Without a "rect" the sprite covers the whole picture.
  EXPECT_EQ(panel->nativeSize(), glm::vec2(30, 30));
  EXPECT_TRUE(panel->hasBorder());
}

TEST_F(SpriteFiles, BadDescriptionsAreRefused) {
  WritePng("UI/Atlas.png", 8, 8, {0, 0, 0, 255});
  // A misspelt key is refused instead of ignored, otherwise the sprite would silently lose its
  // border.
  Write("UI/Typo.sprite.json", R"({"texture": "UI/Atlas", "boder": [1, 1, 1, 1]})");
  Write("UI/NoPicture.sprite.json", R"({"texture": "UI/Nothing"})");
  // This one names no texture and has no picture of its own name beside it.
  Write("UI/Alone.sprite.json", R"({})");
  for (const char* path : {"UI/Typo", "UI/NoPicture", "UI/Alone"}) {
    // A new capture for each path, so the count starts from zero. Each bad description logs
    // exactly one error, even when the cause is a texture that could not be found.
    LogCapture log;
    EXPECT_EQ(Resources::Load<Sprite>(path), nullptr) << path;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
  }
}

}  // namespace
}  // namespace engine
