// UI_ArsenalLoadout: the arsenal's three item lists (guns, red-dot sights, bullets) and the
// equipment they hand to the game, kept in the menu scene apart from the arsenal page so that
// the stored choices are equipped at menu start whether or not the page is ever built.
//
// Lifecycle (single instance, registered on creation):
//   OnCreate   leaves the stored choices to be equipped when first needed
//              (GameController::pendingLoadout, settled by SettleLoadout: the arsenal page, the
//              battle's loadout check, the game's shooter), so that a menu start reads no item
//              template; the pending choices hold copies of the lists and outlive the menu.
//   Equipping the stored choices (when settled): a stored position
//              inside its list hands that item's template to GameController::gunPrefab /
//              redDotPrefab / bulletPrefab; one beyond its list leaves the kind as it was; a
//              locked item equips the list's first item instead (the store keeps the choice).
//   Equip      settles the pending choices first, so a choice made now is the one that holds.
// The arsenal page (UI_ArsenalManagerUI) shows and changes these same lists. Main thread only.
#pragma once

#include "game/foundation/singleton.h"
#include "game/ui/arsenal/item_data.h"

#include <vector>

namespace game {

class UI_ArsenalLoadout : public Vok_ComponentSingletonObject<UI_ArsenalLoadout> {
  LONGSHOT_COMPONENT(UI_ArsenalLoadout)

 public:
  void Fields(engine::FieldVisitor& v) override;

  // The list of a kind (0, 1 or 2; checked in debug and sanitiser builds).
  std::vector<ItemData>& ItemList(int kind);
  // Makes the record's template the equipped one of its kind.
  static void Equip(const ItemData& data);

  std::vector<ItemData> gunDatas;
  std::vector<ItemData> redDotDatas;
  std::vector<ItemData> bulletDatas;

 protected:
  void OnCreate() override;

 private:
  static void EquipStoredChoice(std::vector<ItemData>& list, int kind);
  // Equips the record as an item of this kind when the player owns it; false otherwise.
  static bool EquipIfOwned(ItemData& item, int kind);
};

}  // namespace game
