// Pictures of one Bullet level of the real game scene, played through the input queue, in English
// and in Chinese: the aiming view through the scope, the bullet chase, the hit display, the
// level-complete, level-lost and pause screens. Each is saved in artifacts/ as
// scene_<what>_<language>.png and judged from its pixels.
#include "tests/game/foundation/language_table_scope.h"
#include "tests/game/pictures/scene_checks.h"
#include "tests/game/pictures/scene_picture_fixture.h"

#include "engine/render/camera.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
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
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using PlayerStatus = ShootingPlayerController::PlayerStatus;
using GameStatus = GameController::GameStatus;

constexpr int kSecond = 60;   // frames

struct Language {
  engine::SystemLanguage language;
  const char* suffix;
};
// Test names and failure lines show the language's suffix.
void PrintTo(const Language& language, std::ostream* out) { *out << language.suffix; }

// The shipped table, through the asset roots the scene driver set.
std::string ShippedLanguageTable() {
  const auto table = engine::Resources::Load<engine::TextAsset>("refdata/language");
  EXPECT_NE(table, nullptr) << "no refdata/language among the assets";
  return table ? table->text : std::string();
}

// True when one of the screen's shown texts has a character outside ASCII: a Chinese screen
// whose texts all stayed English missed the language table.
bool ShowsChineseText(engine::Component& screen) {
  for (engine::Text* text : screen.gameObject()->GetComponentsInChildren<engine::Text>())
    if (text->gameObject()->activeInHierarchy())
      for (const char c : text->text())
        if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// A Bullet level whose arrangement stands still: the pictures are the same on every run.
LevelChoice StandingBulletLevel() {
  const auto level = GameSceneDriver::FindLevel([](const GameLevel& l) {
    return l.gameMode() == ShootingGameMode::Bullet && !GameSceneDriver::HasMovingArrangement(l);
  });
  EXPECT_TRUE(level.has_value()) << "no Bullet level with a standing arrangement";
  return level.value_or(LevelChoice{});
}

class ScenePictures : public ScenePictureTest, public ::testing::WithParamInterface<Language> {
 protected:
  // Boots the level with the shipped language table in the test's language.
  void BootInLanguage(LevelChoice level) {
    table_ = std::make_unique<LanguageTableScope>(ShippedLanguageTable());
    RefLanguage::curLang = GetParam().language;
    Boot(level);
  }
  void TearDown() override {
    ScenePictureTest::TearDown();
    table_.reset();
  }
  bool chinese() const { return RefLanguage::IsChinese(GetParam().language); }
  const Picture& TakeNamed(const std::string& what) { return Take("scene_" + what + "_" + GetParam().suffix); }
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

 private:
  std::unique_ptr<LanguageTableScope> table_;
};

TEST_P(ScenePictures, AShotIsAimedThroughTheScopeChasedAndShownAtItsImpact) {
  BootInLanguage(StandingBulletLevel());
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
    const Picture& aim = TakeNamed("aim");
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
    const Picture& chase = TakeNamed("chase");
    const glm::vec3 onScreen = camera->WorldToScreenPoint(bullet->transform().position());
    EXPECT_GT(onScreen.z, 0) << "the bullet is behind the chasing camera";
    EXPECT_LT(glm::distance(glm::vec2(onScreen), screenCentre()), kWidth * 0.2f) << "the camera lost the bullet";
    // The bullet is drawn where it is and reads as a bullet, trail and all: the chasing camera
    // rides beside its path, so neither the trail nor the aim point hides it.
    const std::vector<Rgb> bulletPaints = MeshPaints(*bullet->gameObject());
    ASSERT_FALSE(bulletPaints.empty());
    EXPECT_GT(chase.Share(PixelRect::Around(glm::vec2(onScreen), 4), [&](Rgb c) { return IsOneOf(c, bulletPaints); }),
              0.3)
        << "the bullet is not seen at its place; there " << Describe(chase.At(int(onScreen.x), int(onScreen.y)));
    // Seen from straight behind, the bullet would be an end-on disc over the very rings it flies at.
    EXPECT_LT(ShareOf(DiagonalSamples(chase, glm::vec2(onScreen), 30, 80), paints), 0.3)
        << "the bullet hides the point it flies at";
    EXPECT_FALSE(shooter().gunRoot() && shooter().gunRoot()->activeInHierarchy())
        << "the gun should be hidden during the chase";
  }

  ASSERT_TRUE(driver().StepUntilStatus(PlayerStatus::ShowHitPos, 10 * kSecond));
  ASSERT_TRUE(shooter().fireData && !shooter().fireData->targetPositions.empty());
  ASSERT_GT(shooter().fireData->ring, 0) << "a steady automatic player should hit";
  driver().Step(kSecond / 2);   // the zoom onto the impact has run
  ASSERT_EQ(driver().playerStatus(), PlayerStatus::ShowHitPos);
  {
    const Picture& hit = TakeNamed("hit");
    const glm::vec3 impact = camera->WorldToScreenPoint(shooter().fireData->targetPositions.back());
    EXPECT_LT(camera->fieldOfView, shooter().standardField) << "the view should zoom onto the impact";
    // A dark hole at the impact, on the target's rings.
    EXPECT_GT(hit.Share(PixelRect::Around(glm::vec2(impact), 2), [](Rgb c) { return Luminance(c) < 70; }), 0.6)
        << "no bullet hole at the impact: " << Describe(hit.At(int(impact.x), int(impact.y)));
    EXPECT_GT(ShareOf(DiagonalSamples(hit, glm::vec2(impact), 150, 400), paints), 0.7)
        << "the impact should be seen on the target's rings";
  }
}

TEST_P(ScenePictures, TheLevelCompleteScreenShowsTheStarsWon) {
  BootInLanguage(StandingBulletLevel());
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
  const Picture& shot = TakeNamed("level_complete");
  EXPECT_FALSE(Active(UI_GameUI::instance())) << "the in-game display should be gone";
  if (chinese()) {
    EXPECT_TRUE(ShowsChineseText(*screen)) << "the complete screen shows no Chinese";
  }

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

TEST_P(ScenePictures, MissingEveryShotShowsTheLevelLostScreen) {
  BootInLanguage(StandingBulletLevel());
  MissEveryShot();
  ASSERT_EQ(game().gameStatus, GameStatus::LevelLose);
  driver().Step(kSecond);
  UI_LevelLoseUI* screen = UI_LevelLoseUI::instance();
  ASSERT_TRUE(Active(screen));
  const Picture& shot = TakeNamed("level_lost");
  EXPECT_FALSE(Active(UI_GameUI::instance()));
  if (chinese()) {
    EXPECT_TRUE(ShowsChineseText(*screen)) << "the lose screen shows no Chinese";
  }
  engine::Image* panel = LargestPanel(*screen);
  ASSERT_NE(panel, nullptr) << "the lose screen has no panel";
  PixelRect inner = ScreenRectOf(*panel->gameObject()->GetComponent<engine::RectTransform>());
  const glm::ivec2 margin = (inner.max - inner.min) / 5;
  inner = {inner.min + margin, inner.max - margin};
  const Rgb paint = ToRgb(panel->color());
  EXPECT_GT(shot.Share(inner, [&](Rgb c) { return ColourDistance(c, paint) < 40; }), 0.3)
      << "the lose panel " << Describe(paint) << " should be drawn";
}

TEST_P(ScenePictures, ThePauseScreenStopsTheGameAndDimsTheView) {
  BootInLanguage(StandingBulletLevel());
  driver().Step(kSecond);
  const Picture before = TakeNamed("ready");
  driver().world().input().QueueKeyDown(engine::Key::Back);
  driver().Step();
  driver().world().input().QueueKeyUp(engine::Key::Back);
  driver().Step(kSecond / 2);
  UI_PauseUI* pause = UI_PauseUI::instance();
  ASSERT_TRUE(Active(pause)) << "Escape should open the pause screen";
  EXPECT_EQ(driver().world().clock().timeScale(), 0.0f);
  const Picture& paused = TakeNamed("pause");
  if (chinese()) {
    EXPECT_TRUE(ShowsChineseText(*pause)) << "the pause screen shows no Chinese";
  }
  // Outside the panel (the top and bottom tenths of the screen) the game is seen dimmed.
  for (const PixelRect band : {PixelRect{{0, 0}, {kWidth, kHeight / 10}},
                               PixelRect{{0, kHeight * 9 / 10}, {kWidth, kHeight}}})
    EXPECT_LT(paused.MeanLuminance(band), 0.8 * before.MeanLuminance(band)) << "band from y " << band.min.y;
}

INSTANTIATE_TEST_SUITE_P(Languages, ScenePictures,
                         ::testing::Values(Language{engine::SystemLanguage::English, "en"},
                                           Language{engine::SystemLanguage::ChineseSimplified, "zh"}),
                         [](const ::testing::TestParamInfo<Language>& param) { return std::string(param.param.suffix); });

}  // namespace
}  // namespace game::testing
