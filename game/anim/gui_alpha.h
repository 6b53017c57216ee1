// GUI_Alpha: one transparency factor over every UI graphic of an object and its active
// descendants.
//
// Each collected graphic keeps the alpha it had when collected (startAlpha); applying the
// factor sets its alpha to startAlpha × alpha, keeping its red, green and blue. Collection runs
// when the component is created and again whenever the object's direct children change; a
// collection made while the factor is below 1 takes the already scaled alphas as the new start.
// The tween engine's alpha tracks drive it. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"

#include <vector>

namespace game {

struct ItemAlphaInfo {
  engine::Ref<engine::Graphic> graphic;
  float startAlpha = 1.0f;
};

class GUI_Alpha : public engine::Component {
  LONGSHOT_COMPONENT(GUI_Alpha)

 public:
  void Fields(engine::FieldVisitor& v) override;

  float alpha() const { return _alpha; }
  // A value equal to the current one does nothing; any other is stored and applied.
  void SetAlpha(float value);
  // Applies the factor to every collected graphic.
  void SetAlpha();
  // Rebuilds alphaInfos from graphics, reading each graphic's current alpha.
  void GetAlphaInfo();

  float _alpha = 1.0f;
  std::vector<engine::Ref<engine::Graphic>> graphics;
  std::vector<ItemAlphaInfo> alphaInfos;

 protected:
  void OnCreate() override;
  void OnChildrenChanged() override;

 private:
  void Collect();
};

}  // namespace game
