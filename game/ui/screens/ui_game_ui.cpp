/*
 * Drives the in-game display from two sources: events of the game controller, which bring wind and
 * hit scores, and a poll in Update, which reads the running score and whether there is still wind.
 * Start makes the connections and picks the panels for the level's mode, which also sets maxScore,
 * the scale shared by the star markers and the score bar. Clicks go out to the booster component
 * on the pressed button or to the pause screen. Empty references are skipped.
 */
#include "game/ui/screens/ui_game_ui.h"

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/foundation/util.h"
#include "game/progress/game_level.h"
#include "game/ui/screens/ui_game_booster_ui.h"
#include "game/ui/screens/ui_pause_ui.h"
#include "game/ui/screens/ui_show_game_info.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace game {
namespace {

void SetShown(const engine::Ref<engine::SceneObject>& target, bool shown) {
  if (engine::SceneObject* o = target.get()) o->SetActive(shown);
}

// Restarts the runtime on the object, if it has one, from the beginning.
void Replay(engine::SceneObject* target) {
  if (!target) return;
  if (Vok_TweenRuntime* runtime = target->GetComponent<Vok_TweenRuntime>()) {
    runtime->Play();
    runtime->PlayAtTime(0);
  }
}

// Prefers the level in the running game's data and falls back to the controller's own reference;
// null when both are empty, which callers check.
GameLevel* CurrentLevel(GameController& controller) {
  if (GameLevel* level = controller.gamingData().gameLevel.get()) return level;
  return controller.gameLevel.get();
}

}  // namespace

void UI_GameUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("windUI", windUI);
  v.Field("gameLevelUI", gameLevelUI);
  v.Field("bulletUI", bulletUI);
  v.Field("timeRaceUI", timeRaceUI);
  v.Field("battleUI", battleUI);
  v.Field("scoreHUDUI", scoreHUDUI);
  v.Field("arrowIcon", arrowIcon);
  v.Field("windText", windText);
  v.Field("scoreText", scoreText);
  v.Field("hitScoreText", hitScoreText);
  v.Field("scoreSlider", scoreSlider);
  v.Field("stars", stars);
  v.Field("pauseButton", pauseButton);
  v.Field("clearWindButton", clearWindButton);
  v.Field("maxZoomButton", maxZoomButton);
  v.Field("scoreBounsButton", scoreBounsButton);
  // In Battle mode PlaceStarMarkers does not run, so the value given here stays in force for the
  // bar.
  v.Field("maxScore", maxScore);
}

// The angle comes from the direction's y share of its length, and the sign from x. A wind of (1,
// 0, 0) has cosine 0, so 90 degrees, turned to -90; (0, -1, 0) gives 180.
float UI_GameUI::WindArrowAngle(glm::vec3 direction) {
  const float length = glm::length(direction);
  if (!(length > 0.0f)) return 0.0f;  // no direction: the arrow stays upright
  // Rounding can push the quotient just past 1, where acos returns NaN; the clamp prevents that.
  const float cosine = std::clamp(direction.y / length, -1.0f, 1.0f);
  const float angle = glm::degrees(std::acos(cosine));
  return direction.x > 0.0f ? -angle : angle;
}

std::string UI_GameUI::HitScoreText(std::int32_t score) {
  if (score < 1) return "0";
  return fmt::format("X{}", score);
}

void UI_GameUI::Start() {
  GameController* controller = GameController::instance();
  if (controller) {
    controller->onWindUpdate.Connect(this, &UI_GameUI::OnWindUpdate);
    controller->onGetScore.Connect(this, &UI_GameUI::OnScoreGet);
  } else {
    engine::log::Warning("UI_GameUI: no game controller in the scene");
  }
  SetShown(windUI, controller && controller->haveWind());

  if (GUI_Button* b = pauseButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { pauseButton_OnClick(sender); });
  // The three boosters share a handler, which tells them apart by the component on the sender.
  for (const engine::Ref<GUI_Button>& booster : {clearWindButton, maxZoomButton, scoreBounsButton})
    if (GUI_Button* b = booster.get())
      b->SetNewListener([this](engine::SceneObject* sender) { GameBooster_OnClick(sender); });

  // Has to precede UpdateScore, which divides by the maxScore set on this path.
  ShowPanelsForMode();
  SetShown(scoreHUDUI, false);
  UpdateScore();
}

// Each case sets the same four panels and the pause button, on or off, so the result does not
// depend on what the scene had shown before. Without a level the authored state stays.
void UI_GameUI::ShowPanelsForMode() {
  GameController* controller = GameController::instance();
  GameLevel* level = controller ? CurrentLevel(*controller) : nullptr;
  if (!level) return;
  engine::SceneObject* pause = pauseButton ? pauseButton->gameObject() : nullptr;
  switch (level->gameMode()) {
    case ShootingGameMode::Battle:
      SetShown(gameLevelUI, false);
      SetShown(bulletUI, false);
      SetShown(timeRaceUI, false);
      SetShown(battleUI, true);
      if (pause) pause->SetActive(false);
      break;
    case ShootingGameMode::TimeGame:
      // The bar and its markers show the way to the stars in a race against time as well.
      PlaceStarMarkers();
      SetShown(gameLevelUI, true);
      SetShown(bulletUI, false);
      SetShown(timeRaceUI, true);
      SetShown(battleUI, false);
      if (pause) pause->SetActive(true);
      break;
    case ShootingGameMode::Bullet:
      PlaceStarMarkers();
      SetShown(gameLevelUI, true);
      SetShown(bulletUI, true);
      SetShown(timeRaceUI, false);
      SetShown(battleUI, false);
      if (pause) pause->SetActive(true);
      break;
  }
}

// Computes the positions first and writes them at the end. A marker sits at its star's share of
// the three-star score, with x running from minus half the bar's width to plus half: on a bar 400
// wide, 300 of 600 points gives 400 * 0.5 - 200 = 0. The second pass goes from right to left, so a
// shift carries on to the next star: with half widths of 20, stars at 170 and 200 end at 160 and
// 200.
void UI_GameUI::PlaceStarMarkers() {
  GameController* controller = GameController::instance();
  GameLevel* level = controller ? CurrentLevel(*controller) : nullptr;
  if (!level) return;
  maxScore = static_cast<float>(level->GetStarScore(3));
  engine::Slider* slider = scoreSlider.get();
  engine::RectTransform* rect = slider ? slider->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  const float width = rect ? rect->width() : 0.0f;
  std::vector<float> xs(stars.size(), 0.0f), halfWidths(stars.size(), 0.0f);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    Vok_TweenRuntime* marker = stars[i].get();
    if (!marker) continue;
    // Slot 0 holds the first star, hence the + 1.
    const float needed = static_cast<float>(level->GetStarScore(static_cast<int>(i) + 1));
    // A three-star score of 0 means every star is earned at once: the markers sit at the end.
    const float share = maxScore > 0.0f ? std::clamp(needed / maxScore, 0.0f, 1.0f) : 1.0f;
    // Settle the marker's rect first, or its authored anchored position would win over this one.
    if (engine::RectTransform* markerRect = engine::RectOf(marker->object())) {
      markerRect->SyncWithAncestors();
      halfWidths[i] = markerRect->width() * 0.5f;
    }
    xs[i] = width * share - width * 0.5f;
  }
  // Close thresholds would stack the stars on one another: each keeps its place or moves left
  // until it clears the next one, so the last star still marks the full score.
  for (std::size_t i = stars.size(); i-- > 1;)
    if (stars[i - 1].get() && stars[i].get()) xs[i - 1] = std::min(xs[i - 1], xs[i] - halfWidths[i] - halfWidths[i - 1]);
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (Vok_TweenRuntime* marker = stars[i].get()) marker->transform().SetLocalPosition({xs[i], kStarMarkerHeight, 0.0f});
}

void UI_GameUI::Update() {
  UpdateScore();
  HideWindWhenCleared();
}

void UI_GameUI::UpdateScore() {
  GameController* controller = GameController::instance();
  GameLevel* level = controller ? CurrentLevel(*controller) : nullptr;
  if (!level) return;
  const std::int32_t score = controller->gamingData().gameScore;
  const std::int32_t target = level->GetStarScore(3);
  // Both shown values start at -1, so a score of 0 is still written the first time; afterwards the
  // string is built again only on a change.
  if (score != shownScore_ || target != shownTarget_) {
    shownScore_ = score;
    shownTarget_ = target;
    if (engine::Text* label = scoreText.get()) label->SetText(fmt::format("{}/{}", score, target));
  }
  if (engine::Slider* slider = scoreSlider.get())
    slider->SetValueWithoutNotify(maxScore > 0.0f ? static_cast<float>(score) / maxScore : 0.0f);
}

void UI_GameUI::HideWindWhenCleared() {
  // A cleared wind raises no event: the panel goes once the game really has no wind any more.
  GameController* controller = GameController::instance();
  engine::SceneObject* wind = windUI.get();
  if (controller && wind && wind->activeSelf() && !controller->haveWind()) wind->SetActive(false);
}

void UI_GameUI::OnWindUpdate(glm::vec3 direction, float intensity) {
  if (engine::SceneObject* arrow = arrowIcon.get())
    arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, WindArrowAngle(direction)});
  if (engine::Text* label = windText.get()) {
    // The label is reset first because the last call reads it back as the prefix: if it reads
    // Wind, an intensity of 2.5 gives Wind:2.50. Without the reset the former number would stay in
    // front of the new one.
    label->SetText("Wind");
    Util::SetText(label, "Wind");
    label->SetText(fmt::format("{}:{:.2f}", label->text(), intensity));
  }
  SetShown(windUI, true);
  Replay(windUI.get());
}

void UI_GameUI::OnScoreGet(std::int32_t score) {
  if (engine::Text* label = hitScoreText.get()) label->SetText(HitScoreText(score));
  SetShown(scoreHUDUI, true);
  Replay(scoreHUDUI.get());
}

// The result of UseBooster is dropped: a spent or empty booster returns false, and the click has
// no effect.
void UI_GameUI::GameBooster_OnClick(engine::SceneObject* sender) {
  UI_GameUI_GameBoosterUI* booster = sender ? sender->GetComponent<UI_GameUI_GameBoosterUI>() : nullptr;
  if (!booster) return;
  // The clear-wind booster's wind stays on show: it still bends the next shot, and the panel
  // goes when the next draw clears it (HideWindWhenCleared).
  booster->UseBooster();
}

void UI_GameUI::pauseButton_OnClick(engine::SceneObject*) {
  if (UI_PauseUI* pause = UI_PauseUI::instance()) pause->Show();
  else engine::log::Warning("UI_GameUI: no pause screen in the scene");
}

}  // namespace game
