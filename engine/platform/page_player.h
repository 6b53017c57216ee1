// The player in a web page (the browser build only; page_player_web.cpp): the windowed player
// driven by the browser's animation frames, the store kept in the page's storage.
//
// RunInPage(player, onBooted) returns at once; the browser then runs the frames:
//   1. The data folder (the player's --data-dir, else DefaultDataDir) is mounted on the page's
//      IndexedDB storage (IDBFS) and loaded from it (FS.syncfs(true)), which is asynchronous:
//      frames do nothing until it is done ("longshot: store loaded" on the console; a failed
//      load is logged and the store starts from what there is).
//   2. Player::Boot (store, start scene), onBooted(player) (e.g. starting the automatic
//      player), then the window: the page's canvas, sized to fill the page (CSS pixels ×
//      devicePixelRatio for the drawing buffer) and following its resizes.
//   3. Every animation frame: WindowedPlayer::RunFrame. Nothing blocks or sleeps; the frame
//      pacer is not used (the browser paces the frames).
// Store: after every commit the folder is copied to IndexedDB (FS.syncfs(false)): at most one
// copy at a time, and one more queued when a commit lands meanwhile; also when the page is
// hidden or left (visibilitychange, pagehide). "longshot: store flushed" follows each copy.
// A copy takes a moment: a tab closed within it keeps the values of the copy before.
// Visibility: a hidden page goes to the background as a phone's app does (the pause event
// once, sounds held; the browser runs no frames meanwhile); shown again, it returns.
// Quit (Application::Quit, e.g. Back on the menu, or the automatic player at its end): a page
// cannot quit, so the request is withdrawn after that frame and the game goes on
// ("longshot: quit ignored in the browser"). Only a failed start-up stops the loop
// ("longshot: stopped (start-up failed)").
// Everything RunInPage is given or makes lives as long as the page.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Player;
}

namespace engine::platform {

// The page address's query string ("?autoplay=1&level=0/2"), or empty.
std::string PageQuery();

// Returns 0 at once (the frames run afterwards), or 1 (logged) when nothing can run.
int RunInPage(std::unique_ptr<Player> player, std::function<void(Player&)> onBooted);

}  // namespace engine::platform
