// What the desktop and browser crash reporters share: the starter component and the error
// log's line format (crash_reporter_native.cpp, crash_reporter_web.cpp hold the rest).
#include "game/bridge/crash_reporter.h"

#include "engine/core/game_clock.h"
#include "engine/scene/world.h"
#include "game/bridge/bridge_settings.h"
#include "game/bridge/crash_error_log.h"
#include "game/bridge/local_stamp.h"

#include <fstream>

namespace game {

void AppendErrorLine(const std::filesystem::path& errorLog, std::string_view text) {
  // Opened per line: error lines are rare, and each one reaches the disk even if the next
  // thing the process does is crash. Failing here must not log (it would come back here).
  std::ofstream out(errorLog, std::ios::app | std::ios::binary);
  out << LocalStamp(engine::SystemDateTime().Now()) << ' ' << text << '\n';
}

void CrashReporterStarter::OnCreate() {
  engine::World* w = world();
  const std::filesystem::path& folder = w->application().persistentDataPath();
  if (!CrashReporter::started()) CrashReporter::Start(BridgeSettings::Load(folder).crashAppId, folder);
  w->Destroy(this);
}

}  // namespace game
