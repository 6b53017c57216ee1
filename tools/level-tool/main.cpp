// level-tool: authors the game's levels and level groups in the level-manager template
// (assets/templates/Levels/GameLevelManager.json). See command.h.
#include "engine/core/log.h"
#include "tools/level-tool/command.h"

#include <iostream>

int main(int argc, char** argv) {
  engine::log::SetConsoleEnabled(false);
  return level_tool::RunLevelTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
