// level-tool list: every group and level of a document, one line each.
#pragma once

#include "tools/level-tool/level_document.h"

#include <ostream>

namespace level_tool {

void List(const LevelDocument& document, std::ostream& out);

}  // namespace level_tool
