// Bulb chains: GUI_Milight is one bulb (an image showing a lit or a dark picture);
// GUI_MiLightList steps its bulbs through one of two patterns on the game clock.
//
// Patterns (n bulbs in hierarchy order): flash lights the even positions and darkens the odd
// ones, then the reverse on the next step; move lights a band of openCount bulbs starting at
// curLight (wrapping from n − 1 to 0), then moves the band on by one. A step runs when `speed`
// seconds have passed since the last one, counted from the frame it ran in. With randomType the
// pattern is redrawn (equal chance) every randomTime seconds, randomTime being redrawn in [2, 8].
// flashOff and curLight carry over between pattern switches. Times are game-clock seconds, so
// the chain stands still while the time scale is 0. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"

#include <memory>
#include <vector>

namespace game {

class GUI_Milight : public engine::Component {
  LONGSHOT_COMPONENT(GUI_Milight)

 public:
  void Fields(engine::FieldVisitor& v) override;

  void Open();
  void Close();
  // Darkens when off is true, lights otherwise.
  void SetLightOff(bool off);

  std::shared_ptr<engine::Sprite> openSprite;
  std::shared_ptr<engine::Sprite> closeSprite;
  engine::Ref<engine::Image> image;

 protected:
  void OnCreate() override;

 private:
  void Show(const std::shared_ptr<engine::Sprite>& sprite);
};

enum class LightType { flash = 0, move = 1 };

}  // namespace game

LONGSHOT_ENUM_NAMES(game::LightType, {game::LightType::flash, "flash"}, {game::LightType::move, "move"});

namespace game {

class GUI_MiLightList : public engine::Component {
  LONGSHOT_COMPONENT(GUI_MiLightList)

 public:
  void Fields(engine::FieldVisitor& v) override;

  // One step of the current pattern.
  void Light();
  // Picks flash or move with equal chance.
  void RandomLight();
  void FlashLight();
  void MoveLight();

  bool randomType = false;
  LightType lightType = LightType::flash;
  float speed = 0.3f;
  float time = 0.0f;
  std::vector<engine::Ref<GUI_Milight>> lights;
  float randomTime = 0.8f;
  float randomTimeNote = 0.0f;
  bool flashOff = false;
  int curLight = 0;
  int openCount = 7;

 protected:
  void Start() override;
  void Update() override;

 private:
  float Now() const;
};

}  // namespace game
