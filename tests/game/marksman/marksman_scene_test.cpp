// The aiming aids in the real game scene, played through the input queue: the miss line of a
// shot aimed off the centre, the review's impacts and the best group kept in the store, holding
// the breath with the space bar or with a second finger on a steady button, and the switches.
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/anim/vok_tween_runtime.h"
#include "game/autoplay/auto_player.h"
#include "game/foundation/local_save.h"
#include "game/marksman/feature_switches.h"
#include "game/marksman/hold_breath.h"
#include "game/marksman/shot_log.h"
#include "game/marksman/ui_breath_bar.h"
#include "game/marksman/ui_miss_reason_ui.h"
#include "game/marksman/ui_shot_review_button.h"
#include "game/marksman/ui_shot_review_ui.h"
#include "game/marksman/ui_steady_button.h"
#include "game/progress/game_level.h"
#include "game/targets/shooting_target.h"
#include "tests/game/pictures/driver/game_scene_driver.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace game::testing {
namespace {

using PlayerStatus = ShootingPlayerController::PlayerStatus;
using State = marksman::BreathModel::State;
// Frames in a second of game time. The driver steps in frames, so durations below are multiples of
// this.
constexpr int kSecond = 60;

// A Bullet level with one standing ring target and no wind: every shot goes where it is aimed.
LevelChoice StillLevel() {
  const auto level = GameSceneDriver::FindLevel([](const GameLevel& l) {
    return l.gameMode() == ShootingGameMode::Bullet && !l.haveWind() && !GameSceneDriver::HasMovingArrangement(l);
  });
  // This function returns a value, so a fatal ASSERT cannot be used here. The fallback choice lets
  // it return after a recorded failure.
  EXPECT_TRUE(level.has_value());
  return level.value_or(LevelChoice{});
}

// Gives the first match, or null when the scene has none, so callers check the result before using
// it.
template <class T>
T* Find(engine::World& world) {
  const std::vector<T*> all = world.FindAll<T>(true);
  return all.empty() ? nullptr : all.front();
}

glm::vec2 ScreenCentreOf(engine::RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
  return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

// The sight camera's turn away from the sway's rest pose, in degrees.
float SwayAngle(ShootingPlayerController& shooter) {
  engine::Camera* sight = shooter.redDotCamera();
  const glm::vec3 rest = sight->gameObject()->GetComponent<Vok_TweenRuntime>()->firstTween()->fromVector();
  glm::vec3 now = sight->transform().localEulerAngles();
  // Euler angles may be reported from 0 to 360. A turn of -0.5 degrees would then read as 359.5
  // and swamp the result, so values above 180 are moved down by a full turn.
  for (int i = 0; i < 3; ++i)
    if (now[i] > 180) now[i] -= 360;
  return glm::length(now - rest);
}

// Boots the game scene for each test on a level without wind or moving targets. The accessors
// dereference their result without a check, so they may be used only after the boot succeeded.
class MarksmanScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(driver.Boot(StillLevel())) << driver.error();
  }

  ShootingPlayerController& shooter() { return *driver.shooter(); }
  ShootingTarget& target() { return *Find<ShootingTarget>(driver.world()); }

  // Points the view (with the gun up and the finger still down) so its line meets the target's
  // face `offset` (right, up) from the centre.
  void AimAt(glm::vec2 offset) {
    const glm::vec3 eye = shooter().mainCamera()->position();
    const glm::vec3 point = target().transform().position() + glm::vec3(offset, 0);
    const glm::vec3 d = glm::normalize(point - eye);
    // Yaw is measured from the +z axis towards +x. Pitch is negated because a positive rotateViewY
    // turns the view down. A point 10 m ahead and 0.5 m to the right gives a yaw of about 2.9
    // degrees and a pitch of 0.
    shooter().rotateViewX = glm::degrees(std::atan2(d.x, d.z));
    shooter().rotateViewY = -glm::degrees(std::asin(d.y));
    driver.Step(2);
  }

  void Click(engine::RectTransform& rect) {
    driver.Press(ScreenCentreOf(rect));
    // Press and release fall on separate frames, so the UI sees the button go down before it comes
    // up.
    driver.Step();
    driver.Release();
    driver.Step();
  }

  GameSceneDriver driver;
};

TEST_F(MarksmanScene, AShotAimedOffTheCentreSaysHowFarItsAimWasOffAndAGoodOneSaysNothing) {
  UI_MissReasonUI* miss = Find<UI_MissReasonUI>(driver.world());
  ASSERT_NE(miss, nullptr);
  ASSERT_TRUE(driver.RaiseGun());
  AimAt({0.5f, 0});
  ASSERT_TRUE(driver.FireAndWaitForFlight());
  // The line appears with the score, after the bullet's flight, so the test polls for up to twenty
  // seconds instead of assuming a fixed delay.
  ASSERT_TRUE(driver.StepUntil([&] { return miss->group->activeSelf(); }, 20 * kSecond)) << "no line with the score";
  EXPECT_EQ(miss->line->text(), "Aim was 0.5 m off, right");
  ASSERT_TRUE(driver.WaitForNextShot());
  EXPECT_FALSE(miss->group->activeSelf()) << "the line goes with the hit display";

  ASSERT_TRUE(driver.RaiseGun());
  AimAt({0.05f, -0.1f});   // inside the second ring
  ASSERT_TRUE(driver.FireAndWaitForFlight());
  ASSERT_TRUE(driver.WaitForNextShot());
  EXPECT_FALSE(miss->group->activeSelf());
  // A hidden group alone could still have a line waiting to be shown, so the stored text is
  // checked too.
  EXPECT_EQ(miss->pendingLine(), "");
}

TEST_F(MarksmanScene, TheReviewShowsWhereEachBulletStruckAndKeepsTheLevelsBestGroup) {
  // Aims are in firing order. Shot i in the log is later compared with aim i, so a shot must not
  // be fired without an entry here.
  const std::vector<glm::vec2> aims{{0.1f, 0}, {-0.1f, 0.05f}, {0, -0.3f}, {0.3f, 0.3f}, {0, 0}};
  for (const glm::vec2 aim : aims) {
    // A finished game takes no further shots, so the loop stops before trying to raise the gun.
    if (driver.game()->isGameOver()) break;
    ASSERT_TRUE(driver.RaiseGun());
    AimAt(aim);
    ASSERT_TRUE(driver.FireAndWaitForFlight());
    ASSERT_TRUE(driver.WaitForNextShot());
  }
  ASSERT_TRUE(driver.StepUntil([&] { return driver.game()->isGameOver(); }, 30 * kSecond));
  ShotLog* log = ShotLog::instance();
  ASSERT_NE(log, nullptr);
  ASSERT_EQ(log->shots().size(), static_cast<std::size_t>(driver.game()->gamingData().fireCount));

  // Each impact is where the shot was aimed, on the target's face, and its ring is the shot's score.
  const float width = target().targetRadius / static_cast<float>(target().ringCount());
  for (std::size_t i = 0; i < log->shots().size(); ++i) {
    const ShotLog::Shot& shot = log->shots()[i];
    ASSERT_EQ(shot.impacts.size(), 1u) << "shot " << i;
    EXPECT_NEAR(shot.impacts[0].offset.x, aims[i].x, 0.01f) << "shot " << i;
    EXPECT_NEAR(shot.impacts[0].offset.y, aims[i].y, 0.01f) << "shot " << i;
    const int ring = static_cast<int>(std::floor(glm::length(shot.impacts[0].offset) / width));
    EXPECT_EQ(shot.score, target().GetRingData(ring)->ring) << "shot " << i;
  }
  const ShotLog::Review review = log->MakeReview();
  const GameLevel& level = *driver.game()->gamingData().gameLevel;
  ASSERT_TRUE(ShotLog::BestGroup(level).has_value()) << "saved when the game ended";
  // The stored best is the spread of this very group, as computed again by the review.
  EXPECT_FLOAT_EQ(*ShotLog::BestGroup(level), review.stats.spread);
  EXPECT_TRUE(log->newBestGroup());

  // The end screen's button opens the page: a mark per impact, the last one highlighted.
  driver.Step(2 * kSecond);
  UI_ShotReviewButton* button = nullptr;
  // More than one review button can exist. The check covers the parents too, because a button that
  // is active itself is still invisible under an inactive panel.
  for (UI_ShotReviewButton* b : driver.world().FindAll<UI_ShotReviewButton>())
    if (b->button && b->button->gameObject()->activeInHierarchy()) button = b;
  ASSERT_NE(button, nullptr) << "no review button on the end screen";
  Click(*engine::RectOf(*button->button->gameObject()));
  UI_ShotReviewUI* page = log->page.get();
  ASSERT_TRUE(page->gameObject()->activeInHierarchy());
  int marks = 0;
  const engine::SceneObject* faceObject = page->face->gameObject();
  for (std::size_t i = 0; i < faceObject->childCount(); ++i)
    if (const engine::SceneObject* child = faceObject->child(i); child->activeSelf() && child->name().rfind("Mark", 0) == 0)
      ++marks;
  EXPECT_EQ(marks, static_cast<int>(aims.size()));
  // Looks for the unit and the opening bracket alone, so the test does not depend on the measured
  // figures.
  EXPECT_NE(page->groupText->text().find(" m ("), std::string::npos) << page->groupText->text();
  Click(*engine::RectOf(*page->backButton->gameObject()));
  EXPECT_FALSE(page->gameObject()->activeInHierarchy());
  Click(*engine::RectOf(*button->button->gameObject()));
  ASSERT_TRUE(page->gameObject()->activeInHierarchy()) << "opens again";
  driver.world().input().QueueKeyDown(engine::Key::Back);
  driver.Step(2);
  EXPECT_FALSE(page->gameObject()->activeInHierarchy()) << "the back key goes back too";

  // A wider group later leaves the best alone; a tighter one replaces it.
  const float best = *ShotLog::BestGroup(level);
  // A hand-made shot 0.9 m to the right of the centre. The widest pair so far is about 0.67 m,
  // from (0, -0.3) to (0.3, 0.3); the new impact lies about 1.0 m from the one at (-0.1, 0.05), so
  // the group becomes wider than the saved best.
  FireData wide;
  wide.targets.emplace_back(&target());
  wide.targetPositions.push_back(target().transform().position() + glm::vec3(0.9f, 0, 0));
  log->Record(wide, std::nullopt);
  log->SaveBestGroup(level);
  EXPECT_FALSE(log->newBestGroup());
  EXPECT_FLOAT_EQ(*ShotLog::BestGroup(level), best);
  // Replaces the saved best with 5 m, which makes the same group of about 1.0 m an improvement
  // without firing more shots.
  LocalSave::SetFloat(ShotLog::BestGroupKey(level), 5.0f);
  log->SaveBestGroup(level);
  EXPECT_TRUE(log->newBestGroup());
  EXPECT_FLOAT_EQ(*ShotLog::BestGroup(level), log->MakeReview().stats.spread);
}

TEST_F(MarksmanScene, HoldingTheSpaceBarStillsTheScopeForThreeSecondsThenItSwaysWider) {
  HoldBreath* hold = Find<HoldBreath>(driver.world());
  UI_BreathBar* bar = Find<UI_BreathBar>(driver.world());
  ASSERT_TRUE(hold && bar);
  ASSERT_TRUE(driver.RaiseGun());
  // One sway pass without holding: the widest turn of the scope.
  float free = 0;
  for (int i = 0; i < 3 * kSecond; ++i) {
    driver.Step();
    free = std::max(free, SwayAngle(shooter()));
  }
  // The later limits are fractions and multiples of this value, so it has to be clearly above zero
  // for them to mean anything.
  ASSERT_GT(free, 0.1f);
  EXPECT_TRUE(bar->group->activeSelf()) << "the breath bar shows while aiming";
  EXPECT_TRUE(bar->keyHint->activeSelf() && !bar->touchGroup->activeSelf()) << "a desktop hints at the space bar";

  driver.world().input().QueueKeyDown(engine::Key::Space);
  // Gives the damping half a second to take hold before the sway is measured.
  driver.Step(kSecond / 2);
  float held = 0;
  for (int i = 0; i < 2 * kSecond; ++i) {
    driver.Step();
    held = std::max(held, SwayAngle(shooter()));
  }
  EXPECT_EQ(hold->model().state(), State::Holding);
  EXPECT_LT(held, free * 0.25f);
  // About 2.5 s of the 3 s have been used, which leaves roughly a sixth of the breath.
  EXPECT_LT(bar->fill->fillAmount(), 0.3f);
  EXPECT_EQ(shooter().breatheAudio->volume(), 0.0f) << "no breathing while it is held";
  EXPECT_EQ(driver.playerStatus(), PlayerStatus::Aim) << "the space bar does not fire";
  // The space bar is also the screenshot key, so holding the breath has to keep that action from
  // running.
  EXPECT_TRUE(driver.world().application().TakeScreenshotRequests().empty()) << "nor take a screenshot while aiming";

  // About half a second of breath is left, so one second is enough to reach the gasp.
  ASSERT_TRUE(driver.StepUntil([&] { return hold->model().state() == State::Gasping; }, kSecond));
  float gasp = 0;
  // Stops as soon as the breath is full again, so the peak comes from the gasp itself.
  for (int i = 0; i < 2 * kSecond && hold->model().state() == State::Gasping; ++i) {
    driver.Step();
    gasp = std::max(gasp, SwayAngle(shooter()));
  }
  EXPECT_GT(gasp, free * 1.2f);
  EXPECT_GT(shooter().breatheAudio->pitch(), 1.0f);
  // The key must come up here, so that the press after the shot counts as a new one.
  driver.world().input().QueueKeyUp(engine::Key::Space);
  ASSERT_TRUE(driver.FireAndWaitForFlight());
  EXPECT_FALSE(bar->group->activeSelf());
  ASSERT_TRUE(driver.WaitForNextShot());
  driver.world().input().QueueKeyDown(engine::Key::Space);
  driver.Step();
  EXPECT_EQ(driver.world().application().TakeScreenshotRequests().size(), 1u) << "between shots it still does";
}

TEST_F(MarksmanScene, ASecondFingerOnASteadyButtonHoldsTheBreathWithoutFiringOrCancelling) {
  // Set before the gun is raised, so that the aiming view treats the device as a touch device.
  driver.world().application().SetPlatform(engine::RuntimePlatform::Android);
  HoldBreath* hold = Find<HoldBreath>(driver.world());
  ASSERT_TRUE(hold);
  ASSERT_EQ(hold->steadyButtons.size(), 2u);
  // While the gun comes up, a second finger on the button neither cancels nor holds.
  driver.Press(driver.FreePoint());
  // Ten frames bring the gun part of the way up. The next check needs it still in ToAim.
  driver.Step(10);
  ASSERT_EQ(driver.playerStatus(), PlayerStatus::ToAim);
  engine::RectTransform& left = *engine::RectOf(*hold->steadyButtons[0]->gameObject());
  // Touch 11 is separate from the aiming finger, which stays down. It also stays on the button
  // until the gun is up, so the hold must start without a fresh press.
  driver.world().input().QueueTouchDown(11, ScreenCentreOf(left));
  driver.Step(5);
  EXPECT_EQ(driver.playerStatus(), PlayerStatus::ToAim);
  ASSERT_TRUE(driver.StepUntilStatus(PlayerStatus::Aim, 2 * kSecond));
  driver.Step(2);
  EXPECT_EQ(hold->model().state(), State::Holding) << "held from the right finger once the gun is up";

  driver.world().input().QueueTouchUp(11);
  driver.Step(3);
  EXPECT_EQ(driver.playerStatus(), PlayerStatus::Aim) << "lifting the second finger is not the trigger";
  // Ready and not Gasping, because the finger was lifted with breath to spare.
  EXPECT_EQ(hold->model().state(), State::Ready);
  engine::RectTransform& right = *engine::RectOf(*hold->steadyButtons[1]->gameObject());
  driver.world().input().QueueTouchDown(12, ScreenCentreOf(right));
  driver.Step(3);
  EXPECT_EQ(hold->model().state(), State::Holding) << "the other hand's button";
  // The second finger leaves first, so the shot that follows can come only from lifting the aiming
  // finger.
  driver.world().input().QueueTouchUp(12);
  ASSERT_TRUE(driver.FireAndWaitForFlight()) << "the aiming finger still fires";
}

TEST_F(MarksmanScene, TheAutomaticPlayerHoldsItsBreathWhileItsGunIsUpAndLetsGoWithTheShot) {
  HoldBreath* hold = Find<HoldBreath>(driver.world());
  driver.StartAutoPlayer(1.0f);
  ASSERT_TRUE(driver.StepUntilStatus(PlayerStatus::Aim, 5 * kSecond));
  driver.Step(3);
  EXPECT_TRUE(driver.world().input().keyHeld(engine::Key::Space));
  EXPECT_EQ(hold->model().state(), State::Holding);
  // It fires once the scope has settled, not before.
  int heldFrames = 0;
  // Starts at full sway, so the final check fails if the loop never runs.
  float swayAtRelease = 1;
  while (driver.playerStatus() == PlayerStatus::Aim && heldFrames < 10 * kSecond) {
    // Read before the step, so after the loop it holds the sway of the last frame spent aiming,
    // just before the shot.
    swayAtRelease = hold->model().swayScale();
    driver.Step();
    ++heldFrames;
  }
  // Three frames of aiming had already passed before the counting began, hence the allowance.
  EXPECT_GE(heldFrames, kSecond * AutoPlayer::kBreathSettleSeconds - 3);
  EXPECT_LT(swayAtRelease, 0.3f);
  ASSERT_TRUE(driver.StepUntilStatus(PlayerStatus::BulletFly, 10 * kSecond));
  driver.Step(2);
  // The automatic player holds the real key, so it has to release it, or the key would stay down
  // after the shot.
  EXPECT_FALSE(driver.world().input().keyHeld(engine::Key::Space));
}

TEST_F(MarksmanScene, SwitchedOffTheAidsStayAway) {
  LocalSave::SetInt(marksman::kShotReviewKey, 0);
  LocalSave::SetInt(marksman::kWhyMissedKey, 0);
  LocalSave::SetInt(marksman::kHoldBreathKey, 0);
  // SetUp booted the scene before the switches were changed, so it is loaded again for its objects
  // to start with the aids off.
  driver.world().LoadScene("Scene01");
  driver.Step(2);
  ASSERT_TRUE(driver.RaiseGun());
  // An aim 0.6 m off is farther out than the one that produces a miss line when the aids are on.
  AimAt({0.6f, 0});
  driver.world().input().QueueKeyDown(engine::Key::Space);
  driver.Step(kSecond);
  // Looked up after the reload, since a pointer taken earlier would belong to the previous scene.
  HoldBreath* hold = Find<HoldBreath>(driver.world());
  // A full second with the key down while aiming must not start a hold.
  EXPECT_EQ(hold->model().state(), State::Ready);
  EXPECT_FALSE(Find<UI_BreathBar>(driver.world())->group->activeSelf());
  driver.world().input().QueueKeyUp(engine::Key::Space);
  ASSERT_TRUE(driver.FireAndWaitForFlight());
  UI_MissReasonUI* miss = Find<UI_MissReasonUI>(driver.world());
  ASSERT_TRUE(driver.WaitForNextShot());
  // Checked once the next shot is ready, by which time an enabled aid would have had its chance to
  // prepare a line.
  EXPECT_EQ(miss->pendingLine(), "");
  EXPECT_FALSE(miss->group->activeSelf());
  EXPECT_FALSE(ShotLog::instance()->reviewOffered());
}

}  // namespace
}  // namespace game::testing
