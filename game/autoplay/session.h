// The automatic player's session for `longshot --autoplay`: puts the AutoPlayer (and, when the
// game starts from the start scene or the menu, the Journey through the menu) on a persistent
// object named "AutoPlayer", and says afterwards whether it got done.
//
// Order: after the world has loaded its first scene, StartAutoplay; run frames; then
// AutoplayExitCode. From a game scene the AutoPlayer plays that one game, printing each shot and
// the result, and quits; otherwise the journey of the given kind runs and quits at its end.
// Headless, frames need not keep real time: kHeadlessFrameLimit bounds such a run instead.
#pragma once

#include "engine/scene/world.h"
#include "game/autoplay/command_line.h"
#include "game/autoplay/journey.h"

#include <cstdint>
#include <functional>
#include <string>

namespace game {

struct AutoplaySettings {
  float steadiness = 1;
  std::uint64_t seed = 1;
  Journey::Kind journey = Journey::Kind::Tour;
  std::function<void(const std::string&)> print;   // one line of the report
};

// An hour of frames at 60 per second: far more than a whole journey takes.
inline constexpr std::int64_t kHeadlessFrameLimit = 60 * 60 * 60;

AutoplaySettings SettingsFrom(const GameCommandLine& options, std::uint64_t seed,
                              std::function<void(const std::string&)> print);
// True for the scenes a journey starts from (the start scene and the menu).
bool StartsAJourney(const std::string& sceneName);
void StartAutoplay(engine::World& world, const AutoplaySettings& settings);
// 0 when the game or journey ended as it should; otherwise 1, after printing why.
int AutoplayExitCode(engine::World& world, const std::function<void(const std::string&)>& print);

}  // namespace game
