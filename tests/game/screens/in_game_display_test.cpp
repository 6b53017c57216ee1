/*
 * Checks what the player reads during a game: the hit text, the wind arrow, the score bar with its
 * stars, the panels of each mode and the booster buttons. Two tests call the text and angle rules
 * directly. The others add a level, start a game on it, fire or click, and then read the widgets.
 * Booster stocks go into LocalSave before StartGame so that the buttons come up with them, and a
 * Step runs where a widget needs a frame to catch up.
 */
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/anim/gui_materials.h"
#include "game/foundation/local_save.h"
#include "game/targets/shooting_game_booster.h"
#include "game/ui/screens/ui_game_booster_ui.h"
#include "screens_fixture.h"

#include <cmath>

namespace game::testing {
namespace {

using BoosterType = ShootingGameBooster::BoosterType;

// ---- pure rules ------------------------------------------------------------------------------

TEST(HitPopupText, ZeroAndBelowShowZeroOthersAreMultiplied) {
  const struct {
    std::int32_t score;
    const char* text;
  } cases[] = {{0, "0"}, {-4, "0"}, {1, "X1"}, {10, "X10"}, {109, "X109"}};
  for (const auto& c : cases) EXPECT_EQ(UI_GameUI::HitScoreText(c.score), c.text) << c.score;
}

TEST(WindArrow, AngleFromUpIsNegativeForWindToTheRight) {
  // Only the direction counts, not its length: (3, -3) gives -135 just as (1, -1) would. Straight
  // down must come out as +180 rather than -180, and a zero vector, which has no direction, as 0.
  const struct {
    glm::vec3 direction;
    float angle;
  } cases[] = {
      {{0, 1, 0}, 0},      {{1, 0, 0}, -90},   {{-1, 0, 0}, 90},   {{0, -1, 0}, 180},
      {{1, 1, 0}, -45},    {{-1, 1, 0}, 45},   {{3, -3, 0}, -135}, {{0, 0, 0}, 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(UI_GameUI::WindArrowAngle(c.direction), c.angle, 1e-3f)
        << c.direction.x << "," << c.direction.y;
}

// ---- the display in a game -------------------------------------------------------------------

TEST_F(ScreensTest, HitPopupAppearsWithTheShotsPoints) {
  // The lowest star needs 50 points, so the 10 scored here earn none.
  StartGame(AddLevel({.stars = {50, 60, 70}}));
  EXPECT_FALSE(Shown(display().scoreHUDUI)) << "hidden until the first hit";
  Shoot(10);
  EXPECT_TRUE(Shown(display().scoreHUDUI));
  EXPECT_EQ(display().hitScoreText->text(), "X10");
  // A miss must replace the earlier "X10", not leave it standing.
  Shoot(0);
  EXPECT_EQ(display().hitScoreText->text(), "0");
}

TEST_F(ScreensTest, WindPanelShowsTheLocalisedCaptionAndTheStrengthWithTwoDecimals) {
  RefLanguage wind;
  // The entry has a key and a Chinese text only, and the first caption expected below equals the
  // key.
  wind.Key = "Wind";
  wind.CN = "风力";
  RefLanguage::cacheMap.emplace("Wind", wind);
  StartGame(AddLevel());
  ASSERT_TRUE(Shown(display().windUI)) << "the first wind is drawn on the first frame";

  // Calling the handler directly replaces the drawn wind with a known one. The angle from up is
  // atan(0.6 / 0.8) = 36.87 degrees, negative to the right, and Euler angles read back between 0
  // and 360, hence 360 - 36.87. The strength 3.456 is rounded to 3.46, not cut to 3.45.
  controller->onWindUpdate(glm::vec3(0.6f, 0.8f, 0), 3.456f);
  EXPECT_EQ(display().windText->text(), "Wind:3.46");
  EXPECT_NEAR(display().arrowIcon->transform().localEulerAngles().z, 360.0f - 36.87f, 0.01f)
      << "a wind to the right turns the arrow clockwise";

  // The language changes while the game runs, so the caption has to be looked up again on the next
  // wind update.
  RefLanguage::curLang = engine::SystemLanguage::ChineseSimplified;
  controller->onWindUpdate(glm::vec3(-0.6f, 0.8f, 0), 0.5f);
  EXPECT_EQ(display().windText->text(), "风力:0.50");
  EXPECT_NEAR(display().arrowIcon->transform().localEulerAngles().z, 36.87f, 0.01f);
}

TEST_F(ScreensTest, WindPanelStaysHiddenInALevelWithoutWind) {
  StartGame(AddLevel({.wind = false}));
  EXPECT_FALSE(Shown(display().windUI));
  // A shot and a frame follow because a later wind update could still bring the panel up.
  Shoot(1);
  Step();
  EXPECT_FALSE(Shown(display().windUI));
}

// The visibility expected of each panel in one mode; the initialisers below rely on this field
// order.
struct ModeCase {
  ShootingGameMode mode;
  bool level, bullet, time, battle, pause;
};

TEST_F(ScreensTest, PanelsFollowTheGameMode) {
  const ModeCase cases[] = {
      {ShootingGameMode::Bullet, true, true, false, false, true},
      {ShootingGameMode::TimeGame, true, false, true, false, true},
      {ShootingGameMode::Battle, false, false, false, true, false},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(engine::EnumToName(c.mode));
    StartGame(AddLevel({.mode = c.mode}));
    EXPECT_EQ(Shown(display().gameLevelUI), c.level);
    EXPECT_EQ(Shown(display().bulletUI), c.bullet);
    EXPECT_EQ(Shown(display().timeRaceUI), c.time);
    EXPECT_EQ(Shown(display().battleUI), c.battle);
    EXPECT_EQ(Shown(display().pauseButton), c.pause);
    // StartGame runs again on the next pass, so this game's screens, controller and shooter go
    // first, with a frame in between. Otherwise two games would share the world.
    world.Destroy(screens);
    world.Destroy(controller->gameObject());
    world.Destroy(shooterObject);
    Step();
  }
}

TEST_F(ScreensTest, StarMarkersSitWhereTheirStarIsEarned) {
  StartGame(AddLevel({.stars = {10, 20, 40}}));
  const float width = display().scoreSlider->gameObject()->GetComponent<engine::RectTransform>()->width();
  // With a zero width the three expected positions would be 0 and prove nothing.
  ASSERT_GT(width, 0);
  ASSERT_EQ(display().stars.size(), 3u);
  // Positions count from the middle of the bar: width * score / full score - width / 2. With 40 as
  // the full score, 10 lies a quarter of the way along, 20 in the middle and 40 at the right end.
  const float expected[] = {width * 0.25f - width * 0.5f, 0.0f, width * 0.5f};
  for (std::size_t i = 0; i < 3; ++i) {
    const glm::vec3 at = display().stars[i]->transform().localPosition();
    EXPECT_NEAR(at.x, expected[i], 1e-3f) << "star " << i + 1;
    EXPECT_FLOAT_EQ(at.y, UI_GameUI::kStarMarkerHeight);
  }

  Shoot(10);
  Step();
  EXPECT_EQ(display().scoreText->text(), "10/40");
  EXPECT_FLOAT_EQ(display().scoreSlider->value(), 0.25f);
}

TEST_F(ScreensTest, StarMarkersOfCloseThresholdsStandSideBySide) {
  // 41 and 43 of 43 would put two stars nearly on one spot; the last still marks the full score.
  StartGame(AddLevel({.stars = {10, 41, 43}}));
  const float width = display().scoreSlider->gameObject()->GetComponent<engine::RectTransform>()->width();
  ASSERT_EQ(display().stars.size(), 3u);
  float x[3], half[3];
  // Two markers are clear of each other when their centres are at least the sum of their half
  // widths apart.
  for (std::size_t i = 0; i < 3; ++i) {
    x[i] = display().stars[i]->transform().localPosition().x;
    half[i] = engine::RectOf(display().stars[i]->object())->width() * 0.5f;
  }
  ASSERT_GT(half[1], 0);
  EXPECT_NEAR(x[2], width * 0.5f, 1e-3f);
  EXPECT_NEAR(x[0], width * (10.0f / 43.0f) - width * 0.5f, 1e-3f) << "a star with room keeps its place";
  // By its share alone the second star would stand at 41/43 = 0.953 of the width, only 0.047 of it
  // from the third, so it has to move left.
  EXPECT_GE(x[2] - x[1], half[1] + half[2] - 1e-3f) << "the second star overlaps the third";
}

TEST_F(ScreensTest, ScoreBarWithAZeroThreeStarScoreStaysFinite) {
  // The three-star score is the divisor for both the bar and the markers. 0/0 would give NaN,
  // which isfinite catches.
  StartGame(AddLevel({.stars = {0, 0, 0}}));
  EXPECT_EQ(display().scoreText->text(), "0/0");
  EXPECT_EQ(display().scoreSlider->value(), 0.0f);
  for (const auto& star : display().stars) EXPECT_TRUE(std::isfinite(star->transform().localPosition().x));
}

// ---- boosters --------------------------------------------------------------------------------

struct BoosterCase {
  // Name of the button's object under GameUI/Boosters.
  const char* button;
  BoosterType type;
  // Getter on the shooter that tells whether this booster is in use, called as
  // (shooter->*c.flag)().
  bool (ShootingPlayerController::*flag)() const;
};
// The spelling "Bouns" belongs to the object name and to the enum name that forms the storage key,
// so it can't be changed here alone.
const BoosterCase kBoosters[] = {
    {"ClearWindButton", BoosterType::ClearWind, &ShootingPlayerController::useClearWind},
    {"MaxZoomButton", BoosterType::MaxZoom, &ShootingPlayerController::useMaxZoom},
    {"ScoreBounsButton", BoosterType::ScoreBouns, &ShootingPlayerController::useScoreBouns},
};

// ClearWind gives "BoosterCountClearWind". The key follows the enum's name, so renaming a value
// would make stored counts unreachable.
std::string StoreKey(BoosterType type) { return std::string("BoosterCount") + std::string(engine::EnumToName(type)); }

class BoosterTest : public ScreensTest {
 protected:
  // Usable only after StartGame, and the name must exist, since the results of both lookups are
  // dereferenced directly.
  UI_GameUI_GameBoosterUI& Booster(const char* name) {
    return *Find(std::string("GameUI/Boosters/") + name)->GetComponent<UI_GameUI_GameBoosterUI>();
  }
  void Click(const char* name) { Booster(name).button->button()->Click(); }
};

TEST_F(BoosterTest, NoneLeftStartsGreyedWithoutBadgeAndDoesNothing) {
  StartGame(AddLevel());
  for (const BoosterCase& c : kBoosters) {
    SCOPED_TRACE(c.button);
    UI_GameUI_GameBoosterUI& booster = Booster(c.button);
    EXPECT_FALSE(booster.haveBooster);
    EXPECT_FALSE(Shown(booster.countUI));
    ASSERT_NE(booster.guiMaterials.get(), nullptr);
    EXPECT_TRUE(booster.guiMaterials->isGray);
    Click(c.button);
    EXPECT_FALSE((shooter->*c.flag)());
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(LocalSave::GetInt(StoreKey(c.type), -1), -1) << "nothing written";
  }
}

TEST_F(BoosterTest, EachIsSpentOncePerGameWhateverRemains) {
  // Three of each, so a refused second use can't be put down to an empty stock.
  for (const BoosterCase& c : kBoosters) LocalSave::SetInt(StoreKey(c.type), 3);
  StartGame(AddLevel());
  for (const BoosterCase& c : kBoosters) {
    SCOPED_TRACE(c.button);
    UI_GameUI_GameBoosterUI& booster = Booster(c.button);
    EXPECT_TRUE(Shown(booster.countUI));
    EXPECT_EQ(booster.countText->text(), "3");
    EXPECT_FALSE(booster.guiMaterials->isGray);

    Click(c.button);
    EXPECT_TRUE((shooter->*c.flag)());
    // The stock drops from 3 to 2 within the click itself, while the label is read only after the
    // next frame.
    EXPECT_EQ(LocalSave::GetInt(StoreKey(c.type), -1), 2);
    EXPECT_TRUE(booster.guiMaterials->isGray);
    Step();
    EXPECT_EQ(booster.countText->text(), "2");

    Click(c.button);
    EXPECT_EQ(LocalSave::GetInt(StoreKey(c.type), -1), 2) << "a second use in the same game is refused";
  }
}

TEST_F(BoosterTest, ClearWindKeepsTheWindOnShowUntilTheNextDrawClearsIt) {
  LocalSave::SetInt(StoreKey(BoosterType::ClearWind), 1);
  StartGame(AddLevel({.stars = {50, 60, 70}}));
  ASSERT_TRUE(Shown(display().windUI));
  Click("ClearWindButton");
  Step();
  EXPECT_TRUE(Shown(display().windUI)) << "the wind in force still bends the next shot";
  // Five points stay below the first star at 50, so the game goes on to its next wind draw.
  Shoot(5);
  Step();
  EXPECT_FALSE(controller->haveWind());
  EXPECT_FALSE(Shown(display().windUI));
}

TEST_F(BoosterTest, TheOtherBoostersLeaveTheWindPanel) {
  // The counterpart of the test above: the same shot with the other two boosters keeps the panel,
  // so it is ClearWind that hides it, not the shot.
  LocalSave::SetInt(StoreKey(BoosterType::MaxZoom), 1);
  LocalSave::SetInt(StoreKey(BoosterType::ScoreBouns), 1);
  StartGame(AddLevel({.stars = {50, 60, 70}}));
  Click("MaxZoomButton");
  Click("ScoreBounsButton");
  Shoot(5);
  Step();
  EXPECT_TRUE(Shown(display().windUI));
}

}  // namespace
}  // namespace game::testing
