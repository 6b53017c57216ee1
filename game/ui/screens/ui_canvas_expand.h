// UI_CanvasExpand: keeps the whole reference rectangle of the canvas on its object visible at
// any window shape, without stretching.
//
// Each frame, before the canvas lays out, it makes the canvas match the screen's width when the
// screen is narrower than the reference aspect and its height when it is wider; so a portrait
// phone (1440 × 2960) gets a canvas 1080 units wide and taller than the reference, and a
// landscape window (1280 × 720) one 1920 units tall and wider. Scaling is always uniform.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/canvas.h"

#include <glm/vec2.hpp>

namespace game {

class UI_CanvasExpand : public engine::Component {
  LONGSHOT_COMPONENT(UI_CanvasExpand)

 public:
  // 0 (match width) or 1 (match height) for a screen size and a reference resolution.
  static float MatchFor(glm::vec2 screen, glm::vec2 reference);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
};

}  // namespace game
