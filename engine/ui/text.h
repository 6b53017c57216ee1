// Text: a label graphic that lays out a string with a Font inside its rect.
//
// The string is plain text ("\n" breaks lines; no rich-text markup). Without a font the engine's
// default font (Font::Default()) is used. fontSize is in canvas units; alignment places the block
// in the rect (9 positions); horizontalOverflow wraps at the rect's width or lets lines run on;
// verticalOverflow drops the lines that do not fit the rect's height or lets them run on; best
// fit shrinks the size between resizeTextMinSize and resizeTextMaxSize until the text fits.
// Every size is multiplied by the application's textScale() (rounded) where the text is laid
// out and measured; fontSize() stays the authored size.
// Line breaking (CJK at any character) and placement are those of engine/text/text_layout.h.
//
// layout() is recomputed when the string, font, a setting or the rect's size changed. Layout
// sizes: preferred width = the widest unwrapped line; preferred height = the height of the text
// wrapped at the rect's current width. Changing the string, font or a size setting marks the
// layout dirty.
#pragma once

#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

#include <memory>
#include <string>

namespace engine {

class Text final : public Graphic, public LayoutSource {
  LONGSHOT_COMPONENT(Text)

 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);

  // The font in use: the one set, else the default font (may be null if none is shipped).
  std::shared_ptr<Font> font() const;
  void SetFont(std::shared_ptr<Font> font);
  int fontSize() const { return settings_.fontSize; }
  void SetFontSize(int size);
  float lineSpacing() const { return settings_.lineSpacing; }
  void SetLineSpacing(float spacing);
  Alignment alignment() const { return settings_.alignment; }
  void SetAlignment(Alignment alignment);
  HorizontalWrap horizontalOverflow() const { return settings_.horizontal; }
  void SetHorizontalOverflow(HorizontalWrap wrap);
  VerticalWrap verticalOverflow() const { return settings_.vertical; }
  void SetVerticalOverflow(VerticalWrap wrap);
  bool bestFit() const { return settings_.bestFit; }
  void SetBestFit(bool on, int minSize, int maxSize);

  // The laid-out text for the current rect.
  const TextLayout& layout() const;

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float minHeight() const override { return 0; }
  float preferredHeight() const override;

  void Fields(FieldVisitor& v) override;

 protected:
  void PopulateMesh(UiMesh& mesh, const Rect& rect) const override;
  bool ContentChanged() const override;

 private:
  void Changed();
  TextSettings CurrentSettings() const;
  int ScaledSize(int size) const;

  std::string text_;
  std::shared_ptr<Font> font_;
  TextSettings settings_;

  mutable TextLayout layout_;
  mutable bool layoutValid_ = false;
  mutable TextSettings laidOutWith_;
  mutable const Font* laidOutFont_ = nullptr;
  mutable std::uint64_t meshLayoutSerial_ = 0;
  mutable std::uint64_t layoutSerial_ = 0;
  // Layout sizes, kept until the text or a setting changes (the height also depends on the width).
  mutable bool preferredWidthValid_ = false;
  mutable float preferredWidth_ = 0;
  mutable bool preferredHeightValid_ = false;
  mutable float preferredHeight_ = 0;
  mutable float preferredHeightWidth_ = 0;
  mutable const Font* preferredFont_ = nullptr;
  mutable int preferredSize_ = 0;
};

}  // namespace engine
