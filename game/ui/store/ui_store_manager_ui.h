// UI_StoreManagerUI: the menu's store page — booster packs bought with gold, and a rewarded
// video that gives kVideoGold gold. Single instance.
//
// Built once, when created (after registering): one copy of the itemUI template under
// itemUIRoot per offer of itemDatas, in order, each with its offer and its buy handler; the
// video button's handler. Each time the page is shown the owned counts are read again (a game
// may have spent some). Buying (ItemUI_OnClick) with too little gold changes nothing; otherwise
// the gold is paid through the profile, the booster's stored count is loaded and raised by the
// pack size (saved at once). Every outcome is said through the menu's message pop-up.
// The video: a completed one gives the gold through the profile, once per request, even if the
// page is gone by then; a refused, failed or cancelled one (closed before it completed) changes
// nothing and says so. The pop-up speaks about this page: hiding the page hides it too (the
// scene's pop-up stays up until then). Main thread only.
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "game/foundation/singleton.h"
#include "game/ui/store/store_item_data.h"
#include "game/ui/store/ui_store_item_ui.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace game {

class UI_StoreManagerUI : public Vok_ComponentSingletonObject<UI_StoreManagerUI> {
  LONGSHOT_COMPONENT(UI_StoreManagerUI)

 public:
  static constexpr std::int32_t kVideoGold = 200;
  static constexpr std::string_view kLackOfCoins = "Lack of Coins!";
  static constexpr std::string_view kPurchaseSuccess = "Purchase success!";
  static constexpr std::string_view kNoVideo = "No video available now. Try again later.";
  // Said after a completed video; {0} is the gold given.
  static constexpr std::string_view kVideoGoldFormat = "You got {0} coins!";

  void Fields(engine::FieldVisitor& v) override;

  void ItemUI_OnClick(engine::SceneObject* sender);
  void RewardVideo_OnClick();

  // The offers' copies, in offer order, after building.
  const std::vector<engine::Ref<UI_Store_ItemUI>>& items() const { return items_; }

  engine::Ref<engine::Button> rewBtn;
  engine::Ref<UI_Store_ItemUI> itemUI;
  engine::Ref<engine::SceneObject> itemUIRoot;
  std::vector<StoreItemData> itemDatas;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Build();
  void ShowTips(std::string_view message);
  void ShowVideoGold();

  std::vector<engine::Ref<UI_Store_ItemUI>> items_;
};

}  // namespace game
