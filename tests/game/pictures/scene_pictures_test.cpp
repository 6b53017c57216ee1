// Pictures of one Bullet level of the real game scene, played through the input queue: the
// aiming view through the scope, the bullet chase, the hit display, the level-complete,
// level-lost and pause screens. Each is saved in artifacts/ and judged from its pixels.
#include "tests/game/pictures/scene_checks.h"
#include "tests/game/pictures/scene_picture_fixture.h"

#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/autoplay/auto_player.h"
#include "game/progress/game_level.h"
#include "game/targets/shooting_bullet.h"
#include "game/ui/screens/ui_game_ui.h"
#include "game/ui/screens/ui_level_complete_ui.h"
#include "game/ui/screens/ui_level_lose_ui.h"
#include "game/ui/screens/ui_pause_ui.h"
#include "game/ui/screens/ui_red_dot_ui.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::testing {
namespace {

using PlayerStatus = ShootingPlayerController::PlayerStatus;
using GameStatus = GameController::GameStatus;

constexpr int kSecond = 60;   // frames

// A Bullet level whose arrangement stands still: the pictures are the same on every run.
LevelChoice StandingBulletLevel() {
  const auto level = GameSceneDriver::FindLevel([](const GameLevel& l) {
    return l.gameMode() == ShootingGameMode::Bullet && !GameSceneDriver::HasMovingArrangement(l);
  });
  EXPECT_TRUE(level.has_value()) << "no Bullet level with a standing arrangement";
  return level.value_or(LevelChoice{});
}

class ScenePictures : public ScenePictureTest {
 protected:
  GameController& game() { return *driver().game(); }
  ShootingPlayerController& shooter() { return *driver().shooter(); }

  // The reticle's screen rectangle (empty when the scene has none).
  PixelRect Reticle() {
    for (UI_RedDotUI* reticle : driver().world().FindAll<UI_RedDotUI>())
      if (engine::RectTransform* dot = reticle->redDot.get()) return ScreenRectOf(*dot);
    return {};
  }

  // Plays the level's shots looking up, away from the targets: the first shot tilts the view
  // all the way up, which the view keeps, and every shot misses.
  void MissEveryShot() {
    bool tilted = false;
    for (int shot = 0; shot < 40 && !game().isGameOver(); ++shot) {
      ASSERT_TRUE(driver().RaiseGun()) << "shot " << shot << ": the gun never came up";
      if (!tilted) {
        driver().Move(driver().fingerPosition() + glm::vec2(0, 900));
        driver().Step(3 * kSecond);
        tilted = true;
      }
      ASSERT_TRUE(driver().FireAndWaitForFlight()) << "shot " << shot;
      ASSERT_TRUE(driver().WaitForNextShot()) << "shot " << shot;
    }
  }
};

TEST_F(ScenePictures, AShotIsAimedThroughTheScopeChasedAndShownAtItsImpact) {
  Boot(StandingBulletLevel());
  driver().StartAutoPlayer(1.0f);
  ASSERT_TRUE(driver().StepUntilStatus(PlayerStatus::Aim, 5 * kSecond));

  // The automatic player fires a few frames after its aim comes to rest: take the picture on
  // the first still frame.
  engine::Camera* camera = shooter().mainCamera();
  ASSERT_NE(camera, nullptr);
  glm::vec3 lastForward = camera->forward();
  const bool still = driver().StepUntil(
      [&] {
        const glm::vec3 forward = camera->forward();
        const float turned = glm::degrees(std::acos(std::clamp(glm::dot(forward, lastForward), -1.0f, 1.0f)));
        lastForward = forward;
        return driver().playerStatus() != PlayerStatus::Aim || turned < 0.02f;
      },
      8 * kSecond);
  ASSERT_TRUE(still && driver().playerStatus() == PlayerStatus::Aim) << "the aim never came to rest before the shot";
  const std::vector<Rgb> paints = RingPaints(game());
  ASSERT_FALSE(paints.empty());
  {
    const Picture& aim = Take("scene_aim");
    const PixelRect reticle = Reticle();
    const glm::vec2 centre = glm::vec2(reticle.min + reticle.max) * 0.5f;
    const int size = reticle.max.x - reticle.min.x;
    EXPECT_LT(glm::distance(centre, screenCentre()), 4.0f) << "the reticle should sit in the middle of the view";
    EXPECT_GT(size, kWidth / 4) << "the reticle should span the scope's lens, not a spot";
    const double rings = ShareOf(DiagonalSamples(aim, centre, 14, 60), paints);
    EXPECT_GT(rings, 0.8) << "the reticle's centre should sit on the target's rings; beside it "
                          << Describe(aim.At(static_cast<int>(centre.x) + 20, static_cast<int>(centre.y) + 20));
    // The crosshair: dark lines along the reticle's axes that the diagonals do not have.
    const int inner = std::max(8, size / 8), outer = std::max(inner + 8, size * 2 / 5);
    for (glm::vec2 axis : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
      const glm::vec2 diagonal = glm::normalize(axis + glm::vec2(axis.y, -axis.x));
      EXPECT_GT(DarkAlong(aim, centre, axis, inner, outer), DarkAlong(aim, centre, diagonal, inner, outer) + 0.3)
          << "no crosshair line along (" << axis.x << ", " << axis.y << ")";
    }
    // The scope picture is a scene, not a flat fill.
    EXPECT_GT(aim.DistinctColours(aim.whole()), 50);
  }

  // Once the bullet has drawn a little ahead of the chasing camera, the picture holds both the
  // bullet and the range it flies over.
  ASSERT_TRUE(driver().StepUntilStatus(PlayerStatus::BulletFly, kSecond));
  const engine::Ref<ShootingBullet> bullet = shooter().currentFireBullet;
  ASSERT_NE(bullet.get(), nullptr);
  ASSERT_TRUE(shooter().fireData && !shooter().fireData->targetPositions.empty());
  constexpr float kAhead = 2.5f;   // world units
  ASSERT_TRUE(driver().StepUntil(
      [&] { return !bullet.get() || glm::distance(bullet->transform().position(), camera->position()) >= kAhead; },
      10 * kSecond));
  ASSERT_TRUE(bullet.get() && driver().playerStatus() == PlayerStatus::BulletFly) << "the chase ended too soon";
  {
    Take("scene_chase");
    const glm::vec3 onScreen = camera->WorldToScreenPoint(bullet->transform().position());
    EXPECT_GT(onScreen.z, 0) << "the bullet is behind the chasing camera";
    EXPECT_LT(glm::distance(glm::vec2(onScreen), screenCentre()), kWidth * 0.2f) << "the camera lost the bullet";
    // The bullet is drawn where it is. Its smoke trail is hidden for this check: the chasing
    // camera sits on the bullet's path, inside the trail, which washes the bullet out (reported
    // to the scene's author; the saved picture shows it as the player sees it).
    const std::vector<Rgb> bulletPaints = MeshPaints(*bullet->gameObject());
    ASSERT_FALSE(bulletPaints.empty());
    std::vector<engine::ParticleEmitter*> trail;
    for (engine::ParticleEmitter* emitter : bullet->gameObject()->GetComponentsInChildren<engine::ParticleEmitter>())
      if (emitter->enabled()) trail.push_back(emitter);
    for (engine::ParticleEmitter* emitter : trail) emitter->SetEnabled(false);
    const Picture bare = Draw();
    for (engine::ParticleEmitter* emitter : trail) emitter->SetEnabled(true);
    EXPECT_GT(bare.Share(PixelRect::Around(glm::vec2(onScreen), 4), [&](Rgb c) { return IsOneOf(c, bulletPaints); }),
              0.3)
        << "the bullet is not seen at its place; there " << Describe(bare.At(int(onScreen.x), int(onScreen.y)));
    EXPECT_FALSE(shooter().gunRoot() && shooter().gunRoot()->activeInHierarchy())
        << "the gun should be hidden during the chase";
  }

  ASSERT_TRUE(driver().StepUntilStatus(PlayerStatus::ShowHitPos, 10 * kSecond));
  ASSERT_TRUE(shooter().fireData && !shooter().fireData->targetPositions.empty());
  ASSERT_GT(shooter().fireData->ring, 0) << "a steady automatic player should hit";
  driver().Step(kSecond / 2);   // the zoom onto the impact has run
  ASSERT_EQ(driver().playerStatus(), PlayerStatus::ShowHitPos);
  {
    const Picture& hit = Take("scene_hit");
    const glm::vec3 impact = camera->WorldToScreenPoint(shooter().fireData->targetPositions.back());
    EXPECT_LT(camera->fieldOfView, shooter().standardField) << "the view should zoom onto the impact";
    // A dark hole at the impact, on the target's rings.
    EXPECT_GT(hit.Share(PixelRect::Around(glm::vec2(impact), 2), [](Rgb c) { return Luminance(c) < 70; }), 0.6)
        << "no bullet hole at the impact: " << Describe(hit.At(int(impact.x), int(impact.y)));
    EXPECT_GT(ShareOf(DiagonalSamples(hit, glm::vec2(impact), 150, 400), paints), 0.7)
        << "the impact should be seen on the target's rings";
  }
}

TEST_F(ScenePictures, TheLevelCompleteScreenShowsTheStarsWon) {
  Boot(StandingBulletLevel());
  driver().StartAutoPlayer(1.0f);
  ASSERT_TRUE(driver().StepUntil([&] { return game().isGameOver(); }, 180 * kSecond));
  ASSERT_EQ(game().gameStatus, GameStatus::LevelComplete);
  UI_LevelCompleteUI* screen = nullptr;
  ASSERT_TRUE(driver().StepUntil(
      [&] {
        screen = UI_LevelCompleteUI::instance();
        return Active(screen);
      },
      3 * kSecond));
  driver().Step(kSecond);   // whatever the screen animates on opening
  const int stars = game().gamingData().starLevel;
  ASSERT_GE(stars, 1);
  const Picture& shot = Take("scene_level_complete");
  EXPECT_FALSE(Active(UI_GameUI::instance())) << "the in-game display should be gone";

  // The star strip: gold stars for those won, grey ones for the rest, left to right.
  ASSERT_NE(screen->starLevelImage.get(), nullptr);
  const PixelRect strip = ScreenRectOf(*screen->starLevelImage->gameObject()->GetComponent<engine::RectTransform>());
  const auto gold = [](Rgb c) { return c.r > 200 && c.g > 140 && c.b < 140 && c.r - c.b > 90; };
  const int third = (strip.max.x - strip.min.x) / 3;
  for (int star = 0; star < 3; ++star) {
    const PixelRect column{{strip.min.x + star * third, strip.min.y}, {strip.min.x + (star + 1) * third, strip.max.y}};
    const double share = shot.Share(column, gold);
    if (star < stars) EXPECT_GT(share, 0.1) << "star " << star + 1 << " of " << stars << " should be gold";
    else EXPECT_LT(share, 0.02) << "star " << star + 1 << " was not won but looks gold";
  }
}

TEST_F(ScenePictures, MissingEveryShotShowsTheLevelLostScreen) {
  Boot(StandingBulletLevel());
  MissEveryShot();
  ASSERT_EQ(game().gameStatus, GameStatus::LevelLose);
  driver().Step(kSecond);
  UI_LevelLoseUI* screen = UI_LevelLoseUI::instance();
  ASSERT_TRUE(Active(screen));
  const Picture& shot = Take("scene_level_lost");
  EXPECT_FALSE(Active(UI_GameUI::instance()));
  engine::Image* panel = LargestPanel(*screen);
  ASSERT_NE(panel, nullptr) << "the lose screen has no panel";
  PixelRect inner = ScreenRectOf(*panel->gameObject()->GetComponent<engine::RectTransform>());
  const glm::ivec2 margin = (inner.max - inner.min) / 5;
  inner = {inner.min + margin, inner.max - margin};
  const Rgb paint = ToRgb(panel->color());
  EXPECT_GT(shot.Share(inner, [&](Rgb c) { return ColourDistance(c, paint) < 40; }), 0.3)
      << "the lose panel " << Describe(paint) << " should be drawn";
}

TEST_F(ScenePictures, ThePauseScreenStopsTheGameAndDimsTheView) {
  Boot(StandingBulletLevel());
  driver().Step(kSecond);
  const Picture before = Take("scene_ready");
  driver().world().input().QueueKeyDown(engine::Key::Back);
  driver().Step();
  driver().world().input().QueueKeyUp(engine::Key::Back);
  driver().Step(kSecond / 2);
  UI_PauseUI* pause = UI_PauseUI::instance();
  ASSERT_TRUE(Active(pause)) << "Escape should open the pause screen";
  EXPECT_EQ(driver().world().clock().timeScale(), 0.0f);
  const Picture& paused = Take("scene_pause");
  // Outside the panel (the top and bottom tenths of the screen) the game is seen dimmed.
  for (const PixelRect band : {PixelRect{{0, 0}, {kWidth, kHeight / 10}},
                               PixelRect{{0, kHeight * 9 / 10}, {kWidth, kHeight}}})
    EXPECT_LT(paused.MeanLuminance(band), 0.8 * before.MeanLuminance(band)) << "band from y " << band.min.y;
}

}  // namespace
}  // namespace game::testing
