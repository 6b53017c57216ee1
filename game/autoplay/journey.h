// Journey: the automatic player's way through the whole game from the menu, as a player would
// go — every step a click through the real UI event system (UiDriver), every fact read off the
// screens and the game's public accessors.
//
// Tour (the default): waits for the menu scene "Level", reads what the player holds, picks the
// first open level on the level list and presses Play; the AutoPlayer on the same object shoots
// the level; the complete screen's next button starts the next level, which is lost on purpose
// (every shot at the sky) and replayed from the lose screen; the menu button leads back to the
// menu. In the arsenal it buys the cheapest sight still locked and equips it; in the store, the
// cheapest booster pack — playing on from the level list first whenever the gold is short. The
// next game must mount that sight, and spends one booster through the in-game display. On the
// battle page it presses the battle button, waits through the matching, plays the battle and
// reads its result off the complete screen. Back in the menu it reads the holdings again and
// presses the top bar's quit button.
// Look: waits for the menu, reads the holdings, quits.
// Every wait is bounded in frames; a step that cannot be done stops the journey with a reason
// (failure()), reported like the rest. Lines go to `report` (logged when empty): one per game
// (FormatGame), each purchase (FormatPurchase) and check, the holdings (FormatHoldings), then
// "journey done" or "journey stopped: ...".
// The quit button is pressed after "journey done" (the run may end in that frame); should it
// not quit, "journey stopped: ..." follows and the journey quits the application itself.
// The AutoPlayer must sit on the same object; the journey keeps it disabled except while it is
// to win a game. Lives on a persistent object; starts on its first frame. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "game/autoplay/play_report.h"
#include "game/autoplay/ui_driver.h"
#include "game/core/game_controller.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class AutoPlayer;

class Journey : public engine::Component {
  LONGSHOT_COMPONENT(Journey)

 public:
  enum class Kind { Tour, Look };

  static constexpr int kUiWaitFrames = 60 * 20;         // a screen to appear, a control to settle
  static constexpr int kGameFrames = 60 * 60 * 20;      // one game from its first frame to its end
  static constexpr float kSkyPitchDegrees = -25;        // well above every target (negative is up)

  Kind kind = Kind::Tour;
  bool quitAtEnd = true;
  std::function<void(const std::string&)> report;

  bool finished() const { return finished_; }
  bool succeeded() const { return finished_ && failure_.empty(); }
  const std::string& failure() const { return failure_; }
  const std::vector<autoplay::GameRecord>& games() const { return games_; }
  const std::optional<autoplay::Holdings>& heldAtStart() const { return heldAtStart_; }
  const std::optional<autoplay::Holdings>& heldAtEnd() const { return heldAtEnd_; }
  const std::vector<autoplay::Purchase>& purchases() const { return purchases_; }
  // The boosters spent in games, by kind, in order.
  const std::vector<std::string>& boostersUsed() const { return boostersUsed_; }

 protected:
  void Start() override;

 private:
  enum class Intent { Win, Lose };

  engine::Routine Run();
  engine::Routine Tour();
  void Finish();
  void Say(const std::string& line);
  void Fail(std::string why);
  bool failed() const { return !failure_.empty(); }

  // Waits until done() holds, at most `frames` frames; otherwise fails with "waited for <what>".
  engine::Routine WaitFor(std::function<bool()> done, std::string what, int frames = kUiWaitFrames);

  // Menu and screens (journey_menu.cpp).
  engine::Routine Click(std::string path);
  engine::Routine ClickObject(engine::Ref<engine::SceneObject> control, std::string label);
  engine::Routine OpenMenu();
  engine::Routine OpenTab(std::string tab, std::string page);
  engine::Routine PlayFirstOpenLevel();
  engine::Routine PlaySelectedLevel();
  // Plays on from the level list (next after next) until the player holds `gold`, then goes back
  // to the menu.
  engine::Routine EarnGold(std::int32_t gold);
  // From the complete screen to the next level: its next button, else the menu's selection.
  engine::Routine PlayOn();
  engine::Routine ReadHoldings(std::optional<autoplay::Holdings>& into);

  // The arsenal (journey_arsenal.cpp).
  struct Offer {
    int position = 0;        // in its list
    std::int32_t price = 0;
    std::string name;        // the item's template
  };
  engine::Routine OpenRedDots();
  engine::Routine ShowArsenalItem(int position);
  engine::Routine FindCheapestLockedSight(std::optional<Offer>& into);
  engine::Routine BuyAndEquipASight();

  // The store and the boosters (journey_store.cpp).
  engine::Routine BuyABoosterPack();
  // In a game that has started: presses the in-game button of boosterToUse_ and checks it is spent.
  engine::Routine UseTheBooster();

  // The battle page (journey_battle.cpp): the battle button, the matching, the battle, its result.
  engine::Routine PlayABattle();

  // Games (journey_game.cpp).
  engine::Routine PlayGame(Intent intent, std::string note);
  engine::Routine ShootAtTheSky();
  void OnShot(std::int32_t ring);
  AutoPlayer* autoPlayer() const;

  autoplay::UiDriver driver() const { return autoplay::UiDriver(*world()); }

  engine::Ref<GameController> lastGame_;
  std::string expectedSight_;   // the next game must mount this sight (after a purchase)
  std::string boosterToUse_;    // the next game uses one booster of this kind (after a purchase)
  int shotsThisGame_ = 0;
  std::vector<autoplay::GameRecord> games_;
  std::vector<autoplay::Purchase> purchases_;
  std::vector<std::string> boostersUsed_;
  std::optional<autoplay::Holdings> heldAtStart_, heldAtEnd_;
  std::string failure_;
  bool finished_ = false;
};

}  // namespace game

LONGSHOT_ENUM_NAMES(game::Journey::Kind, {game::Journey::Kind::Tour, "tour"}, {game::Journey::Kind::Look, "look"});
