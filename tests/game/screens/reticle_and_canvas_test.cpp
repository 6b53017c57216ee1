/*
 * Checks when the aiming reticle is visible and how the stored settings dress it, then how the
 * canvas adapts to the window. The reticle tests place the template under the shooter, run a frame
 * so that it starts, and send player status changes straight to the shooter. In a battle the
 * outcome also depends on whose turn the gaming data names. The canvas test resizes the
 * application of a running game and compares the canvas size after one frame.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/shooting_player.h"
#include "game/settings/player_settings.h"
#include "game/ui/screens/ui_canvas_expand.h"
#include "game/ui/screens/ui_red_dot_ui.h"
#include "screens_fixture.h"

namespace game::testing {
namespace {

using PlayerStatus = ShootingPlayerController::PlayerStatus;

class ReticleTest : public ScreensTest {
 protected:
  // The closing Step lets the reticle start, so tests can send status changes at once.
  void Begin(ShootingGameMode mode = ShootingGameMode::Bullet) {
    StartGame(AddLevel({.mode = mode}));
    engine::SceneObject* reticleTemplate = engine::TemplateLibrary::Get("UI/RedDotUI");
    ASSERT_NE(reticleTemplate, nullptr);
    reticle = world.Instantiate(*reticleTemplate, shooterObject)->GetComponent<UI_RedDotUI>();
    Step();
  }
  bool ReticleShown() { return Shown(reticle->ui); }

  UI_RedDotUI* reticle = nullptr;
};

TEST_F(ReticleTest, ShownWhileThePlayerAimsAndHiddenOtherwise) {
  Begin();
  EXPECT_EQ(reticle->playerController.get(), shooter) << "found among the ancestors";
  EXPECT_FALSE(ReticleShown());
  shooter->onPlayerStatusChange(PlayerStatus::Aim);
  EXPECT_TRUE(ReticleShown());
  EXPECT_EQ(reticle->redDot->sizeDelta(), glm::vec2(UI_RedDotUI::kReticleSize));
  Step();
  // The aim value may leave the range 0 to 1, but the fill must not.
  EXPECT_FLOAT_EQ(reticle->slider->fillAmount(), std::clamp(shooter->getAimValue(), 0.0f, 1.0f));
  for (PlayerStatus other : {PlayerStatus::Fire, PlayerStatus::BulletFly, PlayerStatus::Wait}) {
    // Going back to Aim shows the reticle again, so each status has to hide it by itself.
    shooter->onPlayerStatusChange(PlayerStatus::Aim);
    shooter->onPlayerStatusChange(other);
    EXPECT_FALSE(ReticleShown()) << engine::EnumToName(other);
  }
}

// The player's reticle settings, read when the reticle starts: each layer's picture at the chosen
// weight and its colour (the classic look has no outline).
TEST_F(ReticleTest, TheStoredColourAndThicknessDressTheLayers) {
  struct Case {
    const char* colour;
    const char* thickness;
    const char* weight;
    float outlineAlpha;
    engine::Color lines, dot;
  };
  // "Purple" and "Hairline" are not among the known names and must fall back to the classic
  // colours and weight 1.
  const Case cases[] = {
      {"", "", "1", 0, UI_RedDotUI::LinesColourOf(ReticleColour::Classic), {1, 30 / 255.0f, 30 / 255.0f, 1}},
      {"Yellow", "ExtraThick", "3", 1, {240 / 255.0f, 228 / 255.0f, 66 / 255.0f, 1}, {240 / 255.0f, 228 / 255.0f, 66 / 255.0f, 1}},
      {"White", "Thick", "2", 1, {1, 1, 1, 1}, {1, 1, 1, 1}},
      {"Purple", "Hairline", "1", 0, UI_RedDotUI::LinesColourOf(ReticleColour::Classic), {1, 30 / 255.0f, 30 / 255.0f, 1}},
  };
  Begin();
  // Begin's reticle has already read its settings, so it goes, and each case creates its own.
  world.Destroy(reticle->gameObject());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    // Both settings are stored before the reticle is created, since later changes would not reach
    // it.
    store->SetString(PlayerSettings::kReticleColourKey, c.colour);
    store->SetString(PlayerSettings::kReticleThicknessKey, c.thickness);
    reticle = world.Instantiate(*engine::TemplateLibrary::Get("UI/RedDotUI"), shooterObject)->GetComponent<UI_RedDotUI>();
    Step();
    auto* outline = reticle->redDot->gameObject()->GetComponent<engine::Image>();
    ASSERT_TRUE(outline && reticle->reticleLines && reticle->reticleDot);
    // An image without a sprite gives an empty path, so the comparison fails instead of
    // dereferencing null.
    const auto named = [](const engine::Image& image) { return image.sprite() ? image.sprite()->path : std::string(); };
    EXPECT_EQ(named(*outline), std::string("Textures/UI/reticle_outline_") + c.weight);
    EXPECT_EQ(named(*reticle->reticleLines), std::string("Textures/UI/reticle_lines_") + c.weight);
    EXPECT_EQ(named(*reticle->reticleDot), std::string("Textures/UI/reticle_dot_") + c.weight);
    EXPECT_FLOAT_EQ(outline->color().a, c.outlineAlpha);
    EXPECT_EQ(reticle->reticleLines->color(), c.lines);
    EXPECT_EQ(reticle->reticleDot->color(), c.dot);
    world.Destroy(reticle->gameObject());
  }
}

TEST_F(ReticleTest, TheOpponentsAimKeepsTheVisibilityItHad) {
  Begin(ShootingGameMode::Battle);
  ASSERT_TRUE(GameController::oPlayer);
  // The shooter object stays the same throughout; only currentPlayer decides whose aim this is.
  // The first half checks that a hidden reticle stays hidden, the second that a shown one stays
  // shown.
  controller->gamingData().currentPlayer = GameController::oPlayer;
  shooter->onPlayerStatusChange(PlayerStatus::Aim);
  EXPECT_FALSE(ReticleShown());

  controller->gamingData().currentPlayer = GameController::mPlayer;
  shooter->onPlayerStatusChange(PlayerStatus::Aim);
  controller->gamingData().currentPlayer = GameController::oPlayer;
  shooter->onPlayerStatusChange(PlayerStatus::Aim);
  EXPECT_TRUE(ReticleShown());
}

// ---- window shapes ---------------------------------------------------------------------------

TEST_F(ScreensTest, TheReferenceRectangleFitsEveryWindowUnstretched) {
  StartGame(AddLevel());
  engine::Canvas* canvas = screens->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  // The scale is the smaller of width / 1080 and height / 1920, and the canvas is the window
  // divided by it. For 1440 × 2960 that is min(1.333, 1.542), giving 1080 × 2220; for 1280 × 720
  // it is 0.375, giving about 3413 × 1920.
  const struct {
    int width, height;
    glm::vec2 canvasSize;
  } cases[] = {
      {1080, 1920, {1080, 1920}},
      {1440, 2960, {1080, 2220}},  // a tall phone: full width, more height
      {1280, 720, {1280.0f * 1920 / 720, 1920}},  // a desktop window: full height, more width
      {1920, 1080, {1920.0f * 1920 / 1080, 1920}},
  };
  for (const auto& c : cases) {
    world.application().SetScreenSize(c.width, c.height);
    Step();
    const glm::vec2 size = canvas->size();
    EXPECT_NEAR(size.x, c.canvasSize.x, 0.5f) << c.width << "x" << c.height;
    EXPECT_NEAR(size.y, c.canvasSize.y, 0.5f) << c.width << "x" << c.height;
    // Neither side may fall below the reference, or parts of a layout made for 1080 × 1920 would
    // be cut off.
    EXPECT_GE(size.x, 1080 - 0.5f);
    EXPECT_GE(size.y, 1920 - 0.5f);
  }
}

}  // namespace
}  // namespace game::testing
