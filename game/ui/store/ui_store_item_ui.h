// UI_Store_ItemUI: one offer on the store page, made from a template object — the booster's
// icon, the offer's name (localised), "X<count>", the price beside a coin, and how many of that
// booster the player holds (ownedText, when the layout has one).
//
// SetData keeps the offer and shows it, loading the booster's stored count for the owned label;
// ShowOwned refreshes that label from the booster's count in memory. The name and the owned label
// follow LangChange while the item exists. SetNewListener replaces the buy button's handler.
// Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/send.h"
#include "game/ui/store/store_item_data.h"
#include "game/ui/widgets/gui_button.h"

#include <string_view>

namespace game {

class UI_Store_ItemUI : public engine::Component {
  LONGSHOT_COMPONENT(UI_Store_ItemUI)

 public:
  // The owned label's text; {0} is the count.
  static constexpr std::string_view kOwnedFormat = "Owned: {0}";

  void Fields(engine::FieldVisitor& v) override;

  void SetData(const StoreItemData& data);
  void SetNewListener(GUI_Button::Handler handler);
  void ShowOwned();
  const StoreItemData& getData() const { return m_data; }

  engine::Ref<GUI_Button> buyButton;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> price;
  engine::Ref<engine::Text> itemName;
  engine::Ref<engine::Text> getCount;
  engine::Ref<engine::Text> ownedText;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ShowName();
  void OnLangChange(const SendObjects&);

  StoreItemData m_data;
};

}  // namespace game
