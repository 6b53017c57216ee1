// level-tool's command words: positional arguments and options split apart, options taken by
// the command that accepts them (anything left over is a usage error), and the level options
// read into LevelChanges. Every parse failure throws UsageError with a message for the user.
#pragma once

#include "tools/level-tool/level_edits.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace level_tool {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

int ParseInt(const std::string& text, const std::string& what);
LevelPlace ParsePlace(const std::string& text, const std::string& what);
bool ParseYesNo(const std::string& text, const std::string& what);

struct Words {
  std::vector<std::string> positional;
  std::vector<std::pair<std::string, std::optional<std::string>>> options;   // name, value (if it takes one)
};

// Splits the arguments; an unknown option or one without its value is refused.
Words Split(const std::vector<std::string>& args);

// Takes the options a command accepts out of the words.
class Options {
 public:
  explicit Options(Words& words) : words_(words) {}
  // The option's value ("" for a flag) if given; the last one wins.
  std::optional<std::string> Take(const std::string& name);
  bool Flag(const std::string& name) { return Take(name).has_value(); }
  // Throws for any option no Take asked for.
  void RefuseRest(const std::string& command) const;

 private:
  Words& words_;
};

// The level options (--mode, --shots, ..., --like): see level-tool help.
LevelChanges TakeLevelChanges(Options& options);

}  // namespace level_tool
