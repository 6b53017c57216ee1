/*
 * Boots a game scene in a headless player and turns a test's calls into frames and pointer events.
 * Boot selects the level, creates the player over a new folder and runs a frame before it looks
 * for the controllers; the stepping and finger helpers go through player_, so they need a Boot
 * first. Press, Move and Release only queue input, which takes effect in a later Step. RaiseGun,
 * FireAndWaitForFlight and WaitForNextShot build one shot from these, called in that order.
 */
#include "tests/game/pictures/driver/game_scene_driver.h"

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "game/autoplay/auto_player.h"
#include "game/anim/vok_tween_runtime.h"
#include "game/autoplay/command_line.h"
#include "game/bridge/simulated_host.h"
#include "game/progress/game_level.h"
#include "game/registration/registration.h"
#include "game/targets/shooting_target_setting.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <mutex>

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// FindLevel is static and may run before a driver exists, so it calls this as well as the
// constructor; the once flag makes the repeated calls harmless.
void PrepareProcess() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
    RegisterAllComponents();
    engine::log::SetConsoleEnabled(false);   // the scene's own chatter (adverts, language keys)
    // The host never answers: no advert callback arrives on the real clock between frames.
    InstallDesktopHost("none");
  });
}

// The process id keeps parallel test processes apart and the counter keeps boots within one
// process apart: process 4711 gets longshot_scene_4711_0, then longshot_scene_4711_1.
fs::path FreshFolder() {
  static std::atomic<int> counter{0};
  fs::path folder = fs::temp_directory_path() /
                    ("longshot_scene_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  // Process ids are reused, so a folder of this name may remain from a process that ended without
  // cleaning up.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}


}  // namespace

GameSceneDriver::GameSceneDriver() { PrepareProcess(); }

// The player goes before the folder it was given as its data directory. The error_code overload
// keeps a failed removal from throwing out of the destructor.
GameSceneDriver::~GameSceneDriver() {
  player_.reset();
  GameController::ClearHandOver();   // the menu's hand-over: each game starts clean
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

// Reads the template, so no scene has to be booted. Null groups and levels are passed over but
// keep their numbers, so the result fits Boot unchanged. A missing template or manager gives
// nullopt, just as no match does.
std::optional<LevelChoice> GameSceneDriver::FindLevel(const std::function<bool(const GameLevel&)>& accept) {
  PrepareProcess();
  engine::SceneObject* root = engine::TemplateLibrary::Get(kLevelManagerTemplate);
  const GameLevelManager* manager = root ? root->GetComponentInChildren<GameLevelManager>(true) : nullptr;
  if (!manager) return std::nullopt;
  for (int g = 0; g < manager->groupCount(); ++g) {
    const GameLevelGroup* group = manager->GetGroup(g);
    for (int i = 0; group && i < group->levelCount(); ++i)
      if (const GameLevel* level = group->GetLevel(i); level && accept(*level)) return LevelChoice{g, i};
  }
  return std::nullopt;
}

bool GameSceneDriver::HasMovingArrangement(const GameLevel& level) {
  const engine::SceneObject* arrangement = level.targetSetting();
  const auto* setting = arrangement ? arrangement->GetComponentInChildren<ShootingTargetSetting>(true) : nullptr;
  // The arrangement gathers its runtime tweens when it starts; in the template they are only
  // components somewhere below it.
  return setting && setting->type == ShootingTargetSetting::TargetSettingType::Standard &&
         setting->gameObject()->GetComponentInChildren<Vok_TweenRuntime>(true) != nullptr;
}

// Can be called again on the same driver, as the old player is destroyed first. If the level
// cannot be selected there is no player afterwards, so world() must not be used. error_ is written
// only on failure; read it only after false.
bool GameSceneDriver::Boot(LevelChoice level, std::uint64_t seed) {
  player_.reset();
  GameController::ClearHandOver();   // the menu's hand-over: each game starts clean
  if (std::string failure = SelectLevel(level.group, level.index); !failure.empty()) {
    error_ = failure;
    return false;
  }
  folder_ = FreshFolder();
  engine::PlayerOptions options;
  options.headless = true;
  options.scene = "Scene01";
  options.dataDir = folder_;
  options.seed = seed;
  player_ = std::make_unique<engine::Player>(options);
  if (!player_->Boot()) {
    error_ = "Scene01 did not load";
    for (const std::string& e : player_->world().lastLoadErrors()) error_ += "\n  " + e;
    return false;
  }
  Step();
  if (!game() || !shooter()) {
    error_ = "Scene01 has no game controller or shooter";
    return false;
  }
  return true;
}

// Without a shooter this reports Load, so a wait for Wait or Aim keeps stepping instead of reading
// through null.
ShootingPlayerController::PlayerStatus GameSceneDriver::playerStatus() const {
  const ShootingPlayerController* s = shooter();
  return s ? s->status : PlayerStatus::Load;
}

GameController::GameStatus GameSceneDriver::gameStatus() const {
  const GameController* g = game();
  return g ? g->gameStatus : GameStatus::Wait;
}

void GameSceneDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) world().Step(kFrameSeconds);
}

// A frame runs before the first check, so a condition that already holds still costs one frame;
// RaiseGun tests its condition beforehand for that reason.
bool GameSceneDriver::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Step();
    if (done()) return true;
  }
  return false;
}

// The point is kept because Release takes no position and lifts the finger where it was last put.
void GameSceneDriver::Press(glm::vec2 pixels) {
  finger_ = pixels;
  world().input().QueuePointerDown(pixels);
}

void GameSceneDriver::Move(glm::vec2 pixels) {
  finger_ = pixels;
  world().input().QueuePointerMove(pixels);
}

void GameSceneDriver::Release() { world().input().QueuePointerUp(finger_); }

glm::vec2 GameSceneDriver::screenSize() const {
  const engine::Application& app = player_->world().application();
  return {static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight())};
}

// Tries five shares of the screen in turn: on 1280 by 720 the first is (640, 324). If the raycast
// hits something at all five, the first is returned anyway.
glm::vec2 GameSceneDriver::FreePoint() const {
  static constexpr std::array<glm::vec2, 5> kShares = {
      {{0.5f, 0.45f}, {0.5f, 0.55f}, {0.4f, 0.45f}, {0.6f, 0.45f}, {0.5f, 0.35f}}};
  engine::EventSystem* events = engine::EventSystem::current();
  for (glm::vec2 share : kShares)
    if (!events || !events->Raycast(share * screenSize())) return share * screenSize();
  return kShares.front() * screenSize();
}

// Allows 1200 frames (20 s) for Wait and 240 (4 s) for Aim. Game over is part of both conditions
// so that the waits end at once, and is then turned into false. On success the finger is still
// down, for FireAndWaitForFlight to lift.
bool GameSceneDriver::RaiseGun() {
  const auto ready = [&] { return game()->isGameOver() || playerStatus() == PlayerStatus::Wait; };
  if (!ready() && !StepUntil(ready, 1200)) return false;
  if (game()->isGameOver()) return false;
  Press(FreePoint());
  return StepUntil([&] { return game()->isGameOver() || playerStatus() == PlayerStatus::Aim; }, 240) &&
         !game()->isGameOver();
}

bool GameSceneDriver::FireAndWaitForFlight() {
  Release();
  return StepUntilStatus(PlayerStatus::BulletFly, 10);
}

// The limit of 3600 frames is one minute. True may also mean that the game has ended, so check
// isGameOver before the next shot.
bool GameSceneDriver::WaitForNextShot() {
  return StepUntil([&] { return playerStatus() == PlayerStatus::Wait || game()->isGameOver(); }, 60 * 60);
}

// The empty report function discards the player's messages. The pointer belongs to an object of
// this world, so do not keep it past the next Boot.
AutoPlayer* GameSceneDriver::StartAutoPlayer(float steadiness, std::uint64_t seed) {
  engine::SceneObject* holder = world().CreateObject("AutoPlayer");
  world().MarkPersistent(holder);
  auto* autoPlayer = holder->AddComponent<AutoPlayer>();
  autoPlayer->steadiness = steadiness;
  autoPlayer->seed = seed;
  autoPlayer->report = [](const std::string&) {};
  return autoPlayer;
}

}  // namespace game::testing
