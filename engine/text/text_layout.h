// Text layout: line breaking and placement of a text in a box, for labels and their layout sizes.
//
// Breaking: "\n" (also "\r\n" and a lone "\r") always breaks. When wrapping, a line breaks after
// spaces, and before or after any CJK character (so Chinese and Japanese wrap at any character),
// except before closing punctuation such as "，" or "。" and after opening brackets. A word
// wider than the box breaks between characters. Spaces at a wrapped line's end or start vanish.
//
// Placement: box coordinates have their origin at the box's bottom-left, y up, in the font's
// pixel units. Lines are lineSkip × lineSpacing apart; the block is ascent - descent tall for
// one line plus that step per further line, and is aligned in the box by `alignment`. With
// truncation, lines that do not fit the box's height entirely are dropped. Best fit picks the
// largest size in [minSize, maxSize] whose text fits the box (minSize if none does).
//
// TextLayout keeps its own copy of the text; lines and runs index its bytes. Laying out into an
// existing TextLayout reuses its storage. Main thread only (fonts cache measurements).
#pragma once

#include "engine/core/enum_names.h"
#include "engine/text/font.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Nine positions in a box; also the child alignment of UI layout groups.
enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0 left, 0.5 centre, 1 right.
float AlignmentX(Alignment alignment);
// 0 upper, 0.5 middle, 1 lower (distance from the top, as a share of the free space).
float AlignmentFromTop(Alignment alignment);

enum class HorizontalWrap { Wrap, Overflow };
enum class VerticalWrap { Truncate, Overflow };

struct TextSettings {
  int fontSize = 14;
  float lineSpacing = 1.0f;
  Alignment alignment = Alignment::UpperLeft;
  HorizontalWrap horizontal = HorizontalWrap::Wrap;
  VerticalWrap vertical = VerticalWrap::Truncate;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  glm::vec2 box{0.0f};  // width, height

  bool operator==(const TextSettings&) const = default;
};

// A stretch of one line drawn with one face.
struct TextRun {
  std::uint32_t begin = 0, end = 0;  // bytes of TextLayout::text
  int face = 0;                      // Font::faces() index
  float x = 0;                       // from the line's left end
  float width = 0;
};

struct TextLine {
  std::uint32_t begin = 0, end = 0;  // bytes of TextLayout::text, trailing spaces excluded
  float width = 0;
  glm::vec2 baseline{0.0f};          // left end of the baseline in box coordinates
  std::uint32_t firstRun = 0, runCount = 0;
};

struct TextLayout {
  std::string text;
  int fontSize = 0;  // the size used (best fit may shrink it)
  FontMetrics metrics;
  float lineAdvance = 0;
  std::vector<TextLine> lines;
  std::vector<TextRun> runs;
  glm::vec2 extent{0.0f};  // widest line, block height (of the lines kept)
  bool truncated = false;

  std::string_view LineText(const TextLine& line) const { return std::string_view(text).substr(line.begin, line.end - line.begin); }
  std::string_view RunText(const TextRun& run) const { return std::string_view(text).substr(run.begin, run.end - run.begin); }
};

struct LineSpan {
  std::uint32_t begin = 0, end = 0;  // bytes, trailing spaces excluded
  float width = 0;
};

inline constexpr float kNoWrap = std::numeric_limits<float>::infinity();

// Breaks text into lines no wider than maxWidth (kNoWrap: only at line breaks). Appends to out.
void BreakLines(const Font& font, std::string_view text, int size, float maxWidth, std::vector<LineSpan>& out);

// Size of the block when broken at maxWidth: widest line, height of all lines.
glm::vec2 MeasureBlock(const Font& font, std::string_view text, int size, float lineSpacing, float maxWidth);

void LayoutText(const Font& font, std::string_view text, const TextSettings& settings, TextLayout& out);

// Whether a line may break between these two characters (ignoring width).
bool CanBreakBetween(char32_t before, char32_t after);
bool IsCjk(char32_t c);

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::Alignment, {engine::Alignment::UpperLeft, "UpperLeft"},
                    {engine::Alignment::UpperCenter, "UpperCenter"}, {engine::Alignment::UpperRight, "UpperRight"},
                    {engine::Alignment::MiddleLeft, "MiddleLeft"}, {engine::Alignment::MiddleCenter, "MiddleCenter"},
                    {engine::Alignment::MiddleRight, "MiddleRight"}, {engine::Alignment::LowerLeft, "LowerLeft"},
                    {engine::Alignment::LowerCenter, "LowerCenter"}, {engine::Alignment::LowerRight, "LowerRight"});
LONGSHOT_ENUM_NAMES(engine::HorizontalWrap, {engine::HorizontalWrap::Wrap, "Wrap"},
                    {engine::HorizontalWrap::Overflow, "Overflow"});
LONGSHOT_ENUM_NAMES(engine::VerticalWrap, {engine::VerticalWrap::Truncate, "Truncate"},
                    {engine::VerticalWrap::Overflow, "Overflow"});
