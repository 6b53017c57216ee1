// Shadow and Outline: extra copies of a graphic drawn beneath it in a flat colour.
//
// Put on the same object as a Graphic (usually a Text). Shadow draws one copy shifted by
// effectDistance (canvas units, x right, y up; default (1, −1): down and to the right); Outline
// draws four, shifted by (±x, ±y). With useGraphicAlpha the copy's alpha is effectColor's alpha
// times the graphic's drawn alpha, so fading a label fades its shadow. Outline is a kind of
// Shadow: code that handles "every shadow effect" handles outlines too.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/draw_list.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Shadow : public Component {
  LONGSHOT_COMPONENT(Shadow)

 public:
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};
  bool useGraphicAlpha = true;

  // Appends the passes for a graphic drawn in `graphicColor`; toScreenX and toScreenY are the
  // screen-pixel images of one canvas unit along the graphic's x and y axes.
  virtual void AddPasses(std::vector<UiEffectPass>& out, Color graphicColor, glm::vec2 toScreenX,
                         glm::vec2 toScreenY) const;
  Color PassColor(Color graphicColor) const;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

class Outline final : public Shadow {
  LONGSHOT_COMPONENT(Outline)

 public:
  void AddPasses(std::vector<UiEffectPass>& out, Color graphicColor, glm::vec2 toScreenX,
                 glm::vec2 toScreenY) const override;
};

}  // namespace engine
