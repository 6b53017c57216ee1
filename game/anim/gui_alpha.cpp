/*
 * Scales the alpha of a set of UI graphics by one factor. Collect gathers them, records their
 * alphas, then applies the factor; that order matters, since applying overwrites the alphas being
 * recorded.
 */
#include "game/anim/gui_alpha.h"

#include "engine/scene/scene_object.h"

namespace game {

void GUI_Alpha::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("_alpha", _alpha);
}

void GUI_Alpha::SetAlpha(float value) {
  if (value == _alpha) return;
  _alpha = value;
  SetAlpha();
}

void GUI_Alpha::SetAlpha() {
  // Works from the recorded start, so repeated calls do not compound: start 0.8 at factor 0.5
  // gives 0.4 each time.
  for (const ItemAlphaInfo& info : alphaInfos)
    if (engine::Graphic* graphic = info.graphic.get()) graphic->SetAlpha(info.startAlpha * _alpha);
}

void GUI_Alpha::GetAlphaInfo() {
  alphaInfos.clear();
  alphaInfos.reserve(graphics.size());
  for (const auto& graphic : graphics) {
    ItemAlphaInfo info;
    info.graphic = graphic;
    if (graphic) info.startAlpha = graphic->color().a;
    alphaInfos.push_back(info);
  }
}

void GUI_Alpha::Collect() {
  graphics.clear();
  for (engine::Graphic* graphic : object().GetComponentsInChildren<engine::Graphic>()) graphics.emplace_back(graphic);
  GetAlphaInfo();
  SetAlpha();
}

void GUI_Alpha::OnCreate() { Collect(); }

void GUI_Alpha::OnChildrenChanged() { Collect(); }

}  // namespace game
