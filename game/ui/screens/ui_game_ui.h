// UI_GameUI: the in-game display — panels by game mode, score read-out and bar with star
// markers, wind panel, hit pop-up, pause and booster buttons. The scene's single instance.
//
// Registers itself when created. Its first frame (Start) subscribes to the game controller's
// wind and score events, wires the buttons, shows the panels of the level's mode and places the
// star markers along the score bar (Bullet and TimeGame). Every frame it writes the score and
// the bar; the bar stays empty while the three-star score is 0, so it never divides by zero.
// The wind panel follows the wind: shown and replayed on each new wind, and hidden once the game
// has no wind any more (after the clear-wind booster the current wind stays on show until the
// next draw clears it). Hidden by the end-of-level flow; the pause screen leaves it shown.
// Positions are canvas units; the arrow turns about the screen's depth axis in degrees.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/anim/vok_tween_runtime.h"
#include "game/foundation/singleton.h"
#include "game/ui/widgets/gui_button.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class UI_GameUI : public Vok_ComponentSingletonObject<UI_GameUI> {
  LONGSHOT_COMPONENT(UI_GameUI)

 public:
  // Height of the star markers above the bar's centre line.
  static constexpr float kStarMarkerHeight = 40.0f;

  void Fields(engine::FieldVisitor& v) override;

  void pauseButton_OnClick(engine::SceneObject* sender);
  void OnWindUpdate(glm::vec3 direction, float intensity);
  void OnScoreGet(std::int32_t score);
  void GameBooster_OnClick(engine::SceneObject* sender);

  // The arrow's z angle for a wind direction: the unsigned angle from straight up, negative
  // when the wind blows to the right.
  static float WindArrowAngle(glm::vec3 direction);
  // The pop-up's text for a shot's score: "0" below 1, else "X" + score.
  static std::string HitScoreText(std::int32_t score);

  engine::Ref<engine::SceneObject> windUI;
  engine::Ref<engine::SceneObject> gameLevelUI;
  engine::Ref<engine::SceneObject> bulletUI;
  engine::Ref<engine::SceneObject> timeRaceUI;
  engine::Ref<engine::SceneObject> battleUI;
  engine::Ref<engine::SceneObject> scoreHUDUI;
  engine::Ref<engine::SceneObject> arrowIcon;
  engine::Ref<engine::Text> windText;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> hitScoreText;
  engine::Ref<engine::Slider> scoreSlider;
  std::vector<engine::Ref<Vok_TweenRuntime>> stars;
  engine::Ref<GUI_Button> pauseButton;
  engine::Ref<GUI_Button> clearWindButton;
  engine::Ref<GUI_Button> maxZoomButton;
  engine::Ref<GUI_Button> scoreBounsButton;
  float maxScore = 0.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowPanelsForMode();
  void PlaceStarMarkers();
  void UpdateScore();
  void HideWindWhenCleared();

  std::int32_t shownScore_ = -1;
  std::int32_t shownTarget_ = -1;
};

}  // namespace game
