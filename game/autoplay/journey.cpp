#include "game/autoplay/journey.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/autoplay/auto_player.h"

namespace game {

void Journey::Start() {
  if (AutoPlayer* player = autoPlayer()) player->SetEnabled(false);
  StartRoutine(Run(), "Journey");
}

AutoPlayer* Journey::autoPlayer() const { return object().GetComponent<AutoPlayer>(); }

void Journey::Say(const std::string& line) {
  if (report) report(line);
  else engine::log::Info("{0}", line);
}

void Journey::Fail(std::string why) {
  if (failed()) return;
  failure_ = std::move(why);
}

void Journey::Finish() {
  finished_ = true;
  Say(failed() ? "journey stopped: " + failure_ : "journey done");
}

engine::Routine Journey::WaitFor(std::function<bool()> done, std::string what, int frames) {
  if (failed()) co_return;
  int waited = 0;
  co_await engine::WaitUntil{[&] { return done() || ++waited > frames; }};
  if (!done()) Fail("waited " + std::to_string(frames) + " frames for " + what);
}

engine::Routine Journey::Run() {
  co_await OpenMenu();
  co_await ReadHoldings(heldAtStart_);
  if (kind == Kind::Tour) {
    co_await Tour();
    co_await OpenMenu();
    co_await ReadHoldings(heldAtEnd_);
  }
  Finish();
  if (!quitAtEnd) co_return;
  engine::Application& app = world()->application();
  if (succeeded()) {
    // A player leaves through the top bar's quit button; the run may end in the frame it quits.
    co_await Click("MenuCanvas/TopBar/QuitButton");
    co_await WaitFor([&] { return app.quitRequested(); }, "the quit button to quit", 30);
    if (failed()) Say("journey stopped: " + failure_);
  }
  // After a failure the menu may not be there to quit through.
  if (!app.quitRequested()) app.Quit();
}

engine::Routine Journey::Tour() {
  co_await PlayFirstOpenLevel();
  co_await PlayGame(Intent::Win, "");
  co_await Click("GameScreens/LevelComplete/Panel/Buttons/NextButton");
  co_await PlayGame(Intent::Lose, "on purpose");
  co_await Click("GameScreens/LevelLose/Panel/Buttons/RestartButton");
  co_await PlayGame(Intent::Win, "replay");
  co_await Click("GameScreens/LevelComplete/Panel/Buttons/MainButton");
  co_await BuyAndEquipASight();
  co_await BuyABoosterPack();
  // The next game shows whether the shooter mounts what was bought, and spends a booster.
  co_await PlaySelectedLevel();
  co_await PlayGame(Intent::Win, "");
  co_await Click("GameScreens/LevelComplete/Panel/Buttons/MainButton");
  co_await PlayABattle();
}

}  // namespace game
