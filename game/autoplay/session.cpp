/*
 * Turns command-line options into settings, sets up the automatic player from them and later reads
 * the outcome back. The link between start and end is the holder object: StartAutoplay creates it
 * under a fixed name and AutoplayExitCode finds it by that name. Whether it carries a Journey
 * tells the two kinds of run apart.
 */
#include "game/autoplay/session.h"

#include "game/autoplay/auto_player.h"

namespace game {
namespace {

constexpr const char* kHolderName = "AutoPlayer";

}  // namespace

AutoplaySettings SettingsFrom(const GameCommandLine& options, std::uint64_t seed,
                              std::function<void(const std::string&)> print) {
  AutoplaySettings settings;
  settings.steadiness = options.steadiness;
  settings.seed = seed;
  // A journey name that matches no enum value falls back to Tour instead of being refused.
  settings.journey = engine::EnumFromName<Journey::Kind>(options.journey).value_or(Journey::Kind::Tour);
  settings.print = std::move(print);
  return settings;
}

bool StartsAJourney(const std::string& sceneName) { return sceneName == "Start" || sceneName == "Level"; }

void StartAutoplay(engine::World& world, const AutoplaySettings& settings) {
  engine::SceneObject* holder = world.CreateObject(kHolderName);
  world.MarkPersistent(holder);
  auto* player = holder->AddComponent<AutoPlayer>();
  player->steadiness = settings.steadiness;
  player->seed = settings.seed;
  // Outside the journey scenes the player itself reports and ends the run, so no Journey is added.
  if (!StartsAJourney(world.sceneName())) {
    player->quitWhenDone = true;
    player->report = settings.print;
    return;
  }
  // The journey reports one line per game; the shots stay out of it.
  player->report = [](const std::string&) {};
  auto* journey = holder->AddComponent<Journey>();
  journey->kind = settings.journey;
  journey->report = settings.print;
}

int AutoplayExitCode(engine::World& world, const std::function<void(const std::string&)>& print) {
  engine::SceneObject* holder = world.FindObject(kHolderName);
  if (!holder) return 1;
  // Looked for first, because in a journey the holder carries an AutoPlayer too and that one must
  // not decide the exit code.
  if (const auto* journey = holder->GetComponent<Journey>()) {
    if (journey->succeeded()) return 0;
    if (!journey->finished()) print("journey stopped: it did not finish");
    return 1;
  }
  const auto* player = holder->GetComponent<AutoPlayer>();
  if (player && player->finished()) return 0;
  print("autoplay: the game did not end");
  return 1;
}

}  // namespace game
