// UiDriver: how the automatic player finds, reads and clicks screen controls — by object name or
// "root/child/path" in the live scene, through the same input queue and UI event system a mouse
// uses. It never calls a click handler itself.
//
// A control can take a click when it is active, its own selectable (if any) is interactable, its
// rectangle's centre lies on the screen, and the UI event system's topmost graphic at that
// centre is the control or one of its descendants (nothing covers it). Positions are screen
// pixels, origin bottom-left, y up (screen-space canvases put their world space there).
// Press and Release queue pointer events; they take effect at the world's next frame, so a click
// is Press in one frame and Release in a later one. Holds a reference to the world, which must
// outlive it. Main thread only.
#pragma once

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace game::autoplay {

class UiDriver {
 public:
  explicit UiDriver(engine::World& world) : world_(world) {}

  // The first active object at this name or path, or null.
  engine::SceneObject* Find(std::string_view path) const;
  // The centre of the object's rectangle on the screen; empty without a RectTransform.
  static std::optional<glm::vec2> Centre(engine::SceneObject& control);
  // Why the control cannot take a click now ("hidden", "disabled", "off screen", "covered by
  // X"), or empty when it can.
  std::string WhyNotClickable(engine::SceneObject& control) const;
  // The text of the first label on the object or below it; empty when there is none.
  static std::string TextOf(const engine::SceneObject& object);
  // A point over no control (the game's view, where a press raises the gun); empty when every
  // candidate is covered.
  std::optional<glm::vec2> OpenPoint() const;
  bool OverUi(glm::vec2 point) const;

  void Press(glm::vec2 point);
  void Move(glm::vec2 point);
  void Release(glm::vec2 point);

  glm::vec2 screenSize() const;

 private:
  engine::World& world_;
};

}  // namespace game::autoplay
