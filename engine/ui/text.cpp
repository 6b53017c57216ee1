/*
 * Lays out a label's string, answers preferred-size queries and emits one quad per text run.
 * Setters lead to Changed, which drops the cached results and marks mesh and layout dirty.
 * layout() rebuilds only on demand, when the settings, box or font differ from the last build, and
 * raises a serial each time. PopulateMesh notes the serial it drew, and ContentChanged compares
 * the two.
 */
#include "engine/ui/text.h"

#include "engine/scene/world.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

// Writes value into field; false when it already held it (nothing to re-lay).
template <class T>
bool Assign(T& field, T value) {
  if (field == value) return false;
  field = std::move(value);
  return true;
}

}  // namespace

int Text::ScaledSize(int size) const {
  World* w = world();
  const float scale = w ? w->application().textScale() : 1.0f;
  // Rounds to the nearest whole size, halves away from zero: 15 at scale 1.5 is 22.5 and becomes
  // 23. Without a world the scale is 1.
  return scale == 1.0f ? size : static_cast<int>(std::lround(static_cast<float>(size) * scale));
}

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("text", text_);
  v.Field("font", font_);
  v.Field("fontSize", settings_.fontSize);
  v.Field("lineSpacing", settings_.lineSpacing);
  v.Field("alignment", settings_.alignment);
  v.Field("horizontalOverflow", settings_.horizontal);
  v.Field("verticalOverflow", settings_.vertical);
  v.Field("resizeTextForBestFit", settings_.bestFit);
  v.Field("resizeTextMinSize", settings_.minSize);
  v.Field("resizeTextMaxSize", settings_.maxSize);
  // The visitor gets the members themselves and bypasses the setters, so every cached result is
  // dropped here.
  layoutValid_ = false;
  preferredWidthValid_ = preferredHeightValid_ = false;
}

void Text::Changed() {
  layoutValid_ = false;
  preferredWidthValid_ = preferredHeightValid_ = false;
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::SetText(std::string text) {
  if (Assign(text_, std::move(text))) Changed();
}

std::shared_ptr<Font> Text::font() const { return font_ ? font_ : Font::Default(); }

void Text::SetFont(std::shared_ptr<Font> font) {
  if (Assign(font_, std::move(font))) Changed();
}

void Text::SetFontSize(int size) {
  if (Assign(settings_.fontSize, size)) Changed();
}

void Text::SetLineSpacing(float spacing) {
  if (Assign(settings_.lineSpacing, spacing)) Changed();
}

void Text::SetAlignment(Alignment alignment) {
  if (Assign(settings_.alignment, alignment)) Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrap wrap) {
  if (Assign(settings_.horizontal, wrap)) Changed();
}

void Text::SetVerticalOverflow(VerticalWrap wrap) {
  if (Assign(settings_.vertical, wrap)) Changed();
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
  settings_.bestFit = on;
  settings_.minSize = minSize;
  settings_.maxSize = maxSize;
  Changed();
}

TextSettings Text::CurrentSettings() const {
  TextSettings s = settings_;
  s.fontSize = ScaledSize(s.fontSize);
  s.minSize = ScaledSize(s.minSize);
  s.maxSize = ScaledSize(s.maxSize);
  const RectTransform* rt = rectTransform();
  // The box travels with the settings, so a resized rect fails the comparison in layout() without
  // any setter being called.
  s.box = rt ? rt->size() : glm::vec2(0.0f);
  return s;
}

const TextLayout& Text::layout() const {
  const TextSettings s = CurrentSettings();
  const std::shared_ptr<Font> f = font();
  if (layoutValid_ && s == laidOutWith_ && f.get() == laidOutFont_) return layout_;
  if (f) {
    LayoutText(*f, text_, s, layout_);
  } else {
    // With no font the layout holds just the string. It still counts as valid, so it is not
    // rebuilt until a font or setting changes.
    layout_ = TextLayout{};
    layout_.text = text_;
  }
  laidOutWith_ = s;
  laidOutFont_ = f.get();
  layoutValid_ = true;
  ++layoutSerial_;
  return layout_;
}

bool Text::ContentChanged() const {
  // Must run before the comparison: a resize or a new text scale calls no setter here and raises
  // layoutSerial_ only through this rebuild.
  layout();
  return layoutSerial_ != meshLayoutSerial_;
}

float Text::preferredWidth() const {
  const std::shared_ptr<Font> f = font();
  if (!f) return 0;
  const int size = ScaledSize(settings_.fontSize);
  if (!preferredWidthValid_ || preferredFont_ != f.get() || preferredSize_ != size) {
    preferredWidth_ = MeasureBlock(*f, text_, size, settings_.lineSpacing, kNoWrap).x;
    preferredWidthValid_ = true;
    // Width and height share one font and size key. If the height was measured at size 20 and the
    // width is now measured at 30, the key becomes 30, and the old height would pass as current
    // unless dropped here. This must precede the two key assignments below.
    preferredHeightValid_ = preferredHeightValid_ && preferredFont_ == f.get() && preferredSize_ == size;
    preferredFont_ = f.get();
    preferredSize_ = size;
  }
  return preferredWidth_;
}

float Text::preferredHeight() const {
  const std::shared_ptr<Font> f = font();
  if (!f) return 0;
  const RectTransform* rt = rectTransform();
  // When lines may run on, the height does not depend on the rect, so kNoWrap keeps resizes from
  // forcing a new measurement.
  const float width = settings_.horizontal == HorizontalWrap::Wrap && rt ? rt->size().x : kNoWrap;
  const int size = ScaledSize(settings_.fontSize);
  if (!preferredHeightValid_ || preferredFont_ != f.get() || preferredSize_ != size || preferredHeightWidth_ != width) {
    preferredHeight_ = MeasureBlock(*f, text_, size, settings_.lineSpacing, width).y;
    preferredHeightValid_ = true;
    // The mirror of the step in preferredWidth: a width measured under another font or size is
    // dropped before the shared key is overwritten.
    preferredWidthValid_ = preferredWidthValid_ && preferredFont_ == f.get() && preferredSize_ == size;
    preferredFont_ = f.get();
    preferredSize_ = size;
    preferredHeightWidth_ = width;
  }
  return preferredHeight_;
}

void Text::PopulateMesh(UiMesh& mesh, const Rect& rect) const {
  // layout() comes first because it may replace both the serial and the font pointer read below.
  const TextLayout& l = layout();
  meshLayoutSerial_ = layoutSerial_;
  const Font* f = laidOutFont_;
  for (const TextLine& line : l.lines) {
    for (std::uint32_t i = 0; i < line.runCount; ++i) {
      const TextRun& run = l.runs[line.firstRun + i];
      const glm::vec2 origin(rect.xMin() + line.baseline.x + run.x, rect.yMin() + line.baseline.y);
      // The quad reaches from descent to ascent around the baseline: with the baseline at 50,
      // ascent 16 and descent -4, it covers 46 to 66.
      const std::uint32_t first =
          mesh.AddQuad({origin.x, origin.y + l.metrics.descent}, {origin.x + run.width, origin.y + l.metrics.ascent},
                       {0, 0}, {1, 1});
      // The size comes from the layout, not the settings, since best fit may have shrunk it. The
      // value AddQuad returned ties this entry to its quad.
      mesh.text.push_back({l.RunText(run), f, run.face, l.fontSize, first});
    }
  }
}

}  // namespace engine
