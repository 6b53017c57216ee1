/*
 * Sets the canvas on the same object to match width or height, recomputed on enabling and on each
 * update so that a resized window is followed.
 */
#include "game/ui/screens/ui_canvas_expand.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

float UI_CanvasExpand::MatchFor(glm::vec2 screen, glm::vec2 reference) {
  // Cross-multiplying compares the aspects without a division: 1280 × 720 against 1080 × 1920
  // gives 2457600 > 777600, so 1.
  if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 0.0f;
  // Wider than the reference: the height is the short side, so match it.
  return screen.x * reference.y > reference.x * screen.y ? 1.0f : 0.0f;
}

void UI_CanvasExpand::OnEnable() { Apply(); }

void UI_CanvasExpand::Update() { Apply(); }

void UI_CanvasExpand::Apply() {
  engine::Canvas* canvas = object().GetComponent<engine::Canvas>();
  engine::World* w = world();
  if (!canvas || !w) return;
  const engine::Application& app = w->application();
  const glm::vec2 screen{static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight())};
  const float match = MatchFor(screen, canvas->referenceResolution);
  // Unchanged frames must not dirty the layout.
  if (canvas->matchWidthOrHeight != match) {
    canvas->matchWidthOrHeight = match;
    canvas->MarkLayoutDirty();
  }
}

}  // namespace game
