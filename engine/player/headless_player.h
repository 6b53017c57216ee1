// The player: opens the store, loads the start scene and runs frames.
//
// Order: construct with options → Boot() (store, asset roots, seed, start scene) → Run().
// Headless: frames advance by 1/targetFrameRate of game time each; with --frames they run as
// fast as the machine allows (tests, benchmarks), otherwise paced in real time until quit.
// The windowed backend drives the same World through its own loop.
#pragma once

#include "engine/player/options.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"

#include <memory>

namespace engine {

// A fixed frame's game time: 1/targetFrameRate seconds (1/60 when the rate is unlimited).
float FixedFrameStep(const Application& application);

class Player {
 public:
  explicit Player(PlayerOptions options);
  ~Player();

  // Returns false (errors logged) if the start scene could not be loaded or no store opens.
  bool Boot();
  // Runs until the frame count is reached or a quit is requested; returns the exit code.
  int RunHeadless();

  World& world() { return *world_; }
  KeyValueStore& store() { return *store_; }
  const PlayerOptions& options() const { return options_; }

 private:
  PlayerOptions options_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<World> world_;
};

}  // namespace engine
