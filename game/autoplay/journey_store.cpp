// The journey in the store: the cheapest booster pack bought (after playing on for its price if
// need be), confirmed by the pop-up and the booster's count, and one booster spent in the next
// game through its button on the in-game display.
#include "game/autoplay/journey.h"

#include "engine/scene/world.h"
#include "game/core/shooting_player_controller.h"
#include "game/foundation/ref_language.h"
#include "game/progress/player_data_manager.h"
#include "game/targets/shooting_game_booster.h"
#include "game/ui/screens/ui_game_booster_ui.h"
#include "game/ui/store/ui_store_manager_ui.h"

#include <charconv>
#include <optional>

namespace game {
namespace {

// Both constants are scene paths from the canvas root, so renaming an object along either path
// breaks the lookup. The tips text is what the purchase wait polls after the click.
constexpr const char* kStorePage = "MenuCanvas/Pages/StorePage";
constexpr const char* kTipsText = "MenuCanvas/TipsUI/Text";

// Accepts text only if the whole of it is a non-negative 32-bit number. "300" gives 300; "300 G"
// stops at the space, so ptr differs from end and the result is empty. Empty text, "-5" and a
// number too large for the type are refused as well.
std::optional<std::int32_t> ParseNumber(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

// Without a profile this reads as 0, so any offer with a price above 0 then looks unaffordable.
std::int32_t Gold() {
  const PlayerDataManager* profile = PlayerDataManager::inter();
  return profile ? profile->gold() : 0;
}

// Load runs before the count is read, so the checks before and after a purchase or a use compare
// reloaded values rather than an old one.
std::int32_t StoredCount(ShootingGameBooster& booster) {
  booster.Load();
  return booster.count();
}

// The enum's name serves as the key throughout: it matches buttons to boosters, selects the
// shooter's flag in UseTheBooster and appears in the report.
std::string KindOf(const ShootingGameBooster& booster) { return std::string(engine::EnumToName(booster.type)); }

// The booster button of that kind on the in-game display.
UI_GameUI_GameBoosterUI* BoosterButton(engine::World& world, const std::string& kind) {
  for (UI_GameUI_GameBoosterUI* button : world.FindAll<UI_GameUI_GameBoosterUI>())
    if (button->booster && KindOf(*button->booster) == kind) return button;
  return nullptr;
}

// Finds an offer again by name after the menu has been rebuilt. Null means no store, or no offer
// of that name; if two share a name, the first is returned.
UI_Store_ItemUI* OfferNamed(const std::string& name) {
  const UI_StoreManagerUI* store = UI_StoreManagerUI::instance();
  if (!store) return nullptr;
  for (const auto& item : store->items())
    if (item && item->getData().name == name) return item.get();
  return nullptr;
}

}  // namespace

engine::Routine Journey::BuyABoosterPack() {
  co_await OpenTab("TabStore", kStorePage);
  if (failed()) co_return;
  // The cheapest offer, by the price it shows.
  engine::Ref<UI_Store_ItemUI> offer;
  std::int32_t price = 0;
  // Opening the tab does not prove the list is filled, so the routine waits for at least one entry
  // before it compares prices.
  co_await WaitFor(
      [&] {
        const UI_StoreManagerUI* store = UI_StoreManagerUI::instance();
        return store && !store->items().empty();
      },
      "the store's offers");
  if (failed()) co_return;
  for (const auto& item : UI_StoreManagerUI::instance()->items()) {
    // Offers that are no booster, or have no price label, are left out of the comparison.
    if (!item || !item->price || !item->getData().booster) continue;
    const std::optional<std::int32_t> shown = ParseNumber(item->price->text());
    // An unreadable price ends the journey instead of being skipped, since the skipped offer might
    // have been the cheapest.
    if (!shown) {
      Fail("the store offer " + item->getData().name + " shows the price '" + item->price->text() + "'");
      co_return;
    }
    // The test on offer lets the first booster in whatever its price, as price starts at 0. The
    // strict comparison keeps the earlier of two equal offers: with 500, 300, 300 the second one
    // is chosen.
    if (!offer || *shown < price) {
      offer = item.get();
      price = *shown;
    }
  }
  if (!offer) {
    Fail("the store offers no booster");
    co_return;
  }
  // The name is copied out because it is the only thing carried over to the rebuilt store, where
  // OfferNamed uses it to find the offer again.
  const std::string name = offer->getData().name;
  if (Gold() < price) {
    // Earning goes through the game scene: the menu comes back with offers of its own.
    co_await EarnGold(price);
    co_await OpenTab("TabStore", kStorePage);
    if (failed()) co_return;
    offer = OfferNamed(name);
    if (!offer) {
      Fail("the store no longer offers " + name);
      co_return;
    }
  }
  ShootingGameBooster* booster = offer->getData().booster.get();
  const std::string kind = KindOf(*booster);
  const int pack = offer->getData().count;
  // Both values are taken before the click; the check after the pop-up measures the change against
  // them.
  const std::int32_t countBefore = StoredCount(*booster), goldBefore = Gold();
  co_await ClickObject(engine::Ref<engine::SceneObject>(offer->buyButton->gameObject()), "the buy button of " + name);
  const std::string success = RefLanguage::GetValue(std::string(UI_StoreManagerUI::kPurchaseSuccess));
  // Declared outside the wait so that the text seen last is still there for the failure message.
  std::string said;
  co_await WaitFor(
      [&] {
        engine::SceneObject* tips = driver().Find(kTipsText);
        said = tips ? autoplay::UiDriver::TextOf(*tips) : std::string();
        return said == success;
      },
      "the pop-up to say '" + success + "'");
  if (failed()) {
    // Appends to the reason the wait has already recorded, so the message keeps both what was
    // expected and what was shown.
    failure_ += " (it says '" + said + "')";
    co_return;
  }
  // The pop-up alone is not accepted as proof. For a pack of 3 at 300 gold, a count of 1 and 500
  // gold must become exactly 4 and 200.
  if (StoredCount(*booster) != countBefore + pack || Gold() != goldBefore - price) {
    Fail("buying " + name + " left " + std::to_string(StoredCount(*booster)) + " boosters and " +
         std::to_string(Gold()) + " gold");
    co_return;
  }
  purchases_.push_back({"booster", kind, price, pack, static_cast<int>(games_.size())});
  Say(autoplay::FormatPurchase(purchases_.back()));
  // Set only once all checks have passed; this is how UseTheBooster learns which kind to spend.
  boosterToUse_ = kind;
}

engine::Routine Journey::UseTheBooster() {
  if (failed() || boosterToUse_.empty()) co_return;
  // Taking the kind also empties the field, so one purchase leads to one attempt at use, even if
  // that attempt fails.
  const std::string kind = std::exchange(boosterToUse_, {});
  engine::Ref<UI_GameUI_GameBoosterUI> button(BoosterButton(*world(), kind));
  if (!button || !button->booster) {
    Fail("the in-game display has no " + kind + " booster button");
    co_return;
  }
  const std::int32_t before = StoredCount(*button->booster);
  co_await ClickObject(engine::Ref<engine::SceneObject>(button->gameObject()), "the " + kind + " booster button");
  // The button has to exist still when its flag drops, which is why it can be read again below.
  co_await WaitFor([&] { return button && !button->haveBooster; }, "the " + kind + " booster to be spent");
  if (failed()) co_return;
  const ShootingPlayerController* shooter = ShootingPlayerController::instance();
  // The kind must match the flag it sets on the shooter. A kind other than these three leaves
  // applied false and fails the journey.
  const bool applied = shooter && ((kind == "ClearWind" && shooter->useClearWind()) ||
                                   (kind == "MaxZoom" && shooter->useMaxZoom()) ||
                                   (kind == "ScoreBouns" && shooter->useScoreBouns()));
  if (!applied || StoredCount(*button->booster) != before - 1) {
    Fail("the " + kind + " booster was not spent on the shooter (" + std::to_string(StoredCount(*button->booster)) +
         " left of " + std::to_string(before) + ")");
    co_return;
  }
  boostersUsed_.push_back(kind);
  // The current game is not in games_ yet, hence the + 1: with two games recorded this prints
  // "game 3".
  Say("game " + std::to_string(games_.size() + 1) + ": used a " + kind + " booster");
}

}  // namespace game
