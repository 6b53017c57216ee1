// Vok_Tools: time formatting, layer assignment and finding the camera that draws an object.
//
// Stateless; main thread. Layers are 0..31; a layer outside that range changes nothing.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

#include <string>

namespace game {

class Vok_Tools {
 public:
  // "hh:mm:ss" (strCount other than 1 or 2), "mm:ss" (2, hours dropped) or "ss" (1); each part at
  // least two digits.
  static std::string TimeString(int second) { return TimeString(second, 3); }
  static std::string TimeString(int second, int strCount);

  static void SetLayer(engine::SceneObject* go, int layerID) { SetLayer(go, layerID, true); }
  static void SetLayer(engine::SceneObject* go, int layerID, bool setChildLayer);

  // The first active camera (by depth) whose culling mask includes the object's layer, or null.
  static engine::Camera* GetObjectCamera(const engine::SceneObject* obj);
};

}  // namespace game
