#include "engine/platform/page_player.h"

#include "engine/core/log.h"
#include "engine/platform/windowed_player.h"
#include "engine/player/headless_player.h"
#include "engine/player/options.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace engine::platform {
namespace {

// The store's folder on IndexedDB. Module.longshotStore keeps the state: loaded, and the flush
// in flight and queued behind it, so that at most one copy runs at a time.
EM_JS(void, longshot_mount_store, (const char* folder), {
  var path = UTF8ToString(folder);
  var store = {loaded : false, busy : false, again : false};
  Module.longshotStore = store;
  store.flush = function() {
    if (!store.loaded) return;
    if (store.busy) {
      store.again = true;
      return;
    }
    store.busy = true;
    FS.syncfs(false, function(error) {
      store.busy = false;
      if (error) console.error("longshot: store flush failed: " + error);
      else console.log("longshot: store flushed");
      if (store.again) {
        store.again = false;
        store.flush();
      }
    });
  };
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (error) {
    console.error("longshot: the page's storage could not be mounted at " + path + ": " + error);
    store.loaded = true;
    return;
  }
  FS.syncfs(true, function(error) {
    if (error) console.error("longshot: store load failed: " + error);
    else console.log("longshot: store loaded");
    store.loaded = true;
  });
  // Hidden or left: copy now, the page may not come back.
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden") store.flush();
  });
  window.addEventListener("pagehide", function() { store.flush(); });
});

EM_JS(int, longshot_store_loaded, (), { return Module.longshotStore && Module.longshotStore.loaded ? 1 : 0; });

EM_JS(void, longshot_flush_store, (), {
  if (Module.longshotStore) Module.longshotStore.flush();
});

EM_JS(char*, longshot_page_query, (), {
  var query = (typeof location !== "undefined" && location.search) ? location.search : "";
  var size = lengthBytesUTF8(query) + 1;
  var text = _malloc(size);
  stringToUTF8(query, text, size);
  return text;
});

EM_JS(int, longshot_page_width, (), { return window.innerWidth | 0; });
EM_JS(int, longshot_page_height, (), { return window.innerHeight | 0; });

void Console(const char* line) {
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

glm::ivec2 PageSize() { return {longshot_page_width(), longshot_page_height()}; }

// One page: what RunInPage was given and what it makes, alive until the page goes away.
struct Page {
  std::unique_ptr<Player> player;
  std::function<void(Player&)> onBooted;
  std::unique_ptr<WindowedPlayer> windowed;
  bool booted = false;
  bool resized = false;
};

Page* g_page = nullptr;

bool Boot(Page& page) {
  Player& player = *page.player;
  if (!player.Boot()) return false;
  player.store().SetCommitListener([] { longshot_flush_store(); });
  if (page.onBooted) page.onBooted(player);
  WindowOptions options;
  const glm::ivec2 size = PageSize();
  if (size.x > 0 && size.y > 0) {
    options.width = size.x;
    options.height = size.y;
  }
  options.fullScreen = false;
  page.windowed = std::make_unique<WindowedPlayer>(player);
  if (!page.windowed->Open(options)) {
    log::Error("page: no WebGL 2 canvas could be opened");
    return false;
  }
  return true;
}

void Stop(Page& page, const char* line) {
  emscripten_cancel_main_loop();
  if (page.player) page.player->world().SendApplicationQuit();
  longshot_flush_store();
  Console(line);
}

void Frame(void* context) {
  Page& page = *static_cast<Page*>(context);
  if (!page.booted) {
    if (!longshot_store_loaded()) return;   // still loading: the next frame asks again
    page.booted = true;
    if (!Boot(page)) {
      Stop(page, "longshot: stopped (start-up failed)");
      return;
    }
  }
  if (page.resized) {
    page.resized = false;
    page.windowed->FitToPage(PageSize());
  }
  if (!page.windowed->RunFrame()) {
    // A page cannot quit, and a stopped loop would read as a hang: the game goes on.
    page.player->world().application().CancelQuit();
    Console("longshot: quit ignored in the browser");
  }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* context) {
  Page& page = *static_cast<Page*>(context);
  if (page.windowed) page.windowed->SetBackground(event->hidden != 0);
  return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* context) {
  static_cast<Page*>(context)->resized = true;
  return EM_FALSE;
}

}  // namespace

std::string PageQuery() {
  char* text = longshot_page_query();
  std::string query = text ? text : "";
  std::free(text);
  return query;
}

int RunInPage(std::unique_ptr<Player> player, std::function<void(Player&)> onBooted) {
  if (g_page) {
    log::Error("page: already running");
    return 1;
  }
  g_page = new Page{std::move(player), std::move(onBooted)};
  const PlayerOptions& options = g_page->player->options();
  const std::filesystem::path folder = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  longshot_mount_store(folder.c_str());
  emscripten_set_visibilitychange_callback(g_page, EM_FALSE, &OnVisibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, g_page, EM_FALSE, &OnResize);
  // 0 frames per second: the browser's animation frames. Not an endless loop here: main
  // returns and the runtime stays for the frames.
  emscripten_set_main_loop_arg(&Frame, g_page, 0, EM_FALSE);
  return 0;
}

}  // namespace engine::platform
