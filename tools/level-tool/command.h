// level-tool's command line: one authoring command on one level-manager template file.
//
//   level-tool COMMAND FILE [ARGUMENTS] [OPTIONS]     (level-tool help: every command)
//
// Every change is made on a copy in memory and checked by the content rules the asset validator
// uses; the file is replaced (through a new temporary file beside it, renamed over it) only when the
// result is valid, so a refused or failed command leaves it as it was. FILE is used as given,
// never interpreted. Templates resolve under the asset folder: --assets, else the folder that
// holds FILE's nearest "templates" folder; generated assets under --built-assets, else this
// build's. Exit status: 0 done, 1 refused or failed (a message says why), 2 a usage error.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace level_tool {

// args excludes the program name.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace level_tool
