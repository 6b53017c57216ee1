/*
 * Turns an effect's colour and distance into extra draw passes: one shifted copy for a shadow,
 * four for an outline. Both append to the caller's list and take their colour from PassColor.
 */
#include "engine/ui/effects.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void Shadow::OnCreate() { RectTransform::ComponentsChanged(); }
void Shadow::OnDestroy() { RectTransform::ComponentsChanged(); }

void Shadow::Fields(FieldVisitor& v) {
  v.Field("effectColor", effectColor);
  v.Field("effectDistance", effectDistance);
  v.Field("useGraphicAlpha", useGraphicAlpha);
}

Color Shadow::PassColor(Color graphicColor) const {
  Color c = effectColor;
  if (useGraphicAlpha) c.a *= graphicColor.a;
  return c;
}

void Shadow::AddPasses(std::vector<UiEffectPass>& out, Color graphicColor, glm::vec2 toScreenX,
                       glm::vec2 toScreenY) const {
  // The offset follows the graphic's own axes: with axes (2, 0) and (0, 2), the default distance
  // (1, −1) gives (2, −2) pixels.
  out.push_back({toScreenX * effectDistance.x + toScreenY * effectDistance.y, PassColor(graphicColor)});
}

void Outline::AddPasses(std::vector<UiEffectPass>& out, Color graphicColor, glm::vec2 toScreenX,
                        glm::vec2 toScreenY) const {
  const Color c = PassColor(graphicColor);
  const glm::vec2 d = effectDistance;
  for (const glm::vec2 sign : {glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(-1, -1)})
    out.push_back({toScreenX * (d.x * sign.x) + toScreenY * (d.y * sign.y), c});
}

}  // namespace engine
