// Engine log: three levels over spdlog, messages formatted with fmt ("{0}"-style placeholders).
//
// Contract: thread-safe; a message is formatted once and handed to every sink. Tests install a
// LogCapture to read what was written; while one exists every line is also kept in memory.
// Nothing here throws: a bad format string is logged as the raw text with a note.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

namespace log {

void Write(LogLevel level, std::string_view text);

// Formats at run time so that texts carried as data ("{0} coins") work as well as literals.
template <class... Args>
void Format(LogLevel level, std::string_view format, Args&&... args) {
  std::string text;
  try {
    text = fmt::vformat(format, fmt::make_format_args(args...));
  } catch (const fmt::format_error&) {
    text = std::string(format) + " [bad log format]";
  }
  Write(level, text);
}

template <class... Args>
void Info(std::string_view format, Args&&... args) {
  Format(LogLevel::Info, format, std::forward<Args>(args)...);
}
template <class... Args>
void Warning(std::string_view format, Args&&... args) {
  Format(LogLevel::Warning, format, std::forward<Args>(args)...);
}
template <class... Args>
void Error(std::string_view format, Args&&... args) {
  Format(LogLevel::Error, format, std::forward<Args>(args)...);
}

// Extra sink called for every line (crash reporters, host relays). Returns an id for removal.
using SinkFunction = void (*)(void* context, LogLevel level, std::string_view text);
int AddSink(SinkFunction function, void* context);
void RemoveSink(int id);

// Silences the console (benchmarks, fuzzing). Captures and sinks still see every line.
void SetConsoleEnabled(bool enabled);

}  // namespace log

// Keeps every line written while it lives. Captures nest; each sees the lines of its lifetime.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  std::size_t Count(LogLevel level) const;
  void Clear();

 private:
  static void Receive(void* self, LogLevel level, std::string_view text);
  int sink_id_ = -1;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
