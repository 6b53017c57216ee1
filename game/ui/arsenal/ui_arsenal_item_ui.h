// UI_Arsenal_ItemUI: one item's icon in the arsenal's list — the item's picture, a lock and a
// grey look while it is locked, and a mark while it is the equipped one.
//
// The arsenal copies the icon template and hands each copy a record (SetItemData, a copy of the
// list's record, so the icon never points into the page's lists) and its position in the list.
// UpdateUI shows the record: unlocked, no grey and statusText "Bullet"; locked, grey and "Lock"
// with lockUI shown. Every frame unlockUI is shown exactly while the item is equipped. The
// button and the grey-look helper are taken from the icon's own object on first use. Main
// thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/anim/gui_materials.h"
#include "game/ui/arsenal/item_data.h"
#include "game/ui/widgets/gui_button.h"

namespace game {

class UI_Arsenal_ItemUI : public engine::Component {
  LONGSHOT_COMPONENT(UI_Arsenal_ItemUI)

 public:
  static constexpr const char* kLockedText = "Lock";
  static constexpr const char* kUnlockedText = "Bullet";

  void Fields(engine::FieldVisitor& v) override;

  void SetItemData(const ItemData& data, int id);
  // Same record, same position.
  void SetItemData(const ItemData& data);
  void UpdateUI();
  void SetNewListener(GUI_Button::Handler handler);

  int ID() const { return m_ID; }
  const ItemData& itemData() const { return m_itemData; }

  engine::Ref<engine::Image> iconImage;
  engine::Ref<GUI_Button> button;
  engine::Ref<engine::Text> statusText;
  engine::Ref<engine::SceneObject> lockUI;
  engine::Ref<engine::SceneObject> unlockUI;
  engine::Ref<GUI_Materials> guiMaterials;

 protected:
  void Update() override;

 private:
  void FindParts();

  ItemData m_itemData;
  int m_ID = 0;
};

}  // namespace game
