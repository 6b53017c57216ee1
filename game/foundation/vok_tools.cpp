/*
 * Splits a second count into padded clock parts, pushes a layer down an object's subtree, and
 * looks up the camera that draws an object.
 */
#include "game/foundation/vok_tools.h"

namespace game {

namespace {

std::string Part(int value) {
  if (value == 0) return "00";
  std::string text = std::to_string(value);
  return text.size() == 1 ? "0" + text : text;
}

}  // namespace

std::string Vok_Tools::TimeString(int second, int strCount) {
  // Hours come off first, then minutes, and the rest is seconds: 3725 gives 1, 2 and 5, so
  // "01:02:05", or "02:05" with strCount 2.
  const int hours = second / 3600;
  const int minutes = (second - hours * 3600) / 60;
  const int seconds = second - hours * 3600 - minutes * 60;
  if (strCount == 1) return Part(seconds);
  if (strCount == 2) return Part(minutes) + ":" + Part(seconds);
  return Part(hours) + ":" + Part(minutes) + ":" + Part(seconds);
}

void Vok_Tools::SetLayer(engine::SceneObject* go, int layerID, bool setChildLayer) {
  // The engine would clamp a negative layer to 0; it is as invalid as one above 31.
  if (!go || layerID > 31 || layerID < 0) return;
  go->SetLayer(layerID);
  if (!setChildLayer) return;
  // Recurses with the flag set, so the layer reaches every descendant and not just the direct
  // children.
  for (std::size_t i = 0; i < go->childCount(); ++i) SetLayer(go->child(i), layerID, true);
}

engine::Camera* Vok_Tools::GetObjectCamera(const engine::SceneObject* obj) {
  if (!obj) return nullptr;
  for (engine::Camera* camera : engine::Camera::AllActive())
    if (camera->DrawsLayer(obj->layer())) return camera;
  return nullptr;
}

}  // namespace game
