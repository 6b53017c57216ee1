/*
 * Keeps a level file as a tree of scene objects and turns it back into JSON. Load or MakeEmpty
 * must come first, since root() and manager() rely on what they set. templatePaths_ links reading
 * and writing: Load and UseArrangement record the path each template object came from, and Save
 * finds it again through FileReferences, because a dump is handed objects, not paths. Save uses
 * the numbers that levels carry without refreshing them, so Renumber has to follow a change of
 * order.
 */
#include "tools/level-tool/level_document.h"

#include "engine/scene/scene_loader.h"
#include "tools/level-tool/json_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <set>

namespace level_tool {
namespace {

using Ordered = nlohmann::ordered_json;

constexpr const char* kManagerId = "manager";

// Fields a level always writes, default or not: what it is and where it stands.
const std::set<std::string> kLevelIdentity = {"m_isUnlock",      "m_gameMode", "starScores",      "m_levelManager",
                                              "m_myGroupID",     "m_levelID",  "m_levelInGroupID", "m_targetSetting"};
const std::set<std::string> kGroupIdentity = {"name", "m_levelManager", "m_ID", "m_levels"};

// Names references as the loader reads them: the manager and levels by their ids in this file,
// templates as {"template": path}.
class FileReferences final : public engine::DumpContext {
 public:
  FileReferences(const LevelDocument& document, std::map<const engine::Object*, std::string> ids)
      : document_(document), ids_(std::move(ids)) {}

  // Ids are tried before templates. An object with neither gives null, just like an absent
  // reference, so `unnamed` is raised to let Save tell the two apart and refuse.
  engine::Json Reference(const engine::Object* object) override {
    if (!object) return nullptr;
    if (auto it = ids_.find(object); it != ids_.end()) return it->second;
    if (const auto* sceneObject = dynamic_cast<const engine::SceneObject*>(object)) {
      const std::string path = document_.ArrangementPath(sceneObject);
      if (!path.empty()) return engine::Json{{"template", path}};
    }
    unnamed = true;
    return nullptr;
  }

  bool unnamed = false;

 private:
  const LevelDocument& document_;
  std::map<const engine::Object*, std::string> ids_;
};

// A record's fields in declaration order, leaving out those equal to a default-built record's
// unless `always` names them.
class OrderedDump final : public engine::FieldVisitor {
 public:
  OrderedDump(engine::DumpContext& context, Ordered& out) : context_(context), out_(out) {}
  void Visit(std::string_view name, void* field, const engine::FieldOps& ops) override {
    out_[std::string(name)] = Ordered::parse(ops.dump(context_, field).dump());
  }

 private:
  engine::DumpContext& context_;
  Ordered& out_;
};

// Dumps the record and a freshly built one through the same visitor and compares them as JSON, so
// the defaults come from the record's own class and need no second list here.
template <class Record>
Ordered Fields(Record& record, engine::DumpContext& context, const std::set<std::string>& always) {
  Ordered fields = Ordered::object();
  OrderedDump dump(context, fields);
  record.Fields(dump);
  Record defaults;
  Ordered defaultFields = Ordered::object();
  OrderedDump dumpDefaults(context, defaultFields);
  defaults.Fields(dumpDefaults);
  Ordered out = Ordered::object();
  for (auto it = fields.begin(); it != fields.end(); ++it)
    if (always.count(it.key()) || defaultFields[it.key()] != it.value()) out[it.key()] = it.value();
  return out;
}

}  // namespace

void LevelDocument::MakeEmpty() {
  tree_ = engine::ObjectTree{};
  tree_.name = "GameLevelManager";
  templatePaths_.clear();
  auto object = std::make_unique<engine::SceneObject>("GameLevelManager");
  engine::SceneObject* root = engine::SceneBuilder::Place(tree_, nullptr, std::move(object));
  manager_ = root->AddComponent<game::GameLevelManager>();
}

// Builds into a local tree and moves it into the document only once the checks have passed, so a
// failed load leaves the earlier content in place. `errors` must come in empty: entries already
// there would fail the check below.
bool LevelDocument::Load(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
  engine::ObjectTree tree;
  tree.name = file;
  if (!engine::SceneBuilder::BuildDocument(text, file, engine::DocumentKind::Template, tree, errors)) return false;
  engine::SceneObject& root = *tree.roots.front();
  auto* manager = root.GetComponent<game::GameLevelManager>();
  if (!manager) {
    errors.push_back(file + ": the root object holds no GameLevelManager");
    return false;
  }
  // Save writes the manager and its levels only: anything else would be lost on the way back.
  if (root.components().size() != 1) errors.push_back(file + ": the root object holds more than the GameLevelManager");
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    const engine::SceneObject& child = *root.child(i);
    if (child.components().size() != 1 || !child.GetComponent<game::GameLevel>() || child.childCount() != 0)
      errors.push_back(fmt::format("{}: {} is not a plain level object (one GameLevel, no children)", file, child.name()));
  }
  if (!errors.empty()) return false;
  tree_ = std::move(tree);
  // Moving the tree moves ownership, not the objects, so `manager` stays valid. The objects still
  // have to be attached to tree_, as the local tree they were built in is about to go.
  for (auto& object : tree_.roots) engine::SceneBuilder::MoveToTree(*object, &tree_);
  manager_ = manager;
  templatePaths_.clear();
  RememberTemplates(engine::Json::parse(text));
  return true;
}

// An object whose only key is "template" with a string value counts as a reference; other objects
// and lists are searched deeper. The map works only if Get returns the very object that the built
// levels point to, since Save looks paths up by address.
void LevelDocument::RememberTemplates(const engine::Json& j) {
  if (j.is_object()) {
    if (j.size() == 1 && j.contains("template") && j["template"].is_string()) {
      const std::string path = j["template"].get<std::string>();
      if (const engine::SceneObject* root = engine::TemplateLibrary::Get(path)) templatePaths_[root] = path;
      return;
    }
    for (const auto& [key, value] : j.items()) RememberTemplates(value);
  } else if (j.is_array()) {
    for (const auto& value : j) RememberTemplates(value);
  }
}

// The new level's place and number are not set here. The caller has to list it in a group and then
// run Renumber, or Save writes it among the unlisted levels under the name Level.
game::GameLevel* LevelDocument::NewLevel() {
  auto object = std::make_unique<engine::SceneObject>("Level");
  engine::SceneObject* placed = engine::SceneBuilder::Place(tree_, &root(), std::move(object));
  auto* level = placed->AddComponent<game::GameLevel>();
  level->m_levelManager = manager_;
  return level;
}

void LevelDocument::DropLevel(game::GameLevel* level) {
  if (!level) return;
  engine::SceneObject* object = level->gameObject();
  // Without a parent the object is looked for among the tree's roots, where its owning pointer can
  // be erased. That destroys the level as well, so the pointer passed in must not be used
  // afterwards.
  object->SetParent(nullptr, false);
  auto it = std::find_if(tree_.roots.begin(), tree_.roots.end(), [&](const auto& p) { return p.get() == object; });
  if (it != tree_.roots.end()) tree_.roots.erase(it);
}

// The template is loaded before the level is touched, so on failure the level keeps its
// arrangement. Recording the path lets Save write the reference; without it the object would count
// as unnamed.
std::string LevelDocument::UseArrangement(game::GameLevel& level, const std::string& path) {
  std::vector<std::string> errors;
  engine::SceneObject* arrangement = engine::TemplateLibrary::Get(path, errors);
  if (!arrangement) {
    std::string why = fmt::format("target arrangement template '{}' does not load", path);
    for (const std::string& e : errors) why += "\n  " + e;
    return why;
  }
  templatePaths_[arrangement] = path;
  level.m_targetSetting = engine::TemplateRef(path);
  return {};
}

std::string LevelDocument::ArrangementPath(const engine::SceneObject* arrangement) const {
  auto it = templatePaths_.find(arrangement);
  return it == templatePaths_.end() ? std::string() : it->second;
}

void LevelDocument::Renumber() {
  // Runs on across groups: with groups of 2 and 3 levels, the last level gets group 1, place 2 and
  // number 4. An empty slot uses up a place but no number, so A, empty, B in the first group gives
  // places 0 and 2 but numbers 0 and 1.
  int number = 0;
  for (int g = 0; g < manager_->groupCount(); ++g) {
    game::GameLevelGroup* group = manager_->GetGroup(g);
    group->m_ID = g;
    group->m_levelManager = manager_;
    for (int l = 0; l < group->levelCount(); ++l) {
      game::GameLevel* level = group->GetLevel(l);
      if (!level) continue;
      level->SetMyGroupID(g);
      level->SetLevelInGroupID(l);
      level->SetLevelID(number++);
      level->m_levelManager = manager_;
    }
  }
}

bool LevelDocument::Save(std::string& text, std::string& error) const {
  // Listed levels in play order, then any the groups do not list, in file order.
  std::vector<game::GameLevel*> levels;
  std::set<const game::GameLevel*> seen;
  for (int g = 0; g < manager_->groupCount(); ++g) {
    const game::GameLevelGroup* group = manager_->GetGroup(g);
    for (int l = 0; l < group->levelCount(); ++l)
      if (game::GameLevel* level = group->GetLevel(l); level && seen.insert(level).second) levels.push_back(level);
  }
  const std::size_t listed = levels.size();
  for (std::size_t i = 0; i < root().childCount(); ++i)
    if (auto* level = root().child(i)->GetComponent<game::GameLevel>(); level && seen.insert(level).second)
      levels.push_back(level);

  // An object and its component share an id, so a reference to either is written alike. Ids follow
  // writing order: two listed levels and one unlisted become l1, l2 and l3.
  std::map<const engine::Object*, std::string> ids;
  ids[manager_] = kManagerId;
  ids[&root()] = kManagerId;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string id = fmt::format("l{}", i + 1);
    ids[levels[i]] = id;
    ids[levels[i]->gameObject()] = id;
  }
  FileReferences references(*this, ids);

  Ordered groups = Ordered::array();
  for (int g = 0; g < manager_->groupCount(); ++g)
    groups.push_back(Fields(*manager_->GetGroup(g), references, kGroupIdentity));
  Ordered managerComponent = {{"type", "GameLevelManager"}, {"fields", {{"m_groups", groups}}}};

  Ordered children = Ordered::array();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    game::GameLevel* level = levels[i];
    // Listed levels are named by their number counted from 1: number 0 gives Level01 and 99 gives
    // Level100. Unlisted ones keep their own name, because Renumber does not reach them.
    const std::string name =
        i < listed ? fmt::format("Level{:02}", level->levelID() + 1) : level->gameObject()->name();
    Ordered object = Ordered::object();
    object["name"] = name;
    object["id"] = ids[level];
    if (!level->gameObject()->activeSelf()) object["active"] = false;
    object["components"] = Ordered::array(
        {Ordered{{"type", "GameLevel"}, {"fields", Fields(*level, references, kLevelIdentity)}}});
    children.push_back(std::move(object));
  }

  Ordered object = Ordered::object();
  object["name"] = root().name();
  object["id"] = kManagerId;
  if (!root().activeSelf()) object["active"] = false;
  object["components"] = Ordered::array({managerComponent});
  object["children"] = std::move(children);
  // Checked once the groups and levels have all been dumped, since either may raise the flag.
  // `text` is still untouched at this point.
  if (references.unnamed) {
    error = "a level refers to something outside this file that is not a template; it cannot be written back";
    return false;
  }
  text = JsonText(Ordered{{"object", object}});
  return true;
}

}  // namespace level_tool
