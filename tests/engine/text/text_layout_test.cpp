/*
 * Checks how text is cut into lines and then placed in a box, measured with a real font instead of
 * a stub. Expected widths and positions come from the same font's LineWidth and Metrics, so few
 * pixel numbers are fixed here. The first tests run BreakLines and compare the resulting strings.
 * The later ones fill a TextSettings, call LayoutText and read lines, runs and the chosen size
 * from a TextLayout, which some of them pass in again to see that old results are replaced.
 */
#include "text_fixture.h"

#include "engine/text/text_layout.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Alignment;
using text_test::FontTest;

class TextLayoutTest : public FontTest {
 protected:
  // Spans hold byte offsets into the text with the end exclusive, so substr gives whole UTF-8
  // characters back. Spaces dropped at a break lie in no span and are therefore missing from the
  // strings.
  std::vector<std::string> Lines(std::string_view text, float width, int size = 20) {
    std::vector<engine::LineSpan> spans;
    engine::BreakLines(*font, text, size, width, spans);
    std::vector<std::string> out;
    for (const auto& s : spans) out.emplace_back(text.substr(s.begin, s.end - s.begin));
    return out;
  }
  // The default size has to equal the one in Lines, or the box widths built from W would not match
  // the text being wrapped.
  float W(std::string_view text, int size = 20) { return font->LineWidth(text, size); }
};

using Strings = std::vector<std::string>;

TEST_F(TextLayoutTest, LatinWrapsAtSpacesAndDropsTheSpaces) {
  // The extra 1 here and below is slack, so that rounding cannot push out a line meant to fit
  // exactly.
  EXPECT_EQ(Lines("hello big world", W("hello big") + 1), (Strings{"hello big", "world"}));
  const float word = std::max(W("hello"), W("world")) + 1;  // narrower than "big world"
  EXPECT_EQ(Lines("hello big world", word), (Strings{"hello", "big", "world"}));
  // All three spaces vanish at the break; none is carried over to start the second line.
  EXPECT_EQ(Lines("hello   world", word), (Strings{"hello", "world"}));
  EXPECT_EQ(Lines("hello world", engine::kNoWrap), (Strings{"hello world"}));
}

TEST_F(TextLayoutTest, TrailingSpacesNeverForceABreakOrCountInTheWidth) {
  std::vector<engine::LineSpan> spans;
  // The box has 1 unit to spare after "ab", too little for three spaces, so counting them would
  // force a second line.
  engine::BreakLines(*font, "ab   ", 20, W("ab") + 1, spans);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].end, 2u);
  EXPECT_FLOAT_EQ(spans[0].width, W("ab"));
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxBreaksBetweenCharacters) {
  // The box takes three letters but not a fourth, so eight letters split 3 + 3 + 2.
  const Strings lines = Lines("abcdefgh", W("abc") + 1);
  EXPECT_EQ(lines, (Strings{"abc", "def", "gh"}));
  // Even a box narrower than one character makes progress, one character per line.
  EXPECT_EQ(Lines("abc", 1), (Strings{"a", "b", "c"}));
}

TEST_F(TextLayoutTest, CjkWrapsAtAnyCharacterButKeepsClosingPunctuationOnTheLine) {
  const float twoChars = W("你好") + 1;
  EXPECT_EQ(Lines("你好世界再见", twoChars), (Strings{"你好", "世界", "再见"}));
  // "，" may not begin a line, so "好" moves down with it.
  EXPECT_EQ(Lines("你好，世界", twoChars), (Strings{"你", "好，", "世界"}));
  // Latin next to CJK breaks at the script change.
  EXPECT_EQ(Lines("OK你好", std::max(W("OK"), W("你好")) + 1), (Strings{"OK", "你好"}));
}

TEST_F(TextLayoutTest, LineBreaksAlwaysBreakAndKeepEmptyLines) {
  EXPECT_EQ(Lines("a\nb", engine::kNoWrap), (Strings{"a", "b"}));
  // "\r\n" is one break, not two: counting both characters would put an empty line between "a" and
  // "b".
  EXPECT_EQ(Lines("a\r\nb\rc", engine::kNoWrap), (Strings{"a", "b", "c"}));
  // A final line break opens one more, empty line, and empty text still counts as one line.
  EXPECT_EQ(Lines("a\n\nb\n", engine::kNoWrap), (Strings{"a", "", "b", ""}));
  EXPECT_EQ(Lines("", engine::kNoWrap), (Strings{""}));
}

TEST_F(TextLayoutTest, MeasureBlockUsesTheWrappedLines) {
  const engine::FontMetrics m = font->Metrics(20);
  const glm::vec2 block = engine::MeasureBlock(*font, "hello big world", 20, 1.0f, W("hello big") + 1);
  // The block is as wide as its widest wrapped line, not as wide as the limit passed in.
  EXPECT_FLOAT_EQ(block.x, W("hello big"));
  EXPECT_FLOAT_EQ(block.y, m.height + m.lineSkip);
}

struct AlignCase {
  Alignment alignment;
  float x;       // share of the free width left of the line
  float fromTop; // share of the free height above the block
};

// WithParamInterface adds only GetParam. TestWithParam would bring in a second testing::Test base
// beside the one FontTest already has.
class TextAlignment : public TextLayoutTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheBlockInTheBox) {
  engine::TextSettings s;
  s.fontSize = 20;
  s.alignment = GetParam().alignment;
  s.box = {300, 200};
  engine::TextLayout layout;
  engine::LayoutText(*font, "ab\nabcd", s, layout);
  ASSERT_EQ(layout.lines.size(), 2u);
  const engine::FontMetrics& m = layout.metrics;
  // Two lines take one full line height plus one step between baselines.
  const float block = m.height + m.lineSkip;
  // y grows upward from the bottom of the box: fromTop 0 gives a top edge of 200, and fromTop 1
  // gives one equal to the block height, so the block rests on the bottom.
  const float top = 200 - (200 - block) * GetParam().fromTop;
  // Each line is aligned by its own width, so the shorter "ab" starts further right than "abcd"
  // unless x is 0.
  EXPECT_FLOAT_EQ(layout.lines[0].baseline.x, (300 - W("ab")) * GetParam().x);
  EXPECT_FLOAT_EQ(layout.lines[1].baseline.x, (300 - W("abcd")) * GetParam().x);
  EXPECT_FLOAT_EQ(layout.lines[0].baseline.y, top - m.ascent);
  EXPECT_FLOAT_EQ(layout.lines[1].baseline.y, top - m.ascent - m.lineSkip);
  EXPECT_EQ(layout.extent, glm::vec2(W("abcd"), block));
}

INSTANTIATE_TEST_SUITE_P(
    NinePositions, TextAlignment,
    testing::Values(AlignCase{Alignment::UpperLeft, 0, 0}, AlignCase{Alignment::UpperCenter, 0.5f, 0},
                    AlignCase{Alignment::UpperRight, 1, 0}, AlignCase{Alignment::MiddleLeft, 0, 0.5f},
                    AlignCase{Alignment::MiddleCenter, 0.5f, 0.5f}, AlignCase{Alignment::MiddleRight, 1, 0.5f},
                    AlignCase{Alignment::LowerLeft, 0, 1}, AlignCase{Alignment::LowerCenter, 0.5f, 1},
                    AlignCase{Alignment::LowerRight, 1, 1}),
    [](const testing::TestParamInfo<AlignCase>& p) { return std::string(engine::EnumToName(p.param.alignment)); });

TEST_F(TextLayoutTest, LineSpacingScalesTheStepBetweenBaselines) {
  engine::TextSettings s;
  s.fontSize = 20;
  s.lineSpacing = 2;
  // The box is tall because lines that do not fit are dropped by default, which would lose the
  // second baseline.
  s.box = {300, 500};
  engine::TextLayout layout;
  engine::LayoutText(*font, "a\nb", s, layout);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_FLOAT_EQ(layout.lines[0].baseline.y - layout.lines[1].baseline.y, 2 * layout.metrics.lineSkip);
}

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFitWhileOverflowKeepsThem) {
  engine::TextSettings s;
  s.fontSize = 20;
  const engine::FontMetrics m = font->Metrics(20);
  // A third line would need another whole lineSkip, and only 1 unit is left.
  s.box = {300, m.height + m.lineSkip + 1};  // room for two lines
  engine::TextLayout layout;
  engine::LayoutText(*font, "a\nb\nc", s, layout);
  EXPECT_EQ(layout.lines.size(), 2u);
  EXPECT_TRUE(layout.truncated);
  s.vertical = engine::VerticalWrap::Overflow;
  // The same layout object is filled again, so the earlier lines and the truncated flag must be
  // reset by the call.
  engine::LayoutText(*font, "a\nb\nc", s, layout);
  EXPECT_EQ(layout.lines.size(), 3u);
  EXPECT_FALSE(layout.truncated);
}

TEST_F(TextLayoutTest, HorizontalOverflowKeepsOneLongLine) {
  engine::TextSettings s;
  s.fontSize = 20;
  s.horizontal = engine::HorizontalWrap::Overflow;
  s.box = {10, 100};
  engine::TextLayout layout;
  engine::LayoutText(*font, "hello world", s, layout);
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_GT(layout.lines[0].width, 10.0f);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  engine::TextSettings s;
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 60;
  s.horizontal = engine::HorizontalWrap::Overflow;
  // Width decides the size here, even with horizontal overflow on. Half a unit of slack admits
  // size 30, while 31 would be wider than that.
  s.box = {W("Score", 30) + 0.5f, 200};
  engine::TextLayout layout;
  engine::LayoutText(*font, "Score", s, layout);
  EXPECT_EQ(layout.fontSize, 30);
  // Nothing fits: the minimum size is used.
  s.box = {1, 1};
  engine::LayoutText(*font, "Score", s, layout);
  EXPECT_EQ(layout.fontSize, 10);
}

TEST_F(TextLayoutTest, RunsSplitWhereTheFaceChangesAndCoverTheLine) {
  engine::TextSettings s;
  s.fontSize = 20;
  s.box = {500, 100};
  engine::TextLayout layout;
  engine::LayoutText(*font, "Hi你好!", s, layout);
  ASSERT_EQ(layout.lines.size(), 1u);
  // The font changes face twice, from Latin to CJK and back, which gives three runs on a single
  // line.
  ASSERT_EQ(layout.runs.size(), 3u);
  EXPECT_EQ(layout.RunText(layout.runs[0]), "Hi");
  EXPECT_EQ(layout.RunText(layout.runs[1]), "你好");
  EXPECT_EQ(layout.RunText(layout.runs[2]), "!");
  // Face numbers index the font's list of faces: 0 is the CJK face, 1 the Latin fallback.
  EXPECT_EQ(layout.runs[0].face, 1);
  EXPECT_EQ(layout.runs[1].face, 0);
  EXPECT_FLOAT_EQ(layout.runs[0].x, 0.0f);
  // Runs touch without gaps: each starts where the previous one ends, and the last must end at the
  // line's width.
  EXPECT_FLOAT_EQ(layout.runs[1].x, layout.runs[0].width);
  const auto& last = layout.runs.back();
  EXPECT_FLOAT_EQ(last.x + last.width, layout.lines[0].width);
  // Spaces join the run around them instead of splitting it.
  engine::LayoutText(*font, "a b你 好", s, layout);
  ASSERT_EQ(layout.runs.size(), 2u);
  EXPECT_EQ(layout.RunText(layout.runs[0]), "a b");
  EXPECT_EQ(layout.RunText(layout.runs[1]), "你 好");
  EXPECT_FLOAT_EQ(layout.lines[0].width, font->LineWidth("a b你 好", 20));
}

}  // namespace
