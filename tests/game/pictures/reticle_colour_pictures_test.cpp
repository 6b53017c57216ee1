// Pictures of the reticle in the player's colour-blind-safe colours while aiming at a standing
// Bullet level: Okabe–Ito yellow and white, each on its black outline, thick lines. Saved in
// artifacts/ and judged from their pixels: the lines show their colour along the crosshair's
// axes, each with black beside it, over whatever the scope shows behind.
#include "tests/game/pictures/scene_checks.h"
#include "tests/game/pictures/scene_picture_fixture.h"

#include "engine/ui/rect_transform.h"
#include "game/progress/game_level.h"
#include "game/settings/player_settings.h"
#include "game/ui/screens/ui_red_dot_ui.h"

#include <glm/geometric.hpp>

#include <string>

namespace game::testing {
namespace {

using PlayerStatus = ShootingPlayerController::PlayerStatus;
constexpr int kSecond = 60;  // frames

class ReticleColourPictures : public ScenePictureTest {
 protected:
  UI_RedDotUI* reticleUI() {
    for (UI_RedDotUI* reticle : driver().world().FindAll<UI_RedDotUI>()) return reticle;
    return nullptr;
  }
  // Share of the samples along the four arms (between inner and outer pixels from the centre)
  // that are near `colour`, and share that are near black.
  static std::pair<double, double> ArmShares(const Picture& p, glm::vec2 centre, Rgb colour, int inner, int outer) {
    int near = 0, dark = 0, count = 0;
    for (const glm::vec2 axis : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
      const glm::vec2 across(axis.y, axis.x);
      for (int d = inner; d < outer; d += 3) {
        bool sawColour = false, sawDark = false;
        for (int o = -12; o <= 12; ++o) {
          const glm::vec2 at = centre + axis * static_cast<float>(d) + across * static_cast<float>(o);
          const Rgb c = p.At(static_cast<int>(at.x), static_cast<int>(at.y));
          sawColour |= std::abs(c.r - colour.r) < 40 && std::abs(c.g - colour.g) < 40 && std::abs(c.b - colour.b) < 60;
          sawDark |= c.r + c.g + c.b < 120;
        }
        ++count;
        near += sawColour ? 1 : 0;
        dark += sawDark ? 1 : 0;
      }
    }
    return {static_cast<double>(near) / count, static_cast<double>(dark) / count};
  }
};

TEST_F(ReticleColourPictures, YellowAndWhiteReticlesShowTheirColourOnABlackOutline) {
  const auto level = GameSceneDriver::FindLevel([](const GameLevel& l) {
    return l.gameMode() == ShootingGameMode::Bullet && !GameSceneDriver::HasMovingArrangement(l);
  });
  ASSERT_TRUE(level.has_value());
  Boot(*level);
  ASSERT_TRUE(driver().RaiseGun());
  driver().Step(kSecond);  // the view has zoomed onto the sight's field
  ASSERT_EQ(driver().playerStatus(), PlayerStatus::Aim);
  UI_RedDotUI* ui = reticleUI();
  ASSERT_TRUE(ui && ui->redDot);

  struct Case {
    ReticleColour colour;
    const char* name;
    Rgb expected;
  };
  const Case cases[] = {{ReticleColour::Yellow, "reticle_yellow", {240, 228, 66}},
                        {ReticleColour::White, "reticle_white", {255, 255, 255}}};
  for (const Case& c : cases) {
    ui->ApplyReticle(c.colour, ReticleThickness::Thick);
    driver().Step();
    const Picture& shot = Take(c.name);
    const PixelRect rect = ScreenRectOf(*ui->redDot);
    const glm::vec2 centre = glm::vec2(rect.min + rect.max) * 0.5f;
    const int size = rect.max.x - rect.min.x;
    const auto [coloured, dark] = ArmShares(shot, centre, c.expected, size / 10, size * 2 / 5);
    EXPECT_GT(coloured, 0.9) << c.name << ": the lines are drawn in their colour";
    EXPECT_GT(dark, 0.9) << c.name << ": every line has its black outline";
  }
}

}  // namespace
}  // namespace game::testing
