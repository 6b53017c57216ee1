#include "text_fixture.h"

#include "engine/core/log.h"
#include "engine/text/utf8.h"

#include <SDL_ttf.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

using text_test::FontTest;

std::string Describe(const std::u32string& missing) {
  std::string out;
  for (char32_t c : missing) {
    out += engine::utf8::Encode(std::u32string(1, c));
    out += " (U+" + std::to_string(static_cast<unsigned>(c)) + ") ";
  }
  return out;
}

// Literal texts the screens show; the translation table's texts are checked against the same
// font by the game's language table test (tests/game/foundation).
const std::vector<std::string> kShippedTexts = {
    "Wind:3.46", "LEVEL THE SCORE", "YOU WIN!", "YOU LOSE!", "Lack of Coins!", "Purchase success!",
    "Eauipped", "Choose a Gun to play the game.", "+12.5%", "X300", "01:02:05", "¥6", "你好，世界",
    "购买成功！", "风力：3.46", "第1关", "金币不足",
};

TEST_F(FontTest, ShippedTextsHaveEveryGlyph) {
  for (const std::string& text : kShippedTexts)
    EXPECT_EQ(font->MissingGlyphs(text), U"") << "'" << text << "' lacks " << Describe(font->MissingGlyphs(text));
}

TEST_F(FontTest, DefaultFontIsTheCjkFaceFollowedByTheLatinFallback) {
  ASSERT_EQ(font->faces().size(), 2u);
  EXPECT_EQ(font->faces()[0].filename(), "DroidSansFallbackFull.ttf");
  EXPECT_EQ(font->faces()[1].filename(), "DejaVuSans.ttf");
}

TEST_F(FontTest, CjkFaceAloneLacksLatinWhichIsWhyTheFallbackExists) {
  auto alone = engine::Font::FromFiles({font->faces()[0]});
  EXPECT_EQ(alone->MissingGlyphs("A1¥你好"), U"A1¥");
  EXPECT_EQ(font->FaceFor(U'你'), 0);
  EXPECT_EQ(font->FaceFor(U'A'), 1);
}

TEST_F(FontTest, MissingGlyphsListsEachAbsentCharacterOnceAndSkipsControls) {
  EXPECT_EQ(font->MissingGlyphs("a\uF8FFb\uF8FF\n\t\r"), U"\uF8FF");
  EXPECT_FALSE(font->HasGlyph(0xF8FF));
  EXPECT_TRUE(font->HasGlyph(U'世'));
}

TEST_F(FontTest, LineWidthIsTheSumOfAdvances) {
  const int size = 20;
  EXPECT_FLOAT_EQ(font->LineWidth("AV", size), font->Advance(U'A', size) + font->Advance(U'V', size));
  EXPECT_FLOAT_EQ(font->LineWidth("", size), 0.0f);
  EXPECT_GT(font->LineWidth("你好", size), 0.0f);
  // A larger size measures wider, about in proportion.
  const float small = font->LineWidth("Hello, world", 20);
  const float large = font->LineWidth("Hello, world", 40);
  EXPECT_NEAR(large / small, 2.0f, 0.15f);
}

TEST_F(FontTest, SharedCharactersStayInTheFaceOfTheRunTheyArePartOf) {
  const int cjk = font->FaceFor(U'你'), latin = font->FaceFor(U'A');
  ASSERT_TRUE(font->FaceHasGlyph(cjk, U' ') && font->FaceHasGlyph(latin, U' '));
  EXPECT_EQ(font->FaceFor(U' ', latin), latin);
  EXPECT_EQ(font->FaceFor(U' ', cjk), cjk);
  EXPECT_EQ(font->FaceFor(U'A', cjk), latin);  // a face that lacks it is never kept
  EXPECT_FLOAT_EQ(font->LineWidth("A A", 20),
                  font->LineWidth("A", 20) * 2 + font->Advance(U' ', 20, latin));
}

TEST_F(FontTest, MeasureCountsLinesAndTheWidestOne) {
  const int size = 24;
  const engine::FontMetrics m = font->Metrics(size);
  EXPECT_GT(m.ascent, 0.0f);
  EXPECT_LT(m.descent, 0.0f);
  EXPECT_FLOAT_EQ(m.height, m.ascent - m.descent);
  const glm::vec2 block = font->Measure("ab\nabcd\n", size, 1.5f);
  EXPECT_FLOAT_EQ(block.x, font->LineWidth("abcd", size));
  EXPECT_FLOAT_EQ(block.y, m.height + 2 * m.lineSkip * 1.5f);
}

TEST_F(FontTest, SizesAreClamped) {
  EXPECT_FLOAT_EQ(font->LineWidth("a", 0), font->LineWidth("a", 1));
  EXPECT_FLOAT_EQ(font->LineWidth("a", 5000), font->LineWidth("a", 1000));
}

TEST_F(FontTest, AFontWhoseFileIsMissingMeasuresNothingAndLogsOnce) {
  // A missing file is reported once per process: a file name of this run's own keeps the test
  // true when it runs again in the same process (--gtest_repeat).
  static int run = 0;
  const std::string file = fmt::format("/nonexistent/face-{0}.ttf", ++run);
  engine::LogCapture log;
  auto broken = engine::Font::FromFiles({file});
  EXPECT_FLOAT_EQ(broken->LineWidth("abc", 20), 0.0f);
  EXPECT_FALSE(broken->HasGlyph(U'a'));
  auto again = engine::Font::FromFiles({file});
  EXPECT_FLOAT_EQ(again->LineWidth("abc", 30), 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(FontTest, UnknownResourcePathGivesNull) {
  engine::LogCapture log;
  EXPECT_EQ(engine::Font::Load("Fonts/NoSuchFont"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Fonts/NoSuchFont"));
}

}  // namespace

namespace {

// Layouts are only right if they measure a run as wide as the renderer draws it: SDL2_ttf's own
// size of the run's text is what the text atlas renders.
TEST_F(FontTest, LineWidthMatchesTheWidthTheRunIsDrawnWith) {
  const int latin = font->FaceFor(U'A');
  for (const char* text : {"Your Round", "AVATAR Wave", "Owned: 38", "LEVEL THE SCORE", "Try Again"}) {
    for (const int size : {12, 24, 40, 64, 92}) {
      _TTF_Font* native = font->NativeFace(latin, size);
      ASSERT_NE(native, nullptr);
      int drawnWidth = 0, drawnHeight = 0;
      ASSERT_EQ(TTF_SizeUTF8(native, text, &drawnWidth, &drawnHeight), 0);
      EXPECT_NEAR(font->LineWidth(text, size), static_cast<float>(drawnWidth), 1.0f) << text << " at " << size;
    }
  }
}

}  // namespace
