// The journey in the arsenal: the cheapest sight still locked, the gold for it earned on the
// level list if need be, bought, equipped, and expected on the shooter in the next game.
#include "game/autoplay/journey.h"

#include "engine/scene/world.h"
#include "game/progress/player_data_manager.h"
#include "game/ui/arsenal/ui_arsenal_manager_ui.h"

#include <charconv>

namespace game {
namespace {

constexpr const char* kArsenalPage = "MenuCanvas/Pages/ArsenalPage";
constexpr const char* kRedDotsButton = "MenuCanvas/Pages/ArsenalPage/PageButtons/RedDotsButton";
constexpr const char* kBuyButton = "MenuCanvas/Pages/ArsenalPage/BuyButton";
constexpr const char* kChooseButton = "MenuCanvas/Pages/ArsenalPage/ChooseButton";
constexpr int kRedDotKind = static_cast<int>(ArsenalKind::RedDot);

// Accepts the text only if all of it is one non-negative whole number that fits 32 bits.
// from_chars must stop exactly at the end, so "250" gives 250, while "", " 250", "1,200" and "-5"
// all give nullopt.
std::optional<std::int32_t> ParsePrice(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

// The icons the arsenal shows for the current page, in list order.
std::vector<UI_Arsenal_ItemUI*> ShownIcons(const UI_ArsenalManagerUI& arsenal) {
  std::vector<UI_Arsenal_ItemUI*> icons;
  // Null entries and icons that are inactive, or sit under an inactive parent, are skipped. The
  // result holds raw pointers into the live UI, so use them before the next co_await and keep an
  // ID or a Ref across frames.
  for (const auto& icon : arsenal.itemUIList)
    if (icon && icon->gameObject()->activeInHierarchy()) icons.push_back(icon.get());
  return icons;
}

// Read afresh on each call. Without a profile it answers 0, so any price above zero counts as not
// yet affordable.
std::int32_t Gold() {
  const PlayerDataManager* profile = PlayerDataManager::inter();
  return profile ? profile->gold() : 0;
}

}  // namespace

// No failed() check is needed between the steps: once one has failed, the following ones return at
// once and the first reason is kept. The page number alone is not enough to wait for, since
// callers go straight on to read the icons.
engine::Routine Journey::OpenRedDots() {
  co_await OpenTab("TabArsenal", kArsenalPage);
  co_await Click(kRedDotsButton);
  co_await WaitFor(
      [&] {
        const UI_ArsenalManagerUI* arsenal = UI_ArsenalManagerUI::instance();
        return arsenal && arsenal->pageID == kRedDotKind && !ShownIcons(*arsenal).empty();
      },
      "the arsenal's red dot page");
}

// `position` is matched against the icon's ID(), not against its place among the shown icons. The
// icon is kept as a Ref because the click takes several frames.
engine::Routine Journey::ShowArsenalItem(int position) {
  if (failed()) co_return;
  UI_ArsenalManagerUI* arsenal = UI_ArsenalManagerUI::instance();
  engine::Ref<engine::SceneObject> icon;
  for (UI_Arsenal_ItemUI* shown : arsenal ? ShownIcons(*arsenal) : std::vector<UI_Arsenal_ItemUI*>{})
    if (shown->ID() == position) icon = shown->gameObject();
  if (!icon) {
    Fail("the arsenal shows no item " + std::to_string(position));
    co_return;
  }
  co_await ClickObject(icon, "arsenal item " + std::to_string(position));
  co_await WaitFor(
      [&] {
        const UI_ArsenalManagerUI* page = UI_ArsenalManagerUI::instance();
        // Both the item number and the icon on display must match before this returns, because
        // callers then read or press the buy button and take it to belong to this item.
        return page && page->itemID == position && page->curShowItemUI && page->curShowItemUI->gameObject() == icon.get();
      },
      "arsenal item " + std::to_string(position) + " to be shown");
}

// Clicks through every shown sight and keeps the cheapest one with a buy button. `into` must come
// in empty, as an offer already there takes part in the comparison. It stays empty when nothing is
// locked, and may hold a partial answer after a failure, so check failed() first.
engine::Routine Journey::FindCheapestLockedSight(std::optional<Offer>& into) {
  co_await OpenRedDots();
  if (failed()) co_return;
  // The IDs are copied out first because each click below spans frames, over which the icon
  // pointers should not be held.
  std::vector<int> positions;
  for (const UI_Arsenal_ItemUI* icon : ShownIcons(*UI_ArsenalManagerUI::instance())) positions.push_back(icon->ID());
  for (int position : positions) {
    co_await ShowArsenalItem(position);
    if (failed()) co_return;
    // A locked item shows its price on the buy button; a bought one shows the choose button.
    engine::SceneObject* buy = driver().Find(kBuyButton);
    if (!buy) continue;
    const std::string shown = autoplay::UiDriver::TextOf(*buy);
    const std::optional<std::int32_t> price = ParsePrice(shown);
    if (!price) {
      Fail("the arsenal's buy button shows '" + shown + "', not a price");
      co_return;
    }
    // On equal prices the earlier item stays: with 300, 200, 200 at positions 0, 1, 2 the offer
    // ends as position 1.
    if (into && into->price <= *price) continue;
    const ItemData* item = UI_ArsenalManagerUI::instance()->curShowItem();
    // The template's name is kept because PlayGame later compares it with the name of the sight
    // the shooter has mounted.
    into = Offer{position, *price, item && item->itemPrefab ? item->itemPrefab->name() : std::string("?")};
  }
}

engine::Routine Journey::BuyAndEquipASight() {
  std::optional<Offer> offer;
  co_await FindCheapestLockedSight(offer);
  if (failed()) co_return;
  if (!offer) {
    Say("arsenal: every sight is bought already");
    co_return;
  }
  // EarnGold ends back in the menu, so the red dot page has to be opened again before the item can
  // be clicked.
  if (Gold() < offer->price) {
    co_await EarnGold(offer->price);
    co_await OpenRedDots();
  }
  // Needed even when no gold had to be earned: the search leaves the last item it visited on
  // display, not the cheapest.
  co_await ShowArsenalItem(offer->position);
  if (failed()) co_return;
  const std::int32_t before = Gold();
  co_await Click(kBuyButton);
  co_await WaitFor([&] { return driver().Find(kChooseButton) != nullptr; }, "the choose button after buying");
  if (failed()) co_return;
  // The price must have been taken exactly once: with 500 gold and a price of 200, anything but
  // 300 afterwards stops the journey. `before` is read after any earning, so game rewards do not
  // disturb the sum.
  if (Gold() != before - offer->price) {
    Fail("buying " + offer->name + " for " + std::to_string(offer->price) + " left " + std::to_string(Gold()) +
         " of " + std::to_string(before) + " gold");
    co_return;
  }
  co_await Click(kChooseButton);
  co_await WaitFor(
      [&] {
        UI_ArsenalManagerUI* arsenal = UI_ArsenalManagerUI::instance();
        const ItemData* item = arsenal ? arsenal->curShowItem() : nullptr;
        return item && UI_ArsenalManagerUI::IsEauipped(*item);
      },
      offer->name + " to be equipped");
  if (failed()) co_return;
  // Set only once the sight is confirmed as equipped. The next PlayGame checks the mounted sight
  // against it and then clears it.
  expectedSight_ = offer->name;
  // The last value is the number of games booked so far, which places the purchase between two
  // games in the report.
  purchases_.push_back({"sight", offer->name, offer->price, 1, static_cast<int>(games_.size())});
  Say(autoplay::FormatPurchase(purchases_.back()) + ", equipped");
}

}  // namespace game
