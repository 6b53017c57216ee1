/*
 * Carries one command from its words to a rewritten file. Run sets the asset folders, has EditFor
 * turn the command into a function on a LevelDocument, loads the file and only then calls that
 * function, so a malformed argument is reported before the file is read. The edited document then
 * passes through CheckContent, Save and ReplaceFile in that order, and a failure at one of them
 * ends the run with kRefused. A UsageError instead travels up to RunLevelTool, which turns it into
 * kUsage.
 */
#include "tools/level-tool/command.h"

#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "game/registration/registration.h"
#include "tools/level-tool/arguments.h"
#include "tools/level-tool/file_io.h"
#include "tools/level-tool/level_edits.h"
#include "tools/level-tool/listing.h"
#include "tools/validate-assets/content_rules.h"

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace level_tool {
namespace {

namespace fs = std::filesystem;

constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

constexpr const char* kHelp = R"(level-tool COMMAND FILE [ARGUMENTS] [OPTIONS]

Places are 0-based: G is a group, G/L the level L of group G.
  list FILE                          every group and level
  new FILE                           a level file with no groups (FILE must not exist)
  add-group FILE NAME [--at G] [--group-scene S] LEVEL-OPTIONS
                                     a group with its first level (a group is never empty)
  remove-group FILE G                the group and its levels
  move-group FILE G TO
  set-group FILE G [--name N] [--scene S] [--in-game yes|no]
  add-level FILE G [--at L] [--like G/L] LEVEL-OPTIONS
                                     --like starts from a copy of that level (locked)
  remove-level FILE G/L
  move-level FILE G/L TO-G/L         TO-G/L is the place once it has left its old one
  set-level FILE G/L LEVEL-OPTIONS
Level options:
  --mode Bullet|TimeGame|Battle  --shots N  --time SECONDS  --distance D
  --wind MIN..MAX | --no-wind    --arrangement TEMPLATE (e.g. TargetSettings/Single)
  --stars ONE,TWO,THREE          --name TEXT  --scene SCENE
  --open | --locked              --premise G/L | --no-premise
Asset folders: --assets DIR (default: the folder holding FILE's "templates" folder),
  --built-assets DIR (default: this build's generated assets).
Nothing is written unless the result passes the asset validator's content rules.
)";

// `count` includes the command word and the file, since both sit in `positional`. The message
// leaves out the command only: remove-group expects 3 and is reported as taking 2 arguments, while
// list expects 2 and gets the singular.
void Expect(const Words& words, std::size_t count, const std::string& command) {
  if (words.positional.size() != count)
    throw UsageError(fmt::format("{} takes {} argument{} after the command (see level-tool help)", command,
                                 count - 1, count == 2 ? "" : "s"));
}

// Climbs from the file's own folder and stops at the first one called templates, so the innermost
// wins: /a/templates/levels/x.json gives /a. The path is made absolute first so that a relative
// name can climb above the working directory. An empty result makes SetUpAssets refuse.
fs::path AssetFolderOf(const std::string& file) {
  std::error_code ec;
  fs::path at = fs::absolute(fs::path(file), ec).parent_path();
  for (; !at.empty() && at != at.root_path(); at = at.parent_path())
    if (at.filename() == "templates") return at.parent_path();
  return {};
}

// Takes both folder options out of `o`, so it has to run before RefuseRest. It also sets the roots
// that template lookups in Load and in the edits depend on, so it comes before those too.
bool SetUpAssets(Options& o, const std::string& file, std::ostream& err) {
  fs::path assets;
  if (auto v = o.Take("--assets")) assets = *v;
  else assets = AssetFolderOf(file);
  fs::path built = LEVEL_TOOL_BUILT_ASSETS;
  if (auto v = o.Take("--built-assets")) built = *v;
  std::error_code ec;
  if (assets.empty() || !fs::is_directory(assets / "templates", ec)) {
    err << "level-tool: no asset folder with templates/ for " << file << "; name one with --assets\n";
    return false;
  }
  engine::Resources::SetRoot(assets);
  engine::Resources::AddRoot(built);
  engine::TemplateLibrary::Clear();
  return true;
}

using Edit = std::function<std::string(LevelDocument&)>;

// The edit for the command in `words`, after taking its options; throws UsageError.
Edit EditFor(const std::string& command, Words& words, Options& o) {
  // The returned functions capture parsed values by copy, because they run after this call has
  // returned. Options are taken here and not inside them, since RefuseRest runs before the edit
  // and would throw for one not yet taken.
  const auto& p = words.positional;
  if (command == "add-group") {
    Expect(words, 3, command);
    std::optional<int> at;
    if (auto v = o.Take("--at")) at = ParseInt(*v, "--at");
    // Kept apart from --scene, which is a level option and goes to the group's first level.
    std::optional<std::string> scene = o.Take("--group-scene");
    LevelChanges first = TakeLevelChanges(o);
    std::string name = p[2];
    return [=](LevelDocument& d) {
      std::string error = AddGroup(d, name, at, first);
      // The group scene is a second step on the group just added. Without --at that group is taken
      // to be the last: going from 3 groups to 4 makes its index 3. The step is skipped if
      // AddGroup failed, since the index could then name another group.
      if (error.empty() && scene) error = SetGroup(d, at.value_or(d.manager().groupCount() - 1), GroupChanges{{}, scene, {}});
      return error;
    };
  }
  if (command == "remove-group") {
    Expect(words, 3, command);
    const int group = ParseInt(p[2], "group");
    return [=](LevelDocument& d) { return RemoveGroup(d, group); };
  }
  if (command == "move-group") {
    Expect(words, 4, command);
    const int from = ParseInt(p[2], "group"), to = ParseInt(p[3], "destination");
    return [=](LevelDocument& d) { return MoveGroup(d, from, to); };
  }
  if (command == "set-group") {
    Expect(words, 3, command);
    const int group = ParseInt(p[2], "group");
    GroupChanges changes;
    changes.name = o.Take("--name");
    changes.scene = o.Take("--scene");
    if (auto v = o.Take("--in-game")) changes.inGame = ParseYesNo(*v, "--in-game");
    return [=](LevelDocument& d) { return SetGroup(d, group, changes); };
  }
  if (command == "add-level") {
    Expect(words, 3, command);
    const int group = ParseInt(p[2], "group");
    std::optional<int> at;
    if (auto v = o.Take("--at")) at = ParseInt(*v, "--at");
    LevelChanges changes = TakeLevelChanges(o);
    return [=](LevelDocument& d) { return AddLevel(d, group, at, changes); };
  }
  if (command == "remove-level") {
    Expect(words, 3, command);
    const LevelPlace place = ParsePlace(p[2], "level");
    return [=](LevelDocument& d) { return RemoveLevel(d, place); };
  }
  if (command == "move-level") {
    Expect(words, 4, command);
    const LevelPlace from = ParsePlace(p[2], "level"), to = ParsePlace(p[3], "destination");
    return [=](LevelDocument& d) { return MoveLevel(d, from, to); };
  }
  if (command == "set-level") {
    Expect(words, 3, command);
    const LevelPlace place = ParsePlace(p[2], "level");
    LevelChanges changes = TakeLevelChanges(o);
    return [=](LevelDocument& d) { return SetLevel(d, place, changes); };
  }
  throw UsageError("unknown command '" + command + "' (level-tool help lists them)");
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Words words = Split(args);
  // Answered before a file is asked for or a folder looked up. A bare level-tool prints the same
  // help but exits with kUsage.
  if (words.positional.empty() || words.positional[0] == "help") {
    out << kHelp;
    return words.positional.empty() ? kUsage : kDone;
  }
  const std::string command = words.positional[0];
  if (words.positional.size() < 2) throw UsageError(command + " needs a level file");
  const std::string file = words.positional[1];
  Options o(words);
  if (!SetUpAssets(o, file, err)) return kRefused;
  game::RegisterAllComponents();

  LevelDocument document;
  std::string original;
  Edit edit;
  if (command == "new") {
    Expect(words, 2, command);
    o.RefuseRest(command);
    std::error_code ec;
    if (fs::exists(file, ec)) {
      err << "level-tool: " << file << " already exists; new makes a file, it never replaces one\n";
      return kRefused;
    }
    document.MakeEmpty();
  } else {
    // list has no edit, so `edit` stays empty and the list branch below must return before
    // edit(document) is reached.
    if (command == "list") Expect(words, 2, command);
    else edit = EditFor(command, words, o);
    o.RefuseRest(command);
    if (!ReadFile(file, original)) {
      err << "level-tool: cannot read " << file << "\n";
      return kRefused;
    }
    std::vector<std::string> errors;
    if (!document.Load(original, file, errors)) {
      err << "level-tool: " << file << " does not load:\n";
      for (const std::string& e : errors) err << "  " << e << "\n";
      return kRefused;
    }
    if (command == "list") {
      List(document, out);
      return kDone;
    }
    // An empty string means success. A refused edit may leave the document partly changed, as when
    // add-group's SetGroup step fails after AddGroup; returning here drops that copy unsaved.
    if (std::string error = edit(document); !error.empty()) {
      err << "level-tool: " << command << " refused: " << error << "; " << file << " is unchanged\n";
      return kRefused;
    }
  }
  // Checks the document as a whole, for new as well as for edits, so a rule the file already broke
  // can refuse an edit made elsewhere in it.
  const std::vector<std::string> faults = validate_assets::CheckContent(document.root(), file);
  if (!faults.empty()) {
    err << "level-tool: " << command << " refused, the levels would be invalid; " << file << " is unchanged:\n";
    for (const std::string& f : faults) err << "  " << f << "\n";
    return kRefused;
  }
  std::string text, error;
  if (!document.Save(text, error)) {
    err << "level-tool: " << command << " refused: " << error << "; " << file << " is unchanged\n";
    return kRefused;
  }
  // Compared byte for byte, so a file laid out differently from JsonText's output is rewritten
  // even when the edit changed no value. For new, `original` is still empty while Save's text is
  // not, so the file does get written.
  if (text == original) {
    out << "level-tool: " << file << " already says that; nothing written\n";
    return kDone;
  }
  if (!ReplaceFile(file, text, error)) {
    err << "level-tool: " << error << "; " << file << " is unchanged\n";
    return kRefused;
  }
  out << "level-tool: " << command << " done, " << file << " written\n";
  return kDone;
}

}  // namespace

int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    return Run(args, out, err);
  } catch (const UsageError& e) {
    err << "level-tool: " << e.what() << "\n";
    return kUsage;
  }
}

}  // namespace level_tool
