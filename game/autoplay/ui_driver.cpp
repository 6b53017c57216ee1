/*
 * Locates screen controls, judges whether a click would reach them and queues pointer events for
 * the world's input. Callers usually go from a path to an object, ask for the reason it cannot be
 * clicked, and then press at its centre. The driver keeps no state besides the world reference, so
 * each answer holds only for the moment it is asked.
 */
#include "game/autoplay/ui_driver.h"

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/ui/widgets/gui_button.h"

#include <array>

namespace game::autoplay {

engine::SceneObject* UiDriver::Find(std::string_view path) const { return world_.FindObject(path); }

std::optional<glm::vec2> UiDriver::Centre(engine::SceneObject& control) {
  auto* rect = control.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  // Opposite corners are averaged: (100, 50) and (300, 150) give the centre (200, 100).
  const auto corners = rect->WorldCorners();
  // Bottom-left and top-right: their middle is the centre whatever the pivot.
  return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

glm::vec2 UiDriver::screenSize() const {
  const engine::Application& app = world_.application();
  return {static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight())};
}

// Returns the first obstacle found, so the order decides which reason is reported. The raycast
// comes last because it needs a centre that is known to lie on the screen.
std::string UiDriver::WhyNotClickable(engine::SceneObject& control) const {
  if (!control.activeInHierarchy()) return "hidden";
  if (auto* selectable = control.GetComponent<engine::Selectable>(); selectable && !selectable->IsInteractable())
    return "disabled";
  if (auto* button = control.GetComponent<GUI_Button>(); button && button->buttonEventState != CallState::RuntimeOnly)
    return "greyed out";
  const std::optional<glm::vec2> centre = Centre(control);
  if (!centre) return "not a screen control";
  const glm::vec2 size = screenSize();
  // The upper bounds are exclusive: on a screen 1920 wide, x = 1919.5 passes and x = 1920 is off
  // screen.
  if (centre->x < 0 || centre->y < 0 || centre->x >= size.x || centre->y >= size.y) return "off screen";
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return "no UI event system";
  engine::Graphic* top = events->Raycast(*centre);
  if (!top) return "not hit at its centre";
  // A hit on a child, such as the label of a button, counts as a hit on the control.
  if (!top->gameObject()->IsDescendantOf(control)) return "covered by " + top->gameObject()->name();
  return {};
}

std::string UiDriver::TextOf(const engine::SceneObject& object) {
  const auto* label = object.GetComponentInChildren<engine::Text>();
  return label ? label->text() : std::string();
}

// Without an event system this answers false, as if no control were there.
bool UiDriver::OverUi(glm::vec2 point) const {
  engine::EventSystem* events = engine::EventSystem::current();
  return events && events->Raycast(point) != nullptr;
}

std::optional<glm::vec2> UiDriver::OpenPoint() const {
  // Candidate points as shares of the screen, tried in this order. On a 1000 by 800 screen the
  // first is (500, 360), just below the middle because y points up.
  static constexpr std::array<glm::vec2, 5> kShares = {{{0.5f, 0.45f}, {0.5f, 0.55f}, {0.35f, 0.45f}, {0.65f, 0.45f}, {0.5f, 0.3f}}};
  const glm::vec2 size = screenSize();
  for (glm::vec2 share : kShares)
    if (!OverUi(share * size)) return share * size;
  return std::nullopt;
}

void UiDriver::Press(glm::vec2 point) { world_.input().QueuePointerDown(point); }
void UiDriver::Move(glm::vec2 point) { world_.input().QueuePointerMove(point); }
void UiDriver::Release(glm::vec2 point) { world_.input().QueuePointerUp(point); }

}  // namespace game::autoplay
