// Whole-file reading and replacing for level-tool. A file is replaced through a new temporary
// file beside it (FILE.level-tool-XXXXXX, made exclusively) renamed over it, so it holds either
// its old or its new text, never a part, and keeps its permissions; the temporary file never
// outlives the call. POSIX.
#pragma once

#include <string>

namespace level_tool {

bool ReadFile(const std::string& file, std::string& text);
// False with the reason; the file is then as it was.
bool ReplaceFile(const std::string& file, const std::string& text, std::string& error);

}  // namespace level_tool
