// The equipment a battle is fought with. Both participants fire through the one shooter of the
// game scene, so the opponent always shoots with the player's own gun, sight and bullet (their
// wind resistance included) — never with an item the player does not own. CapBattleLoadout makes
// that hold when the battle starts: a hand-over slot (GameController::gunPrefab, redDotPrefab,
// bulletPrefab) holding an item neither unlocked by the game nor bought in the store is emptied,
// and the shooter then mounts its starter item. Owned items are read from the store, so a
// template whose bought flag was never loaded still counts as owned. Main thread only.
#pragma once

namespace game {

class ShootingItem;

// Unlocked from the start, or bought (the store's "Unlock" + name flag).
bool PlayerOwns(const ShootingItem& item);
// Empties the hand-over slots that hold an item the player does not own.
void CapBattleLoadout();

}  // namespace game
