// Launch: brings up the persistent frame-routine runner, the design tables and the language.
//
// Creation: logs " Launch Awake Begin......", puts a CoDelegator on its own object and keeps the
// object across scene loads, so CoDelegator::Instance() is this runner for the whole process
// (its own creation handler replaces the duplicate check of SingletonComponent). Start runs
// InitClient through the runner: every table is loaded (RefDataMgr::Init, waited for), then
// InitLogic sets the current language to the player's stored choice (the device's unless they
// picked one in the settings), which sends LangChange so labels already on screen refresh.
// Main thread only.
#pragma once

#include "engine/scene/routine.h"
#include "game/foundation/singleton.h"

namespace game {

class Launch : public SingletonComponent<Launch> {
  LONGSHOT_COMPONENT(Launch)

 public:
  static constexpr const char* kAwakeLog = " Launch Awake Begin......";

  engine::Routine InitClient();
  void InitLogic();
  // True once the tables are in and the language is chosen.
  bool initialised() const { return initialised_; }

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  bool initialised_ = false;
};

}  // namespace game
