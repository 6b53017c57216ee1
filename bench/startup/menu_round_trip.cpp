// The peak-memory figure: the game headless through menu → level → menu, as a player would go,
// in a process built from the same libraries and assets as longshot (the same start-up as
// app/main.cpp, the real data folder and store). It boots the start scene, waits for the menu,
// presses the level list's Play button, lets the automatic player win the first level, presses
// the end screen's menu button, waits for the menu again and runs two more menu frames. Exit
// status 1 (with why) if any step does not happen within its frame budget. Its peak memory is
// measured from outside, by peak_rss, as Godot's is.
//
// Usage: menu_round_trip DATA_DIR
#include "engine/core/log.h"
#include "engine/player/headless_player.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/autoplay/auto_player.h"
#include "game/bridge/simulated_host.h"
#include "game/core/game_controller.h"
#include "game/registration/registration.h"
#include "game/ui/menu/ui_game_level_list_ui.h"
#include "game/ui/screens/ui_level_complete_ui.h"
#include "game/ui/widgets/gui_button.h"

#include <cstdio>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;

template <class F>
bool StepUntil(engine::World& world, F&& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    world.Step(kFrame);
  }
  return done();
}

int Fail(const char* why) {
  std::fprintf(stderr, "menu_round_trip: %s\n", why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: menu_round_trip DATA_DIR");
  engine::log::SetConsoleEnabled(false);
  engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
  game::RegisterAllComponents();
  if (!game::InstallDesktopHost("fill")) return Fail("no desktop host");
  engine::PlayerOptions options;
  options.headless = true;
  options.dataDir = argv[1];
  options.seed = 1;
  engine::Player player(options);
  if (!player.Boot()) return Fail("the start scene did not boot");
  engine::World& world = player.world();

  auto inMenu = [&] { return world.sceneName() == "Level" && game::UI_GameLevelListUI::instance(); };
  if (!StepUntil(world, inMenu, 60)) return Fail("the menu did not come up");
  world.Step(kFrame);
  engine::SceneObject* holder = world.CreateObject("AutoPlayer");
  world.MarkPersistent(holder);
  auto* autoPlayer = holder->AddComponent<game::AutoPlayer>();
  autoPlayer->report = [](const std::string&) {};
  game::GUI_Button* play = game::UI_GameLevelListUI::instance()->playButton.get();
  if (!play) return Fail("the level list has no Play button");
  play->OnClick();
  if (!StepUntil(world, [&] { return world.sceneName() == "Scene01"; }, 60)) return Fail("the level did not load");
  if (!StepUntil(world, [&] { return autoPlayer->finished(); }, 60 * 60 * 10)) return Fail("the level did not end");
  game::GameController* controller = game::GameController::instance();
  if (!controller || controller->gameStatus != game::GameController::GameStatus::LevelComplete)
    return Fail("the level was not won");
  game::UI_LevelCompleteUI* complete = game::UI_LevelCompleteUI::instance();
  if (!complete || !complete->mainButton.get()) return Fail("the end screen has no menu button");
  if (!StepUntil(world, [&] { return complete->gameObject()->activeInHierarchy(); }, 60 * 10))
    return Fail("the end screen did not show");
  complete->mainButton->OnClick();
  if (!StepUntil(world, inMenu, 60)) return Fail("the menu did not come back");
  world.Step(kFrame);
  world.Step(kFrame);
  std::printf("menu_round_trip: level won with %zu shots, back in the menu\n", autoPlayer->shots().size());
  return 0;
}
