/*
 * Scrolls a horizontal strip of equal-width pages and settles it on one of them. Dragging moves
 * the strip directly; releasing picks a page and stores its place in targetPosition, towards which
 * LateUpdate glides. isDraging keeps the two from moving the strip at once. Page places are worked
 * out from the grid's cell width.
 */
#include "game/ui/widgets/gui_scroll_child_center.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ui/widgets/level_list_shared.h"

#include <algorithm>
#include <cmath>

namespace game {

void GUI_ScrollChildCenter::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("childs", childs);
  v.Field("content", content);
  v.Field("speed", speed);
}

float GUI_ScrollChildCenter::CellWidth() const {
  const engine::RectTransform* strip = content.get();
  if (!strip) return 0.0f;
  const auto* grid = strip->object().GetComponent<engine::GridLayoutGroup>();
  return grid ? grid->cellSize().x : 0.0f;
}

float GUI_ScrollChildCenter::FrameTime() const {
  engine::World* w = world();
  return w ? w->clock().deltaTime() : 0.0f;
}

// With cells 100 wide, pages 0, 1 and 2 are centred at x -50, -150 and -250. An index past the end
// gives the last page; a negative index or an empty list gives the first page's place.
glm::vec3 GUI_ScrollChildCenter::GetTargetPosition(int index) const {
  const float w = CellWidth();
  const int count = pageCount();
  if (index >= 0 && index < count) return {-0.5f * w - w * static_cast<float>(index), 0.0f, 0.0f};
  if (index >= count && count > 0) return GetTargetPosition(count - 1);
  return {-0.5f * w, 0.0f, 0.0f};
}

// Jumps at once: the strip and its target are set together, so LateUpdate has nothing left to
// glide. An index past the last page is ignored, not clamped as in ScrollTo.
void GUI_ScrollChildCenter::SetCenter(int index) {
  if (index >= pageCount()) return;
  engine::RectTransform* strip = content.get();
  if (!strip) return;
  targetPosition = GetTargetPosition(index);
  strip->transform().SetLocalPosition(targetPosition);
}

void GUI_ScrollChildCenter::ScrollTo(int index) {
  if (pageCount() == 0) return;
  // Only the target changes here; LateUpdate does the moving.
  targetPosition = GetTargetPosition(std::clamp(index, 0, pageCount() - 1));
}

int GUI_ScrollChildCenter::currentPage() const {
  const int count = pageCount();
  const float w = CellWidth();
  if (count == 0) return -1;
  if (w <= 0.0f) return 0;
  const engine::RectTransform* strip = content.get();
  // During a drag the page under the strip's live position counts; otherwise it is the page being
  // glided to, even before the strip arrives.
  const float x = isDraging && strip ? strip->transform().localPosition().x : targetPosition.x;
  // Inverts GetTargetPosition: with w 100, x -260 gives 2.1, which rounds to page 2.
  const int nearest = static_cast<int>(std::lround((-x - 0.5f * w) / w));
  return std::clamp(nearest, 0, count - 1);
}

void GUI_ScrollChildCenter::Start() {
  childs.clear();
  if (engine::RectTransform* strip = content.get())
    for (std::size_t i = 0; i < strip->object().childCount(); ++i) childs.emplace_back(strip->object().child(i));
  SetCenter(UI_GameLevelListUIShared::unlockGroupID);
}

void GUI_ScrollChildCenter::LateUpdate() {
  engine::RectTransform* strip = content.get();
  if (isDraging || !strip) return;
  engine::Transform& t = strip->transform();
  const glm::vec3 position = t.localPosition();
  if (position == targetPosition) return;
  // Covers a share of the remaining distance each frame: at a frame time of 0.02 that is a tenth,
  // so from -50 towards -150 the strip first reaches -60.
  t.SetLocalPosition(position + (targetPosition - position) * FrameTime() * 5.0f);
}

void GUI_ScrollChildCenter::OnBeginDrag(engine::PointerEventData& data) {
  isDraging = true;
  pointerPosition = data.position;
}

void GUI_ScrollChildCenter::OnDrag(engine::PointerEventData& data) {
  const float d = data.position.x - pointerPosition.x;
  if (engine::RectTransform* strip = content.get()) {
    engine::Transform& t = strip->transform();
    t.SetLocalPosition(t.localPosition() + glm::vec3(d * 20.0f, 0.0f, 0.0f) * FrameTime() * 8.0f);
  }
  // Holds the movement of the latest drag event alone, not of the whole drag; OnEndDrag judges the
  // release by it.
  currentMoveSpeed = d;
  pointerPosition = data.position;
}

void GUI_ScrollChildCenter::OnEndDrag(engine::PointerEventData&) {
  targetPosition = glm::vec3(0.0f);
  // A slow release reverses direction, so the strip springs back instead of turning the page. With
  // pages at -50, -150 and -250 and the strip at -90, a speed of -20 goes on to -150, while -5
  // becomes 5 and returns to -50.
  if (std::abs(currentMoveSpeed) < 10.0f) currentMoveSpeed = -currentMoveSpeed;
  const engine::RectTransform* strip = content.get();
  const float x = strip ? strip->transform().localPosition().x : 0.0f;
  const int count = pageCount();
  if (currentMoveSpeed < 0.0f) {
    bool found = false;
    // Targets fall as i grows, so the first one at or below x is the nearest page in the direction
    // of the drag.
    for (int i = 0; i < count && !found; ++i) {
      if (GetTargetPosition(i).x <= x) {
        targetPosition = GetTargetPosition(i);
        found = true;
      }
    }
    // The strip was pulled beyond the last page, so it returns there.
    if (!found && count > 0) targetPosition = GetTargetPosition(count - 1);
  } else {
    bool found = false;
    // Runs on without stopping, because here the last match is the nearest page at or above x.
    for (int i = 0; i < count; ++i) {
      if (GetTargetPosition(i).x >= x) {
        targetPosition = GetTargetPosition(i);
        found = true;
      }
    }
    // The strip lies to the right of the first page's place, so it settles on page 0.
    if (!found) targetPosition = GetTargetPosition(0);
  }
  isDraging = false;
}

}  // namespace game
