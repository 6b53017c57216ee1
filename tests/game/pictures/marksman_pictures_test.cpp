// Pictures of the aiming aids in the real game scene, in English and in Chinese: the hit display
// with its why-you-missed line, the breath bar and the steady buttons while the breath is held,
// and the shot review page after a game. Each is saved in artifacts/ and judged from its pixels.
#include "tests/game/foundation/language_table_scope.h"
#include "tests/game/pictures/scene_picture_fixture.h"

#include "engine/render/camera.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/autoplay/auto_player.h"
#include "game/marksman/hold_breath.h"
#include "game/marksman/shot_log.h"
#include "game/marksman/ui_breath_bar.h"
#include "game/marksman/ui_miss_reason_ui.h"
#include "game/marksman/ui_shot_review_button.h"
#include "game/marksman/ui_shot_review_ui.h"
#include "game/marksman/ui_steady_button.h"
#include "game/progress/game_level.h"
#include "game/targets/shooting_target.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <ranges>
#include <memory>
#include <string>

namespace game::testing {
namespace {

using PlayerStatus = ShootingPlayerController::PlayerStatus;
// Frames, not time: the driver steps 1/60 s at a time, so a limit of 20 * kSecond is 1200 frames.
constexpr int kSecond = 60;

// The suffix ends the picture's name, so the second language does not overwrite the first one's
// picture, and it marks the failure trace.
struct Language {
  engine::SystemLanguage language;
  const char* suffix;
};
constexpr Language kLanguages[] = {{engine::SystemLanguage::English, "en"},
                                   {engine::SystemLanguage::ChineseSimplified, "cn"}};

// The shipped table, through the asset roots the scene driver set.
std::string ShippedLanguageTable() {
  // A missing table fails the test through the expectation, while the empty string lets the code
  // go on without reading through null.
  const auto table = engine::Resources::Load<engine::TextAsset>("refdata/language");
  EXPECT_NE(table, nullptr) << "no refdata/language among the assets";
  return table ? table->text : std::string();
}

// Without wind or moving targets, the offset aimed at can stand for the place of the impact. If no
// level fits, the expectation fails and group 0, index 0 is returned so that Boot still has a
// choice to work with.
LevelChoice StillLevel() {
  const auto level = GameSceneDriver::FindLevel([](const GameLevel& l) {
    return l.gameMode() == ShootingGameMode::Bullet && !l.haveWind() && !GameSceneDriver::HasMovingArrangement(l);
  });
  EXPECT_TRUE(level.has_value());
  return level.value_or(LevelChoice{});
}

// The first match in the world's own order, or null when there is none.
template <class T>
T* Find(engine::World& world) {
  const std::vector<T*> all = world.FindAll<T>(true);
  return all.empty() ? nullptr : all.front();
}

// The blue limit is the lowest, so a warm white such as (230, 220, 170) is still light. Mid tones,
// such as the blended edges of letters, are neither Light nor Dark, so the two shares need not add
// up to 1.
bool Light(Rgb c) { return c.r > 200 && c.g > 190 && c.b > 150; }
bool Dark(Rgb c) { return c.r < 60 && c.g < 70 && c.b < 90; }

class MarksmanPictures : public ScenePictureTest {
 protected:
  // Table and language are both in place before the scene loads. Without the reset, the assignment
  // would build the new scope first and destroy the old one after it, which would put the earlier
  // table back over the new one.
  void BootIn(const Language& language) {
    table_.reset();   // the last language's scope restores what it found before the next one loads
    table_ = std::make_unique<LanguageTableScope>(ShippedLanguageTable());
    RefLanguage::curLang = language.language;
    Boot(StillLevel());
  }
  // The base teardown runs while the shipped table is still in place; only then does the scope put
  // the earlier one back.
  void TearDown() override {
    ScenePictureTest::TearDown();
    table_.reset();
  }

  ShootingPlayerController& shooter() { return *driver().shooter(); }

  // The offset is in world x and y from the target's position. As d has length 1, atan2 gives the
  // turn away from +z and asin the elevation, negated because a positive rotateViewY looks down.
  // With the target 10 units straight ahead along +z, an offset of (1, 0) gives about 5.7 degrees
  // and 0, and (0, 1) gives 0 and about -5.7.
  void AimAt(glm::vec2 offset) {
    const ShootingTarget* target = Find<ShootingTarget>(driver().world());
    const glm::vec3 eye = shooter().mainCamera()->position();
    const glm::vec3 d = glm::normalize(target->transform().position() + glm::vec3(offset, 0) - eye);
    shooter().rotateViewX = glm::degrees(std::atan2(d.x, d.z));
    shooter().rotateViewY = -glm::degrees(std::asin(d.y));
    driver().Step(2);
  }

  // The gun must be up before AimAt sets the angles, and the finger stays down until the shot. A
  // failed ASSERT here leaves this helper only, not the test that called it.
  void Shoot(glm::vec2 offset) {
    ASSERT_TRUE(driver().RaiseGun());
    AimAt(offset);
    ASSERT_TRUE(driver().FireAndWaitForFlight());
  }

  // Corners 0 and 2 are opposite, so their mean is the middle: (100, 50) and (300, 110) give (200,
  // 80). They are used as pixels directly, which needs a canvas whose world units are screen
  // pixels. The step in between puts press and release in different frames.
  void Click(engine::RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    driver().Press(glm::vec2(corners[0] + corners[2]) * 0.5f);
    driver().Step();
    driver().Release();
    driver().Step();
  }

  std::unique_ptr<LanguageTableScope> table_;
};

TEST_F(MarksmanPictures, TheHitDisplayOfAWideShotSaysWhatMovedIt) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.suffix);
    BootIn(language);
    UI_MissReasonUI* miss = Find<UI_MissReasonUI>(driver().world());
    ASSERT_NE(miss, nullptr);
    Shoot({-0.45f, 0.2f});
    // The line appears only some time after the shot, so the test waits for its group and then
    // half a second more before taking the picture.
    ASSERT_TRUE(driver().StepUntil([&] { return miss->group->activeSelf(); }, 20 * kSecond));
    driver().Step(kSecond / 2);
    const Picture& shot = Take(std::string("marksman_miss_line_") + language.suffix);
    const PixelRect line = ScreenRectOf(*engine::RectOf(*miss->group));
    EXPECT_GT(line.area(), 0);
    // A dark strip with light letters across it, inside the screen.
    EXPECT_GT(shot.Share(line, Dark), 0.45) << "the line's backing";
    EXPECT_GT(shot.Share(line, Light), 0.03) << "the line's letters";
    EXPECT_GE(line.min.x, 0);
    EXPECT_LE(line.max.x, kWidth);
    // The character is the Chinese word for metre, so finding it shows that the line was written
    // in the chosen language and gives a distance.
    if (language.language == engine::SystemLanguage::ChineseSimplified) {
      EXPECT_NE(miss->line->text().find("米"), std::string::npos) << miss->line->text();
    }
  }
}

TEST_F(MarksmanPictures, HoldingTheBreathShowsTheBreathBarAndTheSteadyButtons) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.suffix);
    BootIn(language);
    // The steady buttons belong to touch devices, so the platform is changed before the gun comes
    // up; the desktop test below expects them hidden.
    driver().world().application().SetPlatform(engine::RuntimePlatform::Android);
    ASSERT_TRUE(driver().RaiseGun());
    driver().world().input().QueueKeyDown(engine::Key::Space);
    driver().Step(kSecond);
    const UI_BreathBar* bar = Find<UI_BreathBar>(driver().world());
    ASSERT_TRUE(bar && bar->group->activeSelf());
    const Picture& held = Take(std::string("marksman_breath_") + language.suffix);
    // The bar's fill, two thirds left, in the held colour; the empty third stays dark.
    const PixelRect track = ScreenRectOf(*engine::RectOf(*bar->fill->gameObject()));
    // The two samples keep clear of the fill's edge. For a track from x 300 to 600 the edge is
    // near 500, full covers 300 to 450 and spent covers 540 to 600, so a small error in timing
    // does not change the result.
    const PixelRect full{track.min, {track.min.x + (track.max.x - track.min.x) / 2, track.max.y}};
    const PixelRect spent{{track.max.x - (track.max.x - track.min.x) / 5, track.min.y}, track.max};
    const auto cyan = [](Rgb c) { return c.b > 180 && c.g > 170 && c.r < 150; };
    EXPECT_GT(held.Share(full, cyan), 0.6);
    EXPECT_LT(held.Share(spent, cyan), 0.2);
    for (const auto& button : Find<HoldBreath>(driver().world())->steadyButtons) {
      const PixelRect rect = ScreenRectOf(*engine::RectOf(*button->gameObject()));
      EXPECT_GT(held.Share(rect, Light), 0.01) << "the button's caption";
      EXPECT_GE(rect.min.x, 0);
      EXPECT_LE(rect.max.x, kWidth);
    }
    driver().world().input().QueueKeyUp(engine::Key::Space);
  }
}

TEST_F(MarksmanPictures, OnADesktopTheBreathBarHintsAtTheSpaceBar) {
  BootIn(kLanguages[0]);
  ASSERT_TRUE(driver().RaiseGun());
  driver().world().input().QueueKeyDown(engine::Key::Space);
  driver().Step(kSecond / 2);
  const UI_BreathBar* bar = Find<UI_BreathBar>(driver().world());
  // activeInHierarchy also requires the parents to be active; the hint's own flag could be set
  // inside a hidden group.
  ASSERT_TRUE(bar && bar->keyHint->activeInHierarchy());
  const Picture& held = Take("marksman_breath_desktop_en");
  EXPECT_GT(held.Share(ScreenRectOf(*engine::RectOf(*bar->keyHint)), Light), 0.02) << "the hint's letters";
  for (const auto& button : Find<HoldBreath>(driver().world())->steadyButtons)
    EXPECT_FALSE(button->gameObject()->activeInHierarchy());
}

TEST_F(MarksmanPictures, TheShotReviewShowsTheImpactsOnTheTargetFace) {
  // World offsets from the target's position. The last lies farthest out, apart from the others,
  // and its mark is looked for below through aims[4], so it must stay the last one fired.
  const glm::vec2 aims[] = {{0.15f, 0.1f}, {-0.2f, 0.1f}, {0.05f, -0.3f}, {-0.1f, 0.25f}, {0.35f, 0.22f}};
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.suffix);
    BootIn(language);
    for (const glm::vec2 aim : aims) {
      // RaiseGun returns false once the game is over, so a level that ends early would otherwise
      // fail in Shoot.
      if (driver().game()->isGameOver()) break;
      Shoot(aim);
      ASSERT_TRUE(driver().WaitForNextShot());
    }
    ASSERT_TRUE(driver().StepUntil([&] { return driver().game()->isGameOver(); }, 30 * kSecond));
    driver().Step(2 * kSecond);
    UI_ShotReviewButton* button = nullptr;
    // The world may hold several of these buttons; only one whose parents are active too can be
    // clicked, and the last such one is taken.
    for (UI_ShotReviewButton* b : driver().world().FindAll<UI_ShotReviewButton>())
      if (b->button && b->button->gameObject()->activeInHierarchy()) button = b;
    ASSERT_NE(button, nullptr);
    Take(std::string("marksman_end_screen_") + language.suffix);
    Click(*engine::RectOf(*button->button->gameObject()));
    UI_ShotReviewUI* page = ShotLog::instance()->page.get();
    ASSERT_TRUE(page->gameObject()->activeInHierarchy());
    driver().Step(2);
    const Picture& review = Take(std::string("marksman_review_") + language.suffix);
    // The face's centre is the gold of the two inner rings; the last impact is highlighted.
    const PixelRect face = ScreenRectOf(*page->face);
    const glm::vec2 centre = glm::vec2(face.min + face.max) * 0.5f;
    // Rows count upwards, so this samples six pixels to the right of the centre and six below it.
    const Rgb bull = review.At(static_cast<int>(centre.x) + 6, static_cast<int>(centre.y) - 6);
    EXPECT_TRUE(bull.r > 200 && bull.g > 170 && bull.b < 90) << bull.r << "," << bull.g << "," << bull.b;
    // Pixels per world unit, with kFaceShare as the part of the face's width that the target's
    // radius takes up. If a face 600 pixels wide had a share of 0.4 and a radius of 0.5, the scale
    // would be 480 and the last impact would lie 168 pixels right of the centre and about 106
    // above it.
    const float scale = static_cast<float>(face.max.x - face.min.x) * UI_ShotReviewUI::kFaceShare /
                        ShotLog::instance()->MakeReview().faceRadius;
    const glm::vec2 last = centre + aims[4] * scale;
    // A square of 9 by 9 pixels, centred 14 to the right of the impact so that it samples the
    // highlight beside the point itself. At least 41 of its 81 pixels must pass.
    const PixelRect mark = PixelRect::Around(last + glm::vec2(14, 0), 4);
    EXPECT_GT(review.Share(mark, [](Rgb c) { return c.g > 200 && c.r < 150; }), 0.5) << "the last impact's mark";
    for (engine::Text* text : {page->groupText.get(), page->centreText.get()}) {
      const PixelRect rect = ScreenRectOf(*engine::RectOf(*text->gameObject()));
      EXPECT_GT(review.Share(rect, Light), 0.01) << text->text();
    }
  }
}

TEST_F(MarksmanPictures, TheReviewOfAWindyGameAtSeveralTargetsListsEachShotsWind) {
  const auto windy = GameSceneDriver::FindLevel([](const GameLevel& l) {
    return l.gameMode() == ShootingGameMode::Bullet && l.haveWind() && !GameSceneDriver::HasMovingArrangement(l);
  });
  ASSERT_TRUE(windy.has_value());
  table_ = std::make_unique<LanguageTableScope>(ShippedLanguageTable());
  Boot(*windy);
  driver().StartAutoPlayer(0.6f, 3);
  // The limit is 14400 frames, as the automatic player has to play the whole game by itself.
  ASSERT_TRUE(driver().StepUntil([&] { return driver().game()->isGameOver(); }, 240 * kSecond));
  driver().Step(2 * kSecond);
  ShotLog* log = ShotLog::instance();
  ASSERT_TRUE(log && log->reviewOffered());
  log->OpenReview();
  driver().Step(2);
  const Picture& review = Take("marksman_review_windy_en");
  // One row per shot, each with its arrow turned as the wind blew.
  UI_ShotReviewUI* page = log->page.get();
  int arrows = 0;
  // Rows are reached through their texts: each Text below the list is mapped to its object, which
  // counts if it has a visible child called Arrow. Texts without one, such as a heading, are
  // passed over, and a shot whose arrow is missing leaves the count short.
  for (engine::SceneObject* row : page->windList->gameObject()->GetComponentsInChildren<engine::Text>() |
                                      std::views::transform([](engine::Text* t) { return t->gameObject(); }))
    if (engine::SceneObject* arrow = row->FindChild("Arrow"); arrow && arrow->activeInHierarchy()) ++arrows;
  EXPECT_EQ(arrows, static_cast<int>(log->shots().size()));
  // A face left as a flat fill would give a single colour here.
  EXPECT_GT(review.DistinctColours(ScreenRectOf(*page->face)), 20);
}

}  // namespace
}  // namespace game::testing
