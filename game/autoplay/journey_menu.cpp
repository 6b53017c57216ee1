// The journey's menu side: clicking controls once they have settled, the level list, and reading
// what the player holds off the menu's screens.
#include "game/autoplay/journey.h"

#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "game/core/shooting_gun.h"
#include "game/progress/player_data_manager.h"
#include "game/targets/shooting_bullet.h"
#include "game/targets/shooting_red_dot.h"
#include "game/targets/shooting_game_booster.h"
#include "game/ui/menu/ui_game_level_level_icon.h"
#include "game/ui/menu/ui_game_level_list_ui.h"

#include <charconv>
#include <optional>

namespace game {
namespace {

constexpr const char* kMenuScene = "Level";
constexpr const char* kGoldLabel = "MenuCanvas/TopBar/Gold/GoldText";
constexpr const char* kPlayButton = "MenuCanvas/Pages/LevelListPage/InfoPanel/PlayButton";
constexpr const char* kNextButton = "GameScreens/LevelComplete/Panel/Buttons/NextButton";
constexpr const char* kMenuButton = "GameScreens/LevelComplete/Panel/Buttons/MainButton";
// Games played on the way to a price before the journey gives up.
constexpr int kEarningGames = 12;
// A control whose centre stays put this many frames in a row has finished sliding in.
constexpr int kSteadyFrames = 2;

// The whole text must be one number that fits 32 bits: "1200" gives 1200, "1,200" and "" give
// nullopt. Negative numbers are accepted.
std::optional<std::int32_t> ParseNumber(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Every level icon on the level list, group pages in order.
std::vector<UI_GameLevel_LevelIcon*> LevelIcons() {
  std::vector<UI_GameLevel_LevelIcon*> icons;
  UI_GameLevelListUI* list = UI_GameLevelListUI::instance();
  // An empty result can mean that the list does not exist yet or has no icons yet. OpenMenu relies
  // on this and keeps waiting while it is empty.
  if (!list) return icons;
  for (const auto& page : list->pages()) {
    engine::SceneObject* object = page.get();
    if (!object) continue;
    // Only direct children of a page are looked at, and children without an icon component are
    // passed over.
    for (std::size_t i = 0; i < object->childCount(); ++i)
      if (auto* icon = object->child(i)->GetComponent<UI_GameLevel_LevelIcon>()) icons.push_back(icon);
  }
  return icons;
}

// Tests activeSelf, so an open level counts even if its group page is hidden; whoever wants to
// click it must check that separately. True also guarantees a level, which callers use without a
// null check.
bool ShowsOpen(const UI_GameLevel_LevelIcon& icon) {
  const engine::SceneObject* unlock = icon.unlockUI.get();
  return unlock && unlock->activeSelf() && icon.getLevel();
}

}  // namespace

// With a `control`, that object is clicked and `label` serves only for messages. With an empty
// Ref, `label` is the scene path to look up. Waits up to kUiWaitFrames for the target to be
// clickable and at rest, then presses and releases it.
engine::Routine Journey::ClickObject(engine::Ref<engine::SceneObject> control, std::string label) {
  if (failed()) co_return;
  // Look the path up again each frame: the control may only appear with its screen.
  const bool byPath = !control;
  autoplay::UiDriver ui = driver();
  std::optional<glm::vec2> last;
  int steady = 0, waited = 0;
  std::string why = "missing";
  auto ready = [&] {
    // byPath was settled before the wait, so a given control that disappears is reported as
    // missing and its label is not tried as a path.
    engine::SceneObject* found = byPath ? ui.Find(label) : control.get();
    // An empty text means clickable. Otherwise the latest reason is kept in `why` and ends up in
    // the failure message.
    why = found ? ui.WhyNotClickable(*found) : "missing";
    if (!why.empty()) {
      steady = 0;
      last.reset();
      return false;
    }
    const std::optional<glm::vec2> centre = autoplay::UiDriver::Centre(*found);
    // The first clickable check has nothing to compare with and gives 0, the second at the same
    // centre 1, the third 2, which is enough. Any movement, or a moment of not being clickable,
    // starts the count again.
    steady = last && *last == *centre ? steady + 1 : 0;
    last = centre;
    return steady >= kSteadyFrames;
  };
  co_await engine::WaitUntil{[&] { return ready() || ++waited > kUiWaitFrames; }};
  // Looks at the count instead of calling ready() again, since each call of ready() advances it.
  if (steady < kSteadyFrames) {
    Fail("could not click " + label + ": " + why);
    co_return;
  }
  ui.Press(*last);
  // Press and release fall in separate frames so that the event system sees both. The frame after
  // the release lets the click take effect before the caller goes on.
  co_await engine::NextFrame{};
  ui.Release(*last);
  co_await engine::NextFrame{};
}

engine::Routine Journey::Click(std::string path) { co_await ClickObject({}, std::move(path)); }

// Only waits and presses nothing, so something else must already be leading to the menu.
engine::Routine Journey::OpenMenu() {
  co_await WaitFor(
      [&] {
        engine::World& w = *world();
        // The scene name can still be the menu's while another load is pending, hence the second
        // test.
        return w.sceneName() == kMenuScene && !w.sceneLoadPending() && UI_GameLevelListUI::instance() &&
               !LevelIcons().empty();
      },
      "the menu and its level list");
}

// Levels are tried in list order, and one that is open but cannot be clicked at the moment is
// passed over.
engine::Routine Journey::PlayFirstOpenLevel() {
  if (failed()) co_return;
  autoplay::UiDriver ui = driver();
  engine::Ref<UI_GameLevel_LevelIcon> icon;
  co_await WaitFor(
      [&] {
        for (UI_GameLevel_LevelIcon* candidate : LevelIcons())
          if (ShowsOpen(*candidate) && ui.WhyNotClickable(*candidate->gameObject()).empty()) {
            icon = candidate;
            return true;
          }
        return false;
      },
      "an open level that can be clicked on the level list");
  if (failed()) co_return;
  const int number = icon->getLevel()->levelID() + 1;
  co_await ClickObject(engine::Ref<engine::SceneObject>(icon->gameObject()), "level icon " + std::to_string(number));
  co_await WaitFor(
      [&] {
        UI_GameLevelListUI* list = UI_GameLevelListUI::instance();
        // Play is pressed only after the list reports the clicked icon as its selection, so that
        // the game started is the chosen level.
        return list && icon && list->lastUnlockIcon.get() == icon.get();
      },
      "level " + std::to_string(number) + " to be selected");
  co_await Click(kPlayButton);
  co_await WaitFor([&] { return world()->sceneName() != kMenuScene; }, "the game scene after Play");
}

// Begins by waiting for the menu, so it may be called right after a game's menu button, while the
// scene is still changing.
engine::Routine Journey::OpenTab(std::string tab, std::string page) {
  co_await OpenMenu();
  co_await Click("MenuCanvas/TabBar/" + tab);
  co_await WaitFor([&] { return driver().Find(page) != nullptr; }, page + " to be shown");
}

// Picks no level itself: Play starts whatever the level list has selected.
engine::Routine Journey::PlaySelectedLevel() {
  co_await OpenTab("TabGameLevel", "MenuCanvas/Pages/LevelListPage");
  co_await Click(kPlayButton);
  co_await WaitFor([&] { return world()->sceneName() != kMenuScene; }, "the game scene after Play");
}

// Plays at least one game even if the gold already suffices, so callers compare first. It must
// start from the menu and ends there again.
engine::Routine Journey::EarnGold(std::int32_t gold) {
  if (failed()) co_return;
  PlayerDataManager* profile = PlayerDataManager::inter();
  const std::string why = "to reach " + std::to_string(gold) + " gold";
  co_await PlaySelectedLevel();
  for (int game = 1; !failed(); ++game) {
    co_await PlayGame(Intent::Win, why);
    if (failed()) co_return;
    // Checked after each game, so no more are played than needed: holding 350 with 500 wanted and
    // 80 earned per game, it stops after the second at 510.
    if (profile && profile->gold() >= gold) break;
    // After the last permitted game the journey fails here, before another level is started.
    if (game == kEarningGames) {
      Fail("still short of " + std::to_string(gold) + " gold after " + std::to_string(game) + " games");
      co_return;
    }
    co_await PlayOn();
  }
  co_await Click(kMenuButton);
  co_await OpenMenu();
}

engine::Routine Journey::PlayOn() {
  // Once the complete screen is up: its next button, or (a battle's screen has none) the menu
  // and the level the list then selects.
  co_await WaitFor([&] { return driver().Find(kMenuButton) != nullptr; }, "the complete screen");
  if (failed()) co_return;
  // Asked only once the menu button is there, so a next button not found is taken as a screen
  // without one, not as a screen still to appear.
  if (driver().Find(kNextButton)) {
    co_await Click(kNextButton);
    co_return;
  }
  co_await Click(kMenuButton);
  co_await PlaySelectedLevel();
}

// Needs the menu to be open, since the gold label and the level icons belong to it. `into` is
// written only at the end, so a failure leaves it as it was.
engine::Routine Journey::ReadHoldings(std::optional<autoplay::Holdings>& into) {
  if (failed()) co_return;
  autoplay::Holdings held;
  PlayerDataManager* profile = PlayerDataManager::inter();
  std::string shown;
  // The top bar writes the gold in its Update: give it a frame after the menu appears.
  co_await WaitFor(
      [&] {
        engine::SceneObject* label = driver().Find(kGoldLabel);
        shown = label ? autoplay::UiDriver::TextOf(*label) : std::string();
        // Compared as text, so the label must show plain digits: 1200 gold has to read "1200".
        // Passing this wait also proves that the profile exists, which the code below relies on.
        return profile && shown == std::to_string(profile->gold());
      },
      "the top bar to show the profile's gold");
  if (failed()) {
    // Appended directly because Fail ignores any reason after the first.
    failure_ += " (it shows '" + shown + "')";
    co_return;
  }
  held.gold = ParseNumber(shown).value_or(-1);
  held.battleWins = profile->winCount();
  for (UI_GameLevel_LevelIcon* icon : LevelIcons()) {
    if (!ShowsOpen(*icon)) continue;
    // Open levels and their stars are added up over all group pages, whether or not the page is on
    // display.
    ++held.openLevels;
    held.stars += icon->getLevel()->starCount();
  }
  auto itemName = [](const auto& prefab) { return prefab ? prefab->gameObject()->name() : std::string("-"); };
  // Called before the three prefabs are read, so the names describe the settled loadout.
  GameController::SettleLoadout();
  held.gun = itemName(GameController::gunPrefab);
  held.sight = itemName(GameController::redDotPrefab);
  held.bullet = itemName(GameController::bulletPrefab);
  for (const char* kind : {"ClearWind", "MaxZoom", "ScoreBouns"}) {
    engine::SceneObject* root = engine::TemplateLibrary::Get(std::string("UI/Boosters/") + kind);
    auto* booster = root ? root->GetComponentInChildren<ShootingGameBooster>(true) : nullptr;
    // A kind whose template or component is not found is left out of the holdings rather than
    // listed with a count of 0.
    if (!booster) continue;
    // The component comes from the template, not from a running game, so its count is loaded
    // explicitly before being read.
    booster->Load();
    held.boosters.emplace_back(kind, booster->count());
  }
  Say(autoplay::FormatHoldings(held));
  // Comes last because the move empties `held`, which the report line above still needs.
  into = std::move(held);
}

}  // namespace game
