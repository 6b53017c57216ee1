// The screens as a player sees them: the real template over a plain sky, drawn at half the
// phone's reference size (540 × 960) and in a landscape desktop window (960 × 540).
#include "engine/gl/frame_renderer.h"
#include "engine/gl/offscreen.h"
#include "engine/gl/screenshot.h"
#include "engine/render/png_file.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/scene/resources.h"
#include "game/foundation/d2_table_mgr.h"
#include "game/ui/screens/ui_red_dot_ui.h"
#include "screens_fixture.h"
#include "xvfb.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace game::testing {
namespace {

// Registered while statics are initialised, because googletest wants its environments before
// RUN_ALL_TESTS; it then owns the object. The variable exists only to make the call happen, and
// the X server is up before a test opens a window.
auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new engine::testing_support::XvfbEnvironment);

// One pixel's colour, 0 to 255 per channel; alpha is dropped.
struct Rgba {
  int r = 0, g = 0, b = 0;
};

// A test calls Open first, then starts its game and calls Draw. At and Count read the pixels of
// the latest Draw, so they mean nothing before it.
class ScreensRenderTest : public ScreensTest {
 protected:
  void Open(int width, int height) {
    width_ = width;
    height_ = height;
    engine::platform::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.resizable = false;
    options.fullScreen = false;
    window_ = engine::platform::Window::Open(options);
    ASSERT_NE(window_, nullptr) << "no window on the test's X server";
    renderer_ = std::make_unique<engine::gl::FrameRenderer>();
    ASSERT_TRUE(renderer_->valid());
    frame_ = std::make_unique<engine::gl::Offscreen>(renderer_->device(), width, height);
    ASSERT_TRUE(frame_->complete());
    // The application must report the same size as the frame, or the canvas would be laid out for
    // another shape than the one drawn.
    world.application().SetScreenSize(width, height);
    auto* camera = world.CreateObject(engine::Camera::kMainCameraName)->AddComponent<engine::Camera>();
    // In bytes this is about 140, 184, 230, which is what Sky recognises.
    camera->backgroundColor = {0.55f, 0.72f, 0.90f, 1.0f};
  }
  // Releases in the reverse order of Open: the frame was made on the renderer's device, and both
  // need the window's GL context while they free their objects.
  void TearDown() override {
    frame_.reset();
    renderer_.reset();
    window_.reset();
  }

  // The Step comes first so that the picture includes changes made since the last frame; it also
  // moves the game on by one frame. The PNG is written before the test checks any pixel, so a
  // failing test leaves its picture behind.
  void Draw(const std::string& artifact) {
    Step();
    renderer_->Render(world, frame_->target());
    pixels_ = engine::gl::ReadPixels(renderer_->device(), frame_->target());
    std::filesystem::create_directories(LONGSHOT_ARTIFACTS);
    EXPECT_TRUE(engine::WritePng(std::filesystem::path(LONGSHOT_ARTIFACTS) / (artifact + ".png"), width_,
                                     height_, pixels_));
  }
  // Origin bottom-left, in fractions of the frame.
  Rgba At(float fx, float fy) const {
    // Scaling by width - 1 keeps a fraction of 1.0 on the last pixel: 0.5 of 540 gives column 269.
    const int x = static_cast<int>(fx * static_cast<float>(width_ - 1));
    const int y = static_cast<int>(fy * static_cast<float>(height_ - 1));
    // Rows run from the bottom, with four bytes to a pixel.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  // Pixels of a band (fractions of the frame) that pass a test.
  int Count(float x0, float y0, float x1, float y1, bool (*test)(const Rgba&)) const {
    int n = 0;
    // The upper bounds are exclusive, so y1 = 1.0 ends at row 959 of 960 and stays inside the
    // buffer.
    for (int y = static_cast<int>(y0 * height_); y < static_cast<int>(y1 * height_); ++y)
      for (int x = static_cast<int>(x0 * width_); x < static_cast<int>(x1 * width_); ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
        if (test({pixels_[i], pixels_[i + 1], pixels_[i + 2]})) ++n;
      }
    return n;
  }
  // A dimmed sky fails this once its blue falls to 180 or its red to 110, which is how the pause
  // and lose tests detect dimming.
  static bool Sky(const Rgba& p) { return p.b > 180 && p.r > 110 && p.r < 170; }
  static bool Gold(const Rgba& p) { return p.r > 200 && p.g > 150 && p.b < 110; }
  static bool Panel(const Rgba& p) { return p.r < 32 && p.g < 40 && p.b < 60; }
  static bool Light(const Rgba& p) { return p.r > 200 && p.g > 200 && p.b > 200; }

  int width_ = 0, height_ = 0;
  std::unique_ptr<engine::platform::Window> window_;
  std::unique_ptr<engine::gl::FrameRenderer> renderer_;
  std::unique_ptr<engine::gl::Offscreen> frame_;
  std::vector<std::uint8_t> pixels_;
};

TEST_F(ScreensRenderTest, InGameDisplayLeavesTheRangeInView) {
  Open(540, 960);
  StartGame(AddLevel({.stars = {30, 60, 90}}));
  Shoot(9);
  Seconds(0.3f);  // the pop-up at its full size
  Draw("screens_in_game");
  // The band is 0.6 by 0.4 of the frame, 124,416 pixels, and nine tenths of them must be sky.
  EXPECT_GT(Count(0.1f, 0.3f, 0.7f, 0.7f, Sky), 0.9 * 0.6 * 0.4 * 540 * 960) << "the middle is the view";
  EXPECT_GT(Count(0.3f, 0.85f, 0.7f, 1.0f, Light), 50) << "the score read-out at the top";
  EXPECT_GT(Count(0.25f, 0.6f, 0.75f, 0.75f, Gold), 200) << "the hit pop-up";
}

TEST_F(ScreensRenderTest, CompleteScreenShowsItsTitleAndGold) {
  Open(540, 960);
  StartGame(AddLevel({.stars = {10, 20, 30}}));
  // Thirty points reach the three-star score, which completes the level; the wait gives the screen
  // time to come up before it is drawn.
  Shoot(30);
  Seconds(1.2f);
  Draw("screens_complete");
  EXPECT_FALSE(Sky(At(0.5f, 0.5f))) << "the panel covers the middle";
  EXPECT_GT(Count(0.1f, 0.7f, 0.9f, 0.85f, Gold), 200) << "the gold title";
}

TEST_F(ScreensRenderTest, LoseAndPauseScreensDimTheView) {
  Open(540, 960);
  StartGame(AddLevel({.stars = {10, 20, 30}, .bullets = 1}));
  display().pauseButton->button()->Click();
  Draw("screens_pause");
  EXPECT_FALSE(Sky(At(0.05f, 0.5f))) << "dimmed around the panel";
  UI_PauseUI::instance()->restartButton->button()->Click();
  // The only bullet scores 1 of the 10 points needed for a star, so the level is lost.
  Shoot(1);
  Draw("screens_lose");
  EXPECT_FALSE(Sky(At(0.05f, 0.5f)));
  EXPECT_GT(Count(0.1f, 0.3f, 0.9f, 0.7f, Light), 100) << "captions and buttons";
}

TEST_F(ScreensRenderTest, LoseScreenInChineseUsesTheLanguageTable) {
  std::ifstream file(std::filesystem::path(LONGSHOT_SOURCE_ASSETS) / "refdata" / "language.txt");
  // The extra parentheses keep this from being parsed as a function declaration. An unreadable
  // file gives an empty string, not an exception, hence the check that follows.
  const std::string table((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(table.empty());
  // The table and the language are set before StartGame, so the screens are built with Chinese
  // captions.
  D2TableMgr::LoadByTable(RefLanguage::cacheMap, D2TableMgr::LoadTableByText("language", table, 2, 3));
  RefLanguage::curLang = engine::SystemLanguage::ChineseSimplified;
  Open(540, 960);
  StartGame(AddLevel({.stars = {10, 20, 30}, .bullets = 1}));
  Shoot(1);
  Draw("screens_lose_cn");
  EXPECT_EQ(Find("LevelLose/Panel/GameOver/Title")->GetComponent<engine::Text>()->text(), "挑战失败");
  // The text can be right while its glyphs are missing from the picture, so light pixels are
  // counted as well.
  EXPECT_GT(Count(0.1f, 0.3f, 0.9f, 0.7f, Light), 100) << "the captions are drawn";
}

TEST_F(ScreensRenderTest, LandscapeWindowKeepsTheLayoutUnstretched) {
  Open(960, 540);
  StartGame(AddLevel({.stars = {10, 20, 30}}));
  Shoot(30);
  Seconds(1.2f);
  Draw("screens_complete_landscape");
  // The panel keeps its portrait shape in the middle of the wide window.
  EXPECT_TRUE(Panel(At(0.5f, 0.5f)));
  // At 960 × 540 these probes hold the panel to less than 384 pixels across (columns 287 to 671
  // lie outside it), while it reaches below row 134 but not down to row 64.
  EXPECT_TRUE(Panel(At(0.5f, 0.25f)));
  EXPECT_FALSE(Panel(At(0.5f, 0.12f)));
  EXPECT_FALSE(Panel(At(0.3f, 0.5f)));
  EXPECT_FALSE(Panel(At(0.7f, 0.5f)));
}

TEST_F(ScreensRenderTest, TallPhoneKeepsTheBarsAtTheEdgesAndTheViewOpen) {
  Open(720, 1480);  // the shape of a 1440 × 2960 phone, at half its size
  StartGame(AddLevel());
  Draw("screens_in_game_tall");
  EXPECT_FALSE(Sky(At(0.5f, 0.99f))) << "the top bar reaches the top";
  EXPECT_TRUE(Sky(At(0.5f, 0.5f)));
  EXPECT_TRUE(Sky(At(0.5f, 0.1f))) << "nothing is stretched over the bottom of the view";
}

TEST_F(ScreensRenderTest, ReticleAppearsWhileAiming) {
  Open(540, 960);
  StartGame(AddLevel());
  // The reticle goes under the shooter because it finds its player controller among its ancestors.
  engine::SceneObject* reticle = world.Instantiate(*engine::TemplateLibrary::Get("UI/RedDotUI"), shooterObject);
  Step();
  shooter->onPlayerStatusChange(ShootingPlayerController::PlayerStatus::Aim);
  Draw("screens_reticle");
  EXPECT_TRUE(reticle->GetComponent<UI_RedDotUI>()->ui->activeInHierarchy());
  const Rgba centre = At(0.5f, 0.5f);
  EXPECT_FALSE(Sky(centre)) << "the crosshair's centre is marked";
}

}  // namespace
}  // namespace game::testing
