/*
 * Boots a World from the options and steps it without a window. Boot connects the store before the
 * scene loads, then settles the asset roots and the seeds, because loading the scene may already
 * use them. RunHeadless then advances the World by a fixed step per frame, and the destructor
 * sends the quit message while World and store both still exist.
 */
#include "engine/player/headless_player.h"

#include "engine/core/log.h"
#include "engine/scene/resources.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

// Asks for one screenshot at a given frame; lives on a persistent object of its own.
class ScreenshotAtFrame final : public Component {
  LONGSHOT_COMPONENT(ScreenshotAtFrame)
  std::string file;
  std::int64_t frame = 1;

 protected:
  void LateUpdate() override {
    if (world()->clock().frameCount() != frame) return;
    world()->application().RequestScreenshot(file, 1);
    // One request is enough; disabled, the component no longer compares frames.
    SetEnabled(false);
  }
};

}  // namespace

Player::Player(PlayerOptions options) : options_(std::move(options)), world_(std::make_unique<World>()) {}

// The order matters: quit handlers may still save, and the World holds a plain pointer to the
// store, so the store goes last.
Player::~Player() {
  if (world_) world_->SendApplicationQuit();
  world_.reset();
  store_.reset();
}

bool Player::Boot() {
  std::filesystem::path dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  store_ = KeyValueStore::Open(dataDir / "store.db");
  if (!store_) {
    log::Error("no store could be opened in {0}", dataDir.string());
    return false;
  }
  world_->SetStore(store_.get());
  world_->application().SetPersistentDataPath(dataDir);
  if (!options_.assets.empty()) {
    // A copy, taken before SetRoot changes the list. Entry 0 is left out because options_.assets
    // takes its place; the later folders are added again behind it.
    auto roots = Resources::Roots();
    Resources::SetRoot(options_.assets);
    for (std::size_t i = 1; i < roots.size(); ++i) Resources::AddRoot(roots[i]);
  }
  world_->application().SetStreamingAssetsPath(Resources::Root() / "streaming");
  if (options_.seed) {
    world_->random().Seed(*options_.seed);
    world_->effectsRandom().Seed(*options_.seed);
    GlobalRandom().Seed(*options_.seed);
  }
  if (!world_->LoadSceneNow(options_.scene)) {
    log::Error("start scene '{0}' could not be loaded", options_.scene);
    return false;
  }
  if (!options_.screenshot.empty()) {
    SceneObject* holder = world_->CreateObject("Screenshot");
    auto* shot = holder->AddComponent<ScreenshotAtFrame>();
    shot->file = options_.screenshot;
    // With --frames 300 the request comes at frame 300; when running until quit (-1) it comes at
    // frame 1.
    shot->frame = options_.frames > 0 ? options_.frames : 1;
    world_->MarkPersistent(holder);
  }
  return true;
}

float FixedFrameStep(const Application& application) {
  const int rate = application.targetFrameRate();
  return 1.0f / static_cast<float>(rate > 0 ? rate : 60);
}

int Player::RunHeadless() {
  const bool paced = options_.frames < 0;
  auto next = std::chrono::steady_clock::now();
  for (std::int64_t frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
    const float dt = FixedFrameStep(world_->application());
    world_->Step(dt);
    world_->application().TakeScreenshotRequests();  // no picture to save without a window
    if (world_->application().quitRequested()) break;
    if (paced) {
      // The deadline moves on from the previous deadline, not from the present time, so a late
      // frame is made up by shorter sleeps. At 60 frames per second each step is 16666
      // microseconds.
      next += std::chrono::microseconds(static_cast<long long>(dt * 1e6f));
      std::this_thread::sleep_until(next);
    }
  }
  return 0;
}

}  // namespace engine
