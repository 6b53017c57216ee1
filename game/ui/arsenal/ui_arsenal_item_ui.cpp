/*
 * Draws one arsenal icon from its own copy of an item record. SetItemData stores the copy and
 * UpdateUI redraws from it, so a change to the list's record shows only once the record is handed
 * over again. The equipped mark is polled each frame instead, so equipping another item needs no
 * call to the icons.
 */
#include "game/ui/arsenal/ui_arsenal_item_ui.h"

#include "game/foundation/util.h"
#include "game/ui/arsenal/ui_arsenal_manager_ui.h"

#include <utility>

namespace game {
namespace {

void SetShown(const engine::Ref<engine::SceneObject>& target, bool shown) {
  engine::SceneObject* o = target.get();
  // Update comes here every frame, so SetActive is called only when the state really changes.
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

void UI_Arsenal_ItemUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("iconImage", iconImage);
  v.Field("statusText", statusText);
  v.Field("lockUI", lockUI);
  v.Field("unlockUI", unlockUI);
}

void UI_Arsenal_ItemUI::FindParts() {
  if (!button) button = gameObject()->GetComponent<GUI_Button>();
  if (!guiMaterials) guiMaterials = gameObject()->GetComponent<GUI_Materials>();
}

void UI_Arsenal_ItemUI::SetNewListener(GUI_Button::Handler handler) {
  FindParts();
  if (GUI_Button* b = button.get()) b->SetNewListener(std::move(handler));
}

void UI_Arsenal_ItemUI::SetItemData(const ItemData& data, int id) {
  m_ID = id;
  SetItemData(data);
}

void UI_Arsenal_ItemUI::SetItemData(const ItemData& data) {
  FindParts();
  m_itemData = data;
  UpdateUI();
}

void UI_Arsenal_ItemUI::UpdateUI() {
  const ItemInfo& info = m_itemData.itemInfo;
  // A record without a picture leaves the image's present sprite in place.
  if (engine::Image* image = iconImage.get(); image && info.icon) image->SetSprite(info.icon);
  GUI_Materials* grey = guiMaterials.get();
  const char* status = info.isUnlock ? kUnlockedText : kLockedText;
  if (engine::Text* label = statusText.get()) {
    label->SetText(status);
    Util::SetText(label, status);
  }
  if (info.isUnlock) {
    if (grey) grey->CancelGrayShader();
  } else {
    if (grey) grey->SetGrayShader();
  }
  // The mark starts hidden for the new record; the next Update shows it again if the item is
  // equipped.
  SetShown(unlockUI, false);
  SetShown(lockUI, !info.isUnlock);
}

void UI_Arsenal_ItemUI::Update() { SetShown(unlockUI, UI_ArsenalManagerUI::IsEauipped(m_itemData)); }

}  // namespace game
