// The crash reporter's error log: one line per error-level log line, "<local time> <text>",
// appended to the file. For the reporter's own sinks only (they hold its lock where needed);
// it never logs, so a failing disk cannot loop back into the sink.
#pragma once

#include <filesystem>
#include <string_view>

namespace game {

void AppendErrorLine(const std::filesystem::path& errorLog, std::string_view text);

}  // namespace game
