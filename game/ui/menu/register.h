// Registers the menu scene's component types (tab bar, top bar, level list, about page, message
// pop-up). Idempotent; call once at start-up before loading scenes.
#pragma once

namespace game {

void RegisterMenuComponents();

}  // namespace game
