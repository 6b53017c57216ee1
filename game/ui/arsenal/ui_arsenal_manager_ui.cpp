/*
 * Runs the arsenal page: it lists the items of one kind, shows the selected item's model through a
 * separate camera and a texture, and handles buying and choosing. ShowItemList fills the icons and
 * passes to ShowCurrentItem, which swaps the model and refreshes the frame, texts and buttons.
 * pageID is the open page, while curShowKind_ and itemID name the selected item, and these can
 * differ when a page has no items. The records belong to UI_ArsenalLoadout, so a purchase made
 * here changes its lists directly.
 */
#include "game/ui/arsenal/ui_arsenal_manager_ui.h"

#include "engine/core/contract.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/core/shooting_gun.h"
#include "game/foundation/local_save.h"
#include "game/foundation/util.h"
#include "game/foundation/vok_tools.h"
#include "game/progress/player_data_manager.h"
#include "game/targets/shooting_bullet.h"
#include "game/targets/shooting_red_dot.h"
#include "game/ui/arsenal/ui_arsenal_loadout.h"
#include "game/ui/arsenal/ui_arsenal_stage.h"
#include "game/ui/menu/ui_tips_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

constexpr int kDepthBits = 24;
constexpr int kMaxTextureSide = 2048;

bool ValidKind(int kind) { return kind >= 0 && kind < kArsenalKindCount; }

void SetLocalised(const engine::Ref<engine::Text>& target, std::string_view key) {
  engine::Text* label = target.get();
  if (!label) return;
  label->SetText(std::string(key));
  Util::SetText(label, key);
}

void SetShown(GUI_Button* button, bool shown) {
  if (button && button->gameObject()->activeSelf() != shown) button->gameObject()->SetActive(shown);
}

}  // namespace

void UI_ArsenalManagerUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("stage", stage);
  v.Field("arsenalCamera", arsenalCamera);
  v.Field("itemUI", itemUI);
  v.Field("itemUIRoot", itemUIRoot);
  v.Field("selectedFrame", selectedFrame);
  v.Field("gunRoot", gunRoot);
  v.Field("redDotRoot", redDotRoot);
  v.Field("bulletRoot", bulletRoot);
  v.Field("modelTurntable", modelTurntable);
  v.Field("displayImage", displayImage);
  v.Field("propertyValueIcon", propertyValueIcon);
  v.Field("pageNameText", pageNameText);
  v.Field("introductionText", introductionText);
  v.Field("itemNameText", itemNameText);
  v.Field("propertyValueName", propertyValueName);
  v.Field("propertyValueText", propertyValueText);
  v.Field("gunsPageButton", gunsPageButton);
  v.Field("redDotsPageButton", redDotsPageButton);
  v.Field("bulletsPageButton", bulletsPageButton);
  v.Field("buyButton", buyButton);
  v.Field("chooseButton", chooseButton);
  v.Field("buttonShowColor", buttonShowColor);
  v.Field("buttonHideColor", buttonHideColor);
}

// The page buttons and the buy and choose buttons call back into this object through the captured
// pointer. BuildStage must run before ShowPage can draw, since that needs the stage's camera and
// puts models under its roots.
void UI_ArsenalManagerUI::OnCreate() {
  Vok_ComponentSingletonObject::OnCreate();
  if (GUI_Button* b = gunsPageButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { gunsPageButton_OnClick(sender); });
  if (GUI_Button* b = redDotsPageButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { redDotsPageButton_OnClick(sender); });
  if (GUI_Button* b = bulletsPageButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { bulletsPageButton_OnClick(sender); });
  if (GUI_Button* b = buyButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { buyButton_OnClick(sender); });
  if (GUI_Button* b = chooseButton.get())
    b->SetNewListener([this](engine::SceneObject* sender) { chooseButton_OnClick(sender); });
  BuildStage();
  Send::RegisterMsg(SendType::LangChange, {this, &UI_ArsenalManagerUI::OnLangChange});
}

// A camera that is already set means a stage is in place, so a second copy is not made. The
// camera, turntable and roots are read from the copy's UI_ArsenalStage rather than from the
// original, because the page must work on the instance that is in the world.
void UI_ArsenalManagerUI::BuildStage() {
  engine::World* w = world();
  engine::SceneObject* original = stage.get();
  if (arsenalCamera || !original || !w) return;
  engine::SceneObject* copy = w->Instantiate(*original);
  auto* parts = copy->GetComponent<UI_ArsenalStage>();
  if (!parts) {
    engine::log::Error("UI_ArsenalManagerUI: the stage {0} names no parts (UI_ArsenalStage)", original->name());
    return;
  }
  arsenalCamera = parts->camera;
  modelTurntable = parts->turntable;
  gunRoot = parts->gunRoot;
  redDotRoot = parts->redDotRoot;
  bulletRoot = parts->bulletRoot;
}

void UI_ArsenalManagerUI::OnDestroy() {
  // Names the same object and method as the registration in OnCreate. Left registered, a language
  // change would call into a destroyed page.
  Send::UnregisterMsg(SendType::LangChange, {this, &UI_ArsenalManagerUI::OnLangChange});
}

void UI_ArsenalManagerUI::Show() {
  // Shown already: opening again still starts from the guns page.
  if (gameObject()->activeSelf()) ShowPage();
  else gameObject()->SetActive(true);
}

void UI_ArsenalManagerUI::Hide() { gameObject()->SetActive(false); }

void UI_ArsenalManagerUI::OnEnable() { ShowPage(); }

void UI_ArsenalManagerUI::OnDisable() {
  // The camera is not switched off by hiding the page itself, so it is done here; ShowPage
  // switches it on again.
  if (engine::Camera* camera = arsenalCamera.get()) camera->SetEnabled(false);
}

void UI_ArsenalManagerUI::ShowPage() {
  // The texture first: a camera without one would draw over the whole screen.
  FitDisplayTexture();
  if (engine::Camera* camera = arsenalCamera.get()) camera->SetEnabled(true);
  // Calls ShowItemList directly because OnPageButton does nothing when page 0 is already the open
  // one, and the lists would then not be read again.
  ShowItemList(0);
}

// The display's size is checked every frame so that a changed layout or window gets a matching
// texture; an unchanged size returns early.
void UI_ArsenalManagerUI::LateUpdate() { FitDisplayTexture(); }

void UI_ArsenalManagerUI::FitDisplayTexture() {
  engine::RawImage* display = displayImage.get();
  engine::Camera* camera = arsenalCamera.get();
  if (!display || !camera) return;
  auto* rect = display->gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return;
  // Pixels of the display on screen, so the model is drawn as sharp as the screen shows it.
  const auto corners = rect->WorldCorners();
  // Opposite corners give the size, rounded to whole pixels: x from 100.2 to 740.8 is 640.6, so
  // 641. The clamp turns a collapsed display into 1 pixel and a width of 3000 into 2048.
  const int width = std::clamp(static_cast<int>(std::lround(corners[2].x - corners[0].x)), 1, kMaxTextureSide);
  const int height = std::clamp(static_cast<int>(std::lround(corners[2].y - corners[0].y)), 1, kMaxTextureSide);
  // Without this test a new texture would be allocated every frame.
  if (displayTexture_ && displayTexture_->width() == width && displayTexture_->height() == height) return;
  displayTexture_ = std::make_shared<engine::RenderTexture>(width, height, kDepthBits);
  // Camera and display must change together; otherwise the display would go on showing the old
  // texture while the camera draws into the new one.
  camera->SetTargetTexture(displayTexture_);
  display->SetTexture(displayTexture_);
}

// Returns the loadout's own list, not a copy. With no loadout the caller still gets a valid
// reference, to a member list emptied on each call.
std::vector<ItemData>& UI_ArsenalManagerUI::ItemList(int kind) {
  LONGSHOT_EXPECTS(ValidKind(kind), "an item kind is 0 (guns), 1 (red dots) or 2 (bullets)");
  if (UI_ArsenalLoadout* loadout = UI_ArsenalLoadout::instance()) return loadout->ItemList(kind);
  noItems_.clear();
  return noItems_;
}

// Points into the loadout's list, so the result must not be kept across a change of that list's
// size. Null when the kind or the position is out of range, which callers take as nothing
// selected.
ItemData* UI_ArsenalManagerUI::curShowItem() {
  if (!ValidKind(curShowKind_)) return nullptr;
  std::vector<ItemData>& list = ItemList(curShowKind_);
  if (itemID < 0 || itemID >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(itemID)];
}

engine::SceneObject* UI_ArsenalManagerUI::RootOf(int kind) const {
  switch (static_cast<ArsenalKind>(kind)) {
    case ArsenalKind::Gun: return gunRoot.get();
    case ArsenalKind::RedDot: return redDotRoot.get();
    case ArsenalKind::Bullet: return bulletRoot.get();
  }
  return nullptr;
}

void UI_ArsenalManagerUI::ShowItemList(int kind) {
  if (!ValidKind(kind)) {
    engine::log::Warning("UI_ArsenalManagerUI: no item kind {0}", kind);
    return;
  }
  // Icons are shared by the pages, so all are hidden before the needed ones are shown. Going from
  // 6 guns to 4 bullets reuses icons 0 to 3 and leaves 4 and 5 hidden.
  HideAllItemUI();
  SetItemUIList(kind);
  // Set before the next two calls, since both read pageID to know which page they are filling.
  pageID = kind;
  ShowPageTexts();
  ShowCurrentItem(0);
}

void UI_ArsenalManagerUI::ShowPageTexts() {
  const ArsenalKindTexts& texts = kArsenalKinds[static_cast<std::size_t>(pageID)];
  // The order must match the ArsenalKind numbers, because pageID is the index.
  GUI_Button* const buttons[] = {gunsPageButton.get(), redDotsPageButton.get(), bulletsPageButton.get()};
  SetSelectPageButton(buttons[pageID]);
  SetLocalised(introductionText, texts.introduction);
  SetLocalised(pageNameText, texts.pageName);
}

void UI_ArsenalManagerUI::SetItemUIList(int kind) {
  std::vector<ItemData>& list = ItemList(kind);
  for (std::size_t i = 0; i < list.size(); ++i) {
    UI_Arsenal_ItemUI* icon = GetItemUI(static_cast<int>(i));
    // The record is read from its template before it goes to the icon, because the icon keeps a
    // copy and would otherwise hold the old state.
    list[i].InitItemInfo();
    if (icon) icon->SetItemData(list[i], static_cast<int>(i));
  }
}

// Reuses the icon in this slot or makes one. SetItemUIList asks for positions 0, 1, 2 and so on,
// and new icons are appended, so slot and list position agree; MarkSelectedIcon and
// buyButton_OnClick index by that.
UI_Arsenal_ItemUI* UI_ArsenalManagerUI::GetItemUI(int position) {
  UI_Arsenal_ItemUI* icon = nullptr;
  if (position >= 0 && position < static_cast<int>(itemUIList.size()))
    icon = itemUIList[static_cast<std::size_t>(position)].get();
  if (!icon) icon = GetItemUI();
  if (icon) icon->gameObject()->SetActive(true);
  return icon;
}

UI_Arsenal_ItemUI* UI_ArsenalManagerUI::GetItemUI() {
  engine::World* w = world();
  UI_Arsenal_ItemUI* original = itemUI.get();
  if (!w || !original) {
    engine::log::Error("UI_ArsenalManagerUI: no item icon template");
    return nullptr;
  }
  engine::SceneObject* copy = w->Instantiate(*original->gameObject(), itemUIRoot.get());
  copy->SetActive(true);
  auto* icon = copy->GetComponent<UI_Arsenal_ItemUI>();
  if (!icon) return nullptr;
  // Every icon has the same handler; the sender tells ItemUI_OnClick which one was pressed.
  icon->SetNewListener([this](engine::SceneObject* sender) { ItemUI_OnClick(sender); });
  itemUIList.emplace_back(icon);
  return icon;
}

void UI_ArsenalManagerUI::HideAllItemUI() {
  for (const auto& icon : itemUIList)
    if (UI_Arsenal_ItemUI* i = icon.get()) i->gameObject()->SetActive(false);
}

void UI_ArsenalManagerUI::ShowCurrentItem(int position) {
  if (engine::SceneObject* old = curShowModel_.get()) {
    // Hidden now: destruction waits for the end of the frame, which is drawn first.
    old->SetActive(false);
    if (engine::World* w = world()) w->Destroy(old);
  }
  curShowModel_ = nullptr;
  std::vector<ItemData>& list = ItemList(pageID);
  // An empty page fails this test even for position 0. curShowKind_ and itemID then keep the
  // earlier selection, and a curShowKind_ that differs from pageID makes MarkSelectedIcon hide the
  // frame.
  if (position >= 0 && position < static_cast<int>(list.size())) {
    curShowKind_ = pageID;
    itemID = position;
    ItemData& item = list[static_cast<std::size_t>(position)];
    engine::SceneObject* model = item.uiPrefab();
    engine::World* w = world();
    if (model && w) {
      engine::SceneObject* copy = w->Instantiate(*model, RootOf(pageID));
      copy->SetActive(true);
      // The quaternion is written w first, so this is no rotation. With the zero position it
      // places the model exactly at its kind's root, whatever pose the template had.
      copy->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
      copy->transform().SetLocalPosition({0, 0, 0});
      Vok_Tools::SetLayer(copy, kDisplayLayer);
      curShowModel_ = copy;
      // The turntable goes back to its starting angle, so a new model does not inherit the turn
      // given to the last one.
      if (engine::SceneObject* turntable = modelTurntable.get())
        turntable->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
  }
  MarkSelectedIcon();
  ShowItemTexts();
  ShowCurrentButton();
}

// A single frame object moves from icon to icon as a child of the selected one. The icons stand
// for the open page only, so itemID is a usable index just when curShowKind_ equals pageID.
void UI_ArsenalManagerUI::MarkSelectedIcon() {
  engine::SceneObject* frame = selectedFrame.get();
  if (!frame) return;
  UI_Arsenal_ItemUI* icon = nullptr;
  if (curShowKind_ == pageID && itemID >= 0 && itemID < static_cast<int>(itemUIList.size()))
    icon = itemUIList[static_cast<std::size_t>(itemID)].get();
  if (!icon) {
    frame->SetActive(false);
    return;
  }
  frame->SetParent(icon->gameObject(), false);
  // Puts the frame after the icon's other children in sibling order.
  frame->transform().SetAsLastSibling();
  frame->SetActive(true);
}

void UI_ArsenalManagerUI::ShowItemTexts() {
  ItemData* item = curShowItem();
  if (!item) return;
  const ShootingPropertyValue& property = item->itemInfo.propertyValue;
  if (engine::Image* icon = propertyValueIcon.get(); icon && property.icon) icon->SetSprite(property.icon);
  const auto name = property.name.GetLanguage();
  // A property with no text for the language gets an empty name.
  SetLocalised(propertyValueName, name ? std::string_view(name->languageText) : std::string_view());
  // A value of 15 reads "+15%".
  if (engine::Text* value = propertyValueText.get()) value->SetText(fmt::format("+{}%", property.value));
  SetLocalised(itemNameText, item->itemName);
}

// Shows at most one of the two buttons: buy with the price while the item is locked, choose once
// it is owned, and neither when nothing is selected.
void UI_ArsenalManagerUI::ShowCurrentButton() {
  ItemData* item = curShowItem();
  GUI_Button* buy = buyButton.get();
  GUI_Button* choose = chooseButton.get();
  if (!item) {
    SetShown(buy, false);
    SetShown(choose, false);
    return;
  }
  if (!item->itemInfo.isUnlock) {
    SetShown(buy, true);
    SetShown(choose, false);
    if (buy) buy->SetText(std::to_string(item->itemInfo.price));
    return;
  }
  SetShown(buy, false);
  SetShown(choose, true);
  if (choose) choose->SetText(IsEauipped(*item) ? kEquippedText : kChooseText);
}

// Settles the stored choices first, since until then the equipped templates may not reflect them.
// The test compares template objects, so any copy of a record gives the same answer, and it checks
// all three kinds without relying on m_itemType.
bool UI_ArsenalManagerUI::IsEauipped(const ItemData& data) {
  GameController::SettleLoadout();
  const engine::SceneObject* prefab = data.itemPrefab.get();
  if (!prefab) return false;
  const auto sameObject = [prefab](const ShootingItem* equipped) {
    return equipped && equipped->gameObject() == prefab;
  };
  return sameObject(GameController::gunPrefab.get()) || sameObject(GameController::redDotPrefab.get()) ||
         sameObject(GameController::bulletPrefab.get());
}

void UI_ArsenalManagerUI::SaveChooseItem(int kind) {
  if (!ValidKind(kind)) return;
  // What is stored is the position in the list, which UI_ArsenalLoadout later uses as an index.
  // Reordering an authored list therefore changes which item an existing save refers to.
  LocalSave::SetInt(std::string(kArsenalKinds[static_cast<std::size_t>(kind)].chooseKey), itemID);
}

void UI_ArsenalManagerUI::SetSelectPageButton(GUI_Button* button) {
  for (GUI_Button* b : {gunsPageButton.get(), redDotsPageButton.get(), bulletsPageButton.get()}) {
    engine::Button* target = b ? b->button() : nullptr;
    if (engine::Graphic* graphic = target ? target->targetGraphic() : nullptr)
      graphic->SetColor(b == button ? buttonShowColor : buttonHideColor);
  }
}

void UI_ArsenalManagerUI::ItemUI_OnClick(engine::SceneObject* sender) {
  auto* icon = sender ? sender->GetComponent<UI_Arsenal_ItemUI>() : nullptr;
  if (!icon) return;
  curShowItemUI = icon;
  // The ID is the position given in SetItemUIList, and only icons of the open page are active, so
  // it is valid for the list of pageID.
  ShowCurrentItem(icon->ID());
}

void UI_ArsenalManagerUI::OnPageButton(int kind) {
  // Pressing the open page's button keeps the current selection; ShowItemList would jump back to
  // the first item.
  if (pageID == kind) return;
  ShowItemList(kind);
}

void UI_ArsenalManagerUI::gunsPageButton_OnClick(engine::SceneObject*) { OnPageButton(0); }
void UI_ArsenalManagerUI::redDotsPageButton_OnClick(engine::SceneObject*) { OnPageButton(1); }
void UI_ArsenalManagerUI::bulletsPageButton_OnClick(engine::SceneObject*) { OnPageButton(2); }

void UI_ArsenalManagerUI::buyButton_OnClick(engine::SceneObject*) {
  ItemData* item = curShowItem();
  if (!item || item->itemInfo.isUnlock) return;
  PlayerDataManager* player = PlayerDataManager::inter();
  if (!player) return;
  const int price = item->itemInfo.price;
  // A price of 500 is refused with 499 gold and accepted with 500, which leaves 0.
  if (player->gold() < price) {
    // The pop-up says why, whatever it said last.
    if (UI_TipsUI* tips = UI_TipsUI::instance()) tips->Show(kLackOfCoinsText);
    else engine::log::Warning("UI_ArsenalManagerUI: no message pop-up to say {0}", kLackOfCoinsText);
    return;
  }
  player->SetGold(std::max(player->gold() - price, 0));
  if (!item->itemPrefab) return;
  // Changes the record inside the loadout's list, so ShowCurrentButton now offers choose instead
  // of buy. The item is not equipped by this, and its icon needs the record again because it holds
  // a copy.
  item->Unlock();
  ShowCurrentButton();
  // The bought item's own icon, found by its position on the page it belongs to.
  if (curShowKind_ == pageID && itemID < static_cast<int>(itemUIList.size()))
    if (UI_Arsenal_ItemUI* icon = itemUIList[static_cast<std::size_t>(itemID)].get()) icon->SetItemData(*item);
}

void UI_ArsenalManagerUI::chooseButton_OnClick(engine::SceneObject*) {
  ItemData* item = curShowItem();
  if (!item) return;
  // Equipping comes before the button is refreshed, so that IsEauipped already sees the new
  // template and the button reads kEquippedText. The icons' marks follow in their own Update.
  UI_ArsenalLoadout::Equip(*item);
  ShowCurrentButton();
  SaveChooseItem(item->m_itemType);
}

void UI_ArsenalManagerUI::OnLangChange(const SendObjects&) {
  // The page stays registered while hidden, but needs no refresh then: OnEnable fills the texts,
  // icons and buttons anew when it is opened.
  if (!gameObject()->activeInHierarchy()) return;
  ShowPageTexts();
  ShowItemTexts();
  ShowCurrentButton();
  for (const auto& icon : itemUIList)
    if (UI_Arsenal_ItemUI* i = icon.get(); i && i->gameObject()->activeSelf()) i->UpdateUI();
}

}  // namespace game
