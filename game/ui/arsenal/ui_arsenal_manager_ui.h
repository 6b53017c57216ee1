// UI_ArsenalManagerUI: the menu's arsenal page — three lists (guns, red-dot sights, bullets)
// of item icons, the selected item's 3D model turning on a stage of its own, its property as
// "+N%", and a buy button (the price) or a choose button ("Choose" / "Eauipped").
//
// The item lists belong to the menu scene's UI_ArsenalLoadout, which equips the stored choices at
// menu start; the page is built only when its tab is first shown (a TemplateSlot) and shows and
// changes those lists.
// Lifecycle (single instance, registered on creation):
//   OnCreate   wires the page, buy and choose buttons, and copies its model stage (the stage
//              template, into the scene's root) unless the scene gave it a camera of its own.
//   OnEnable   (the tab bar shows the page, or Show) gives the camera its render texture,
//              enables arsenalCamera and opens the guns page with the first gun selected;
//              OnDisable disables the camera.
//   LateUpdate while shown, keeps the render texture the size of displayImage's rect in pixels
//              (made again when that size changes); displayImage shows it. Without a
//              displayImage the camera draws where its own viewport says.
// The model shown is a copy of the item's display model (its uiModel) under the kind's root,
// put on the camera's layer; it is hidden at once and destroyed when another item is shown, and
// the new one starts from the stage's rest angle (modelTurntable back to no rotation).
// Buying takes the price from the player's gold (saved by the profile), unlocks the item (saved
// by the item) and refreshes the bought item's own icon on its page; too little gold changes
// nothing and shows "Lack of Coins!" in the message pop-up. Choosing equips the item and stores
// its position under the kind's key. Texts are English keys shown in the current language, and
// shown again when the language changes. Main thread only.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/send.h"
#include "game/foundation/singleton.h"
#include "game/ui/arsenal/item_data.h"
#include "game/ui/arsenal/ui_arsenal_item_ui.h"
#include "game/ui/widgets/gui_button.h"

#include <memory>
#include <string_view>
#include <vector>

namespace game {

class UI_ArsenalManagerUI : public Vok_ComponentSingletonObject<UI_ArsenalManagerUI> {
  LONGSHOT_COMPONENT(UI_ArsenalManagerUI)

 public:
  static constexpr std::string_view kChooseText = "Choose";
  static constexpr std::string_view kEquippedText = "Eauipped";
  static constexpr std::string_view kLackOfCoinsText = "Lack of Coins!";
  // The layer the arsenal camera draws; the display models are put on it.
  static constexpr int kDisplayLayer = 9;

  void Fields(engine::FieldVisitor& v) override;

  void Show() override;
  void Hide() override;

  void ShowItemList(int kind);
  void SetItemUIList(int kind);
  UI_Arsenal_ItemUI* GetItemUI(int position);
  UI_Arsenal_ItemUI* GetItemUI();
  void HideAllItemUI();
  void ShowCurrentItem(int position);
  void ShowCurrentButton();
  // The item's template is the equipped one of its kind.
  static bool IsEauipped(const ItemData& data);
  void SaveChooseItem(int kind);
  void SetSelectPageButton(GUI_Button* button);

  void ItemUI_OnClick(engine::SceneObject* sender);
  void gunsPageButton_OnClick(engine::SceneObject* sender);
  void redDotsPageButton_OnClick(engine::SceneObject* sender);
  void bulletsPageButton_OnClick(engine::SceneObject* sender);
  void buyButton_OnClick(engine::SceneObject* sender);
  void chooseButton_OnClick(engine::SceneObject* sender);

  // The list of a kind (0, 1 or 2; checked in debug and sanitiser builds): the loadout's, or
  // an empty one without a loadout in the scene.
  std::vector<ItemData>& ItemList(int kind);
  // The selected item, or null before any is selected.
  ItemData* curShowItem();
  engine::SceneObject* curShowModel() const { return curShowModel_.get(); }

  // The model stage's template (with a UI_ArsenalStage), copied when the page is built.
  engine::Ref<engine::SceneObject> stage;
  engine::Ref<engine::Camera> arsenalCamera;
  engine::Ref<UI_Arsenal_ItemUI> itemUI;
  engine::Ref<engine::SceneObject> itemUIRoot;
  // Drawn over the selected item's icon (moved into it).
  engine::Ref<engine::SceneObject> selectedFrame;
  engine::Ref<engine::SceneObject> gunRoot;
  engine::Ref<engine::SceneObject> redDotRoot;
  engine::Ref<engine::SceneObject> bulletRoot;
  // Turns the kind roots; set back to its rest angle whenever another item is shown.
  engine::Ref<engine::SceneObject> modelTurntable;
  // Shows what arsenalCamera draws.
  engine::Ref<engine::RawImage> displayImage;
  engine::Ref<engine::Image> propertyValueIcon;
  engine::Ref<engine::Text> pageNameText;
  engine::Ref<engine::Text> introductionText;
  engine::Ref<engine::Text> itemNameText;
  engine::Ref<engine::Text> propertyValueName;
  engine::Ref<engine::Text> propertyValueText;
  engine::Ref<GUI_Button> gunsPageButton;
  engine::Ref<GUI_Button> redDotsPageButton;
  engine::Ref<GUI_Button> bulletsPageButton;
  engine::Ref<GUI_Button> buyButton;
  engine::Ref<GUI_Button> chooseButton;
  engine::Color buttonShowColor = engine::Color::White();
  engine::Color buttonHideColor = engine::Color::Black();

  std::vector<engine::Ref<UI_Arsenal_ItemUI>> itemUIList;
  int pageID = 0;
  int itemID = 0;
  engine::Ref<UI_Arsenal_ItemUI> curShowItemUI;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void ShowPage();
  void FitDisplayTexture();
  void ShowPageTexts();
  void ShowItemTexts();
  void MarkSelectedIcon();
  void OnLangChange(const SendObjects& objs);
  void OnPageButton(int kind);
  void BuildStage();
  engine::SceneObject* RootOf(int kind) const;

  // The selected item is item itemID of this kind's list; -1 before any selection.
  int curShowKind_ = -1;
  engine::Ref<engine::SceneObject> curShowModel_;
  std::shared_ptr<engine::RenderTexture> displayTexture_;
  std::vector<ItemData> noItems_;
};

}  // namespace game
