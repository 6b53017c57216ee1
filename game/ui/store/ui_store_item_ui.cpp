/*
 * Shows one store offer and keeps its texts current. SetData copies the offer into m_data, from
 * which ShowName and ShowOwned later rebuild their labels, so a language change needs no new data
 * from the page.
 */
#include "game/ui/store/ui_store_item_ui.h"

#include "game/foundation/ref_language.h"
#include "game/foundation/util.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace game {

void UI_Store_ItemUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("buyButton", buyButton);
  v.Field("icon", icon);
  v.Field("price", price);
  v.Field("itemName", itemName);
  v.Field("getCount", getCount);
  v.Field("ownedText", ownedText);
}

void UI_Store_ItemUI::OnCreate() { Send::RegisterMsg(SendType::LangChange, {this, &UI_Store_ItemUI::OnLangChange}); }

// Passes the same object and method pair as OnCreate, so that no message reaches a destroyed item.
void UI_Store_ItemUI::OnDestroy() {
  Send::UnregisterMsg(SendType::LangChange, {this, &UI_Store_ItemUI::OnLangChange});
}

void UI_Store_ItemUI::SetData(const StoreItemData& data) {
  // Stored first, because ShowName and ShowOwned read m_data and not the argument.
  m_data = data;
  if (engine::Text* label = price.get()) label->SetText(std::to_string(data.price));
  ShootingGameBooster* booster = data.booster.get();
  if (engine::Image* picture = icon.get(); picture && booster && booster->icon) picture->SetSprite(booster->icon);
  ShowName();
  // fmt rather than "X" + to_string: GCC 12 at -O3 reports a false -Wrestrict on the latter.
  if (engine::Text* label = getCount.get()) label->SetText(fmt::format("X{}", data.count));
  // Must precede ShowOwned, which prints the count in memory without loading it.
  if (booster) booster->Load();
  ShowOwned();
}

void UI_Store_ItemUI::SetNewListener(GUI_Button::Handler handler) {
  if (GUI_Button* b = buyButton.get()) b->SetNewListener(std::move(handler));
}

void UI_Store_ItemUI::ShowName() {
  engine::Text* label = itemName.get();
  if (!label) return;
  // The raw name goes in first, then Util::SetText applies the lookup with that name as its key.
  label->SetText(m_data.name);
  Util::SetText(label, m_data.name);
}

void UI_Store_ItemUI::ShowOwned() {
  engine::Text* label = ownedText.get();
  ShootingGameBooster* booster = m_data.booster.get();
  // Without a booster the label keeps its earlier text.
  if (label && booster) label->SetText(RefLanguage::GetValueParam(kOwnedFormat, booster->count()));
}

void UI_Store_ItemUI::OnLangChange(const SendObjects&) {
  ShowName();
  ShowOwned();
}

}  // namespace game
