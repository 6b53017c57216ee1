/*
 * Decodes text into glyphs, each with a face and an advance, splits them into line spans, then
 * places the spans in a box and cuts them into runs of one face. Measuring and placing both go
 * through BreakLines, so best fit judges a size by the same breaks that are later laid out. The
 * glyph and span buffers are static and shared: BreakLines overwrites the glyphs and MeasureBlock
 * clears the spans. LayoutText therefore has to break the text again at the chosen size before it
 * reads either.
 */
#include "engine/text/text_layout.h"

#include "engine/text/utf8.h"

#include <algorithm>

namespace engine {
namespace {

struct Glyph {
  char32_t c;
  std::uint32_t byte;
  std::uint32_t next;
  int face;
  float advance;
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Closing punctuation never starts a line; opening brackets never end one.
bool NoBreakBefore(char32_t c) {
  switch (c) {
    case ',': case '.': case '!': case '?': case ';': case ':': case ')': case ']': case '}': case '%':
    case 0x3001: case 0x3002: case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011: case 0x3015:
    case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0xFF5D:
    case 0x2026: case 0x30FC: case 0x00B7:
      return true;
    default:
      return false;
  }
}

bool NoBreakAfter(char32_t c) {
  switch (c) {
    case '(': case '[': case '{':
    case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x3014: case 0xFF08: case 0xFF5B:
      return true;
    default:
      return false;
  }
}

// Faces follow the text (Font::FaceFor with the previous character's face), restarting at each
// line break, exactly as Font::LineWidth measures.
void Decode(const Font& font, std::string_view text, int size, std::vector<Glyph>& glyphs) {
  glyphs.clear();
  int previousFace = -1;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<std::uint32_t>(i);
    const char32_t c = utf8::Next(text, i);
    if (c == '\n' || c == '\r') {
      // The break stays in the list as a zero-width glyph so that Breaker can find it; it takes
      // face 0 when no character precedes it on its line.
      glyphs.push_back({c, byte, static_cast<std::uint32_t>(i), previousFace < 0 ? 0 : previousFace, 0.0f});
      previousFace = -1;
      continue;
    }
    const int face = font.FaceFor(c, previousFace);
    glyphs.push_back({c, byte, static_cast<std::uint32_t>(i), face, font.Advance(c, size, face)});
    previousFace = face;
  }
}

class Breaker {
 public:
  Breaker(std::string_view text, float maxWidth, const std::vector<Glyph>& glyphs, std::vector<LineSpan>& out)
      : text_(text), max_(maxWidth), g_(glyphs), out_(out) {}

  // Passes each paragraph on without its break character. Text ending in a break yields one more,
  // empty line: "a\n" gives the glyph ranges [0, 1) and [2, 2). Empty text yields one empty line.
  void Run() {
    const std::size_t n = g_.size();
    std::size_t start = 0;
    while (true) {
      std::size_t end = start;
      while (end < n && g_[end].c != '\n' && g_[end].c != '\r') ++end;
      Paragraph(start, end);
      if (end == n) break;
      start = end + 1;
      if (g_[end].c == '\r' && start < n && g_[start].c == '\n') ++start;
    }
  }

 private:
  // The index past the last glyph maps to the end of the text, where the empty line after a final
  // break lies.
  std::uint32_t ByteAt(std::size_t i) const { return i < g_.size() ? g_[i].byte : static_cast<std::uint32_t>(text_.size()); }

  // Fills lines greedily, remembering the latest allowed break and the width up to the last
  // non-space before it. With advances of 10 and a limit of 35, "ab cd" overflows at c (30 + 10);
  // the break before c was noted with width 20, so the line is "ab" and the next one starts at c.
  void Paragraph(std::size_t s, std::size_t e) {
    if (s == e) {
      out_.push_back({ByteAt(s), ByteAt(s), 0});
      return;
    }
    std::size_t i = s;
    while (i < e) {
      const std::size_t lineStart = i;
      float width = 0, trimmed = 0, breakWidth = 0;
      std::size_t breakAt = lineStart, end = e;
      float lineWidth = -1;
      for (std::size_t j = lineStart; j < e; ++j) {
        const Glyph& g = g_[j];
        const float step = g.advance;
        if (j > lineStart) {
          if (CanBreakBetween(g_[j - 1].c, g.c)) {
            breakAt = j;
            breakWidth = trimmed;
          }
        }
        // Spaces may run past the limit, and a line's first glyph is accepted whatever its width.
        // So each line uses up at least one glyph and the loop ends even with a limit of 0. The
        // 0.01 tolerates rounding in the summed advances.
        if (!IsSpace(g.c) && j > lineStart && width + step > max_ + 0.01f) {
          if (breakAt > lineStart) {
            end = breakAt;
            lineWidth = breakWidth;
          } else {
            // No break was allowed since the line began, so the word is cut before this character.
            end = j;
            lineWidth = trimmed;
          }
          break;
        }
        width += step;
        if (!IsSpace(g.c)) trimmed = width;
      }
      if (lineWidth < 0) lineWidth = trimmed;
      std::size_t last = end;
      while (last > lineStart && IsSpace(g_[last - 1].c)) --last;
      const std::uint32_t beginByte = g_[lineStart].byte;
      const std::uint32_t endByte = last > lineStart ? g_[last - 1].next : beginByte;
      out_.push_back({beginByte, endByte, lineWidth});
      // Spaces at a wrap are skipped here, while those that open a paragraph stay in its first
      // line and count towards its width.
      i = end;
      while (i < e && IsSpace(g_[i].c)) ++i;
    }
  }

  std::string_view text_;
  float max_;
  const std::vector<Glyph>& g_;
  std::vector<LineSpan>& out_;
};

std::vector<Glyph>& GlyphScratch() {
  static std::vector<Glyph> glyphs;
  return glyphs;
}
std::vector<LineSpan>& SpanScratch() {
  static std::vector<LineSpan> spans;
  return spans;
}

// The first line takes the full font height, each further one a step: height 20 and step 24 give
// 68 for three lines.
float BlockHeight(const FontMetrics& m, float advance, std::size_t lines) {
  return lines == 0 ? 0.0f : m.height + static_cast<float>(lines - 1) * advance;
}

}  // namespace

float AlignmentX(Alignment a) {
  switch (a) {
    case Alignment::UpperLeft: case Alignment::MiddleLeft: case Alignment::LowerLeft: return 0.0f;
    case Alignment::UpperCenter: case Alignment::MiddleCenter: case Alignment::LowerCenter: return 0.5f;
    default: return 1.0f;
  }
}

float AlignmentFromTop(Alignment a) {
  switch (a) {
    case Alignment::UpperLeft: case Alignment::UpperCenter: case Alignment::UpperRight: return 0.0f;
    case Alignment::MiddleLeft: case Alignment::MiddleCenter: case Alignment::MiddleRight: return 0.5f;
    default: return 1.0f;
  }
}

// Includes kana, Hangul, CJK punctuation and full-width forms, so Korean text may also wrap
// between syllables.
bool IsCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x303F) ||
         (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3100 && c <= 0x31FF) || (c >= 0x3200 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// The order of the tests matters: a break falls after a row of spaces, not before or inside it,
// and a space overrides the punctuation rules, so "a )" may break before the bracket.
bool CanBreakBetween(char32_t before, char32_t after) {
  if (IsSpace(after)) return false;
  if (IsSpace(before)) return true;
  if (NoBreakBefore(after) || NoBreakAfter(before)) return false;
  return IsCjk(before) || IsCjk(after);
}

void BreakLines(const Font& font, std::string_view text, int size, float maxWidth, std::vector<LineSpan>& out) {
  size = Font::ClampSize(size);
  std::vector<Glyph>& glyphs = GlyphScratch();
  Decode(font, text, size, glyphs);
  Breaker(text, maxWidth, glyphs, out).Run();
}

glm::vec2 MeasureBlock(const Font& font, std::string_view text, int size, float lineSpacing, float maxWidth) {
  std::vector<LineSpan>& spans = SpanScratch();
  spans.clear();
  BreakLines(font, text, size, maxWidth, spans);
  float widest = 0;
  for (const LineSpan& s : spans) widest = std::max(widest, s.width);
  const FontMetrics m = font.Metrics(size);
  return {widest, BlockHeight(m, m.lineSkip * lineSpacing, spans.size())};
}

void LayoutText(const Font& font, std::string_view text, const TextSettings& settings, TextLayout& out) {
  out.text.assign(text);
  out.lines.clear();
  out.runs.clear();
  out.truncated = false;
  const float wrapWidth = settings.horizontal == HorizontalWrap::Wrap ? settings.box.x : kNoWrap;
  const glm::vec2 box = settings.box;

  int size = Font::ClampSize(settings.fontSize);
  if (settings.bestFit) {
    const auto fits = [&](int s) {
      const glm::vec2 block = MeasureBlock(font, out.text, s, settings.lineSpacing, wrapWidth);
      return block.y <= box.y + 0.01f && block.x <= box.x + 0.01f;
    };
    // Sorted here, so minSize and maxSize may be given in either order.
    int lo = Font::ClampSize(std::min(settings.minSize, settings.maxSize));
    int hi = Font::ClampSize(std::max(settings.minSize, settings.maxSize));
    size = lo;
    // Binary search, which relies on every size below a fitting one fitting too. For 10 to 40 it
    // tries 25 first, then 33 if that fits or 17 if not.
    while (lo <= hi) {
      const int mid = lo + (hi - lo) / 2;
      if (fits(mid)) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }

  std::vector<LineSpan>& spans = SpanScratch();
  spans.clear();
  BreakLines(font, out.text, size, wrapWidth, spans);
  out.fontSize = size;
  out.metrics = font.Metrics(size);
  out.lineAdvance = out.metrics.lineSkip * settings.lineSpacing;

  std::size_t count = spans.size();
  if (settings.vertical == VerticalWrap::Truncate) {
    // Counts whole lines from the top. With height 20, step 24 and a box 50 high, two lines need
    // 44 and stay, while a third would need 68. A box lower than one line keeps none.
    std::size_t fit = 0;
    while (fit < count && BlockHeight(out.metrics, out.lineAdvance, fit + 1) <= box.y + 0.01f) ++fit;
    out.truncated = fit < count;
    count = fit;
  }
  const float blockHeight = BlockHeight(out.metrics, out.lineAdvance, count);
  // The free space may be negative: a block of 68 centred in a box of 50 gets its top at 59 and
  // spills 9 over each edge.
  const float top = box.y - (box.y - blockHeight) * AlignmentFromTop(settings.alignment);
  const float alignX = AlignmentX(settings.alignment);
  const std::vector<Glyph>& glyphs = GlyphScratch();  // of the last BreakLines, at `size`
  // Only moves forward, since the spans are in text order; line breaks and trimmed spaces between
  // spans are passed over.
  std::size_t gi = 0;
  float widest = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const LineSpan& span = spans[i];
    TextLine line;
    line.begin = span.begin;
    line.end = span.end;
    line.width = span.width;
    line.baseline = {(box.x - span.width) * alignX, top - out.metrics.ascent - static_cast<float>(i) * out.lineAdvance};
    line.firstRun = static_cast<std::uint32_t>(out.runs.size());
    float x = 0;
    while (gi < glyphs.size() && glyphs[gi].byte < span.begin) ++gi;
    for (; gi < glyphs.size() && glyphs[gi].byte < span.end; ++gi) {
      const Glyph& g = glyphs[gi];
      if (out.runs.size() == line.firstRun || out.runs.back().face != g.face) {
        // A run's width is known only once the next run starts or the line ends, so it is filled
        // in at those two points.
        if (out.runs.size() > line.firstRun) out.runs.back().width = x - out.runs.back().x;
        out.runs.push_back({g.byte, g.byte, g.face, x, 0});
      }
      x += g.advance;
      out.runs.back().end = g.next;
    }
    if (out.runs.size() > line.firstRun) out.runs.back().width = x - out.runs.back().x;
    line.runCount = static_cast<std::uint32_t>(out.runs.size()) - line.firstRun;
    widest = std::max(widest, span.width);
    out.lines.push_back(line);
  }
  out.extent = {widest, blockHeight};
}

}  // namespace engine
