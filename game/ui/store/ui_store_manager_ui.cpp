/*
 * Builds the store page's offers from a template and handles both ways of using it: spending gold
 * on boosters and earning gold from a rewarded video. Clicks on an offer come back through
 * ItemUI_OnClick, which finds the offer from the clicked object. Video results arrive later
 * through callbacks that may outlive the page, so they hold a Ref to it and share a flag that
 * settles each request once.
 */
#include "game/ui/store/ui_store_manager_ui.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/bridge/ads_mgr.h"
#include "game/foundation/ref_language.h"
#include "game/foundation/saturating.h"
#include "game/progress/player_data_manager.h"
#include "game/ui/menu/ui_tips_ui.h"

#include <string>

namespace game {

void UI_StoreManagerUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("rewBtn", rewBtn);
  v.Field("itemUI", itemUI);
  v.Field("itemUIRoot", itemUIRoot);
  v.Field("itemDatas", itemDatas);
}

void UI_StoreManagerUI::OnCreate() {
  Vok_ComponentSingletonObject::OnCreate();
  Build();
}

void UI_StoreManagerUI::OnEnable() {
  for (const auto& item : items_) {
    UI_Store_ItemUI* shown = item.get();
    // items_ holds references, so an item that no longer exists reads as null and is skipped.
    if (!shown) continue;
    if (ShootingGameBooster* booster = shown->getData().booster.get()) booster->Load();
    shown->ShowOwned();
  }
}

void UI_StoreManagerUI::OnDisable() {
  if (UI_TipsUI* tips = UI_TipsUI::instance()) tips->Hide();
}

void UI_StoreManagerUI::Build() {
  // Connected before the template check, so the video button works even when no offers can be
  // built.
  if (engine::Button* video = rewBtn.get()) video->onClick.Connect(this, &UI_StoreManagerUI::RewardVideo_OnClick);
  engine::World* world = engine::World::Current();
  UI_Store_ItemUI* original = itemUI.get();
  if (!world || !original) {
    engine::log::Error("UI_StoreManagerUI: no item template to build the offers from");
    return;
  }
  items_.clear();
  for (const StoreItemData& data : itemDatas) {
    engine::SceneObject* copy = world->Instantiate(*original->gameObject(), itemUIRoot.get());
    // The copy is switched on explicitly, so the template itself can stay inactive in the scene.
    copy->SetActive(true);
    auto* item = copy->GetComponent<UI_Store_ItemUI>();
    if (!item) continue;
    // Such an offer is still listed, but ItemUI_OnClick refuses to sell it.
    if (!data.booster) engine::log::Warning("UI_StoreManagerUI: offer {0} has no booster", data.name);
    item->SetData(data);
    item->SetNewListener([this](engine::SceneObject* sender) { ItemUI_OnClick(sender); });
    items_.emplace_back(item);
  }
}

void UI_StoreManagerUI::ItemUI_OnClick(engine::SceneObject* sender) {
  // The sender is the buy button's own object, so the offer is searched for from there up through
  // its parents.
  UI_Store_ItemUI* item = sender ? sender->GetComponentInParent<UI_Store_ItemUI>() : nullptr;
  PlayerDataManager* profile = PlayerDataManager::inter();
  if (!item || !profile) {
    engine::log::Warning("UI_StoreManagerUI: a purchase without an offer or a profile");
    return;
  }
  const StoreItemData& offer = item->getData();
  ShootingGameBooster* booster = offer.booster.get();
  if (!booster) {
    // Taking the gold for nothing would be worse than refusing the sale.
    engine::log::Error("UI_StoreManagerUI: offer {0} has no booster; nothing sold", offer.name);
    return;
  }
  // Having exactly the price is enough: 100 gold buys an offer at 100 and leaves 0.
  if (profile->gold() < offer.price) {
    ShowTips(kLackOfCoins);
    return;
  }
  profile->SetGold(profile->gold() - offer.price);
  // The stored count is loaded before the change so that the pack adds to it: with 3 stored and a
  // pack of 5, the player ends with 8.
  booster->Load();
  booster->ChangeCount(offer.count);
  item->ShowOwned();
  ShowTips(kPurchaseSuccess);
}

void UI_StoreManagerUI::RewardVideo_OnClick() {
  AdsMgr* bridge = AdsMgr::ins.get();
  // The bridge ignores a request while another is in flight or cooling down: say so instead.
  if (!bridge || !bridge->isRequestAble) {
    ShowTips(kNoVideo);
    return;
  }
  // One reward per request, shared by its callbacks: the host may repeat a completion, and a
  // close follows every completed video.
  auto pending = std::make_shared<bool>(true);
  // Becomes null if the page is destroyed while the video is running, where a captured this would
  // dangle.
  const engine::Ref<UI_StoreManagerUI> self(this);
  // Serves both failure and close. After a completed video, pending is already false, so the close
  // that follows does not announce a missing video.
  const AdsMgr::Action refused = [self, pending] {
    if (!*pending) return;
    *pending = false;
    if (UI_StoreManagerUI* page = self.get()) page->ShowTips(kNoVideo);
  };
  // Both handlers are in place before the request is made, so an immediate failure finds them.
  // They replace those of the previous request, whose pending flag was a separate one.
  bridge->onAdFailedDic[bridge->m_RewardVideoAdParam] = refused;
  bridge->onAdCloseDic[bridge->m_RewardVideoAdParam] = refused;
  bridge->RequestRewardVideoAd([self, pending] {
    if (!*pending) return;
    *pending = false;
    // The gold is paid before the page is looked at, because the reward does not depend on the
    // page still existing.
    if (PlayerDataManager* profile = PlayerDataManager::inter())
      profile->SetGold(SaturatingAdd(profile->gold(), kVideoGold));
    if (UI_StoreManagerUI* page = self.get()) page->ShowVideoGold();
  });
}

void UI_StoreManagerUI::ShowTips(std::string_view message) {
  if (UI_TipsUI* tips = UI_TipsUI::instance()) tips->Show(message);
  else engine::log::Warning("UI_StoreManagerUI: no message pop-up for {0}", message);
}

void UI_StoreManagerUI::ShowVideoGold() {
  UI_TipsUI* tips = UI_TipsUI::instance();
  if (!tips) return;
  // Already in the current language: the pop-up's own lookup would find no row for the number.
  if (engine::Text* label = tips->text.get()) label->SetText(RefLanguage::GetValueParam(kVideoGoldFormat, kVideoGold));
  // Show is called without a message so that the text set just above stays.
  tips->Show();
}

}  // namespace game
