/*
 * Builds scene object trees from JSON documents, copies such trees, and dumps them back to JSON.
 * BuildDocument parses the text, lets a Builder create objects in a staging tree, loads component
 * fields once the objects and ids exist, and moves the roots to the caller's tree only if no error
 * was reported. An object with a "template" key goes through GetTemplate, which builds that file
 * with BuildDocument in turn and caches it, and then through CopyTree and RemapTree, in that
 * order. The registry, template cache, loading stack, failure set and level count are
 * function-local statics shared by nested loads.
 */
#include "engine/scene/scene_loader.h"

#include "engine/core/contract.h"
#include "engine/core/log.h"
#include "engine/core/whole_file.h"
#include "engine/scene/resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

// A function-local static is built on first use, so a component type may register during static
// initialisation of another source file, whatever the order. std::less<> lets find take a
// string_view without building a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
  return factories;
}

// The name is later joined to the resource root, so it must stay a plain relative path: no leading
// or trailing slash, no backslash or NUL, and no empty, "." or ".." part. "ui/button" passes;
// "ui//button" fails on its second part, which is empty.
bool SafeName(std::string_view path, bool allowSlash) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  if (!allowSlash && path.find('/') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// root points at the single root owned by tree. Moving the entry moves only the unique_ptr, so
// root stays valid as long as the entry does.
struct TemplateEntry {
  std::unique_ptr<ObjectTree> tree;
  SceneObject* root = nullptr;
};

std::map<std::string, TemplateEntry, std::less<>>& Templates() {
  static std::map<std::string, TemplateEntry, std::less<>> templates;
  return templates;
}

// Keys of the templates being built, outermost first. GetTemplate pushes and pops around
// BuildDocument, which relies on back() being the template it is building.
std::vector<std::string>& LoadingTemplates() {
  static std::vector<std::string> stack;
  return stack;
}

// Roots of templates still being built, so that two templates may refer to each other.
std::map<std::string, Handle, std::less<>>& TemplatesInProgress() {
  // BuildDocument adds an entry once the template's objects exist and before its fields load;
  // GetTemplate erases it when the build returns, whether or not it succeeded.
  static std::map<std::string, Handle, std::less<>> roots;
  return roots;
}

// Declared early because the recursion is mutual: building a document may need a template, and
// getting a template builds a document.
SceneObject* GetTemplate(std::string_view path, std::vector<std::string>& errors, bool forReference);

// One load from the outside in: a scene or template with every template it pulls in. A template
// that failed is not tried again in the same load: a chain of templates that each include a
// broken one twice would otherwise retry it 2^depth times.
class LoadSession {
 public:
  // Sessions nest: a scene's BuildDocument is depth 1, GetTemplate inside it 2, that template's
  // BuildDocument 3. The failure set is cleared only on the way back to 0, so a later load tries
  // the files again.
  LoadSession() { ++Depth(); }
  ~LoadSession() {
    if (--Depth() == 0) Failed().clear();
  }
  // A copy would lower the depth without having raised it and clear the failures too early.
  LoadSession(const LoadSession&) = delete;
  LoadSession& operator=(const LoadSession&) = delete;

  static std::set<std::string, std::less<>>& Failed() {
    static std::set<std::string, std::less<>> failed;
    return failed;
  }

 private:
  static int& Depth() {
    static int depth = 0;
    return depth;
  }
};

// Object levels above the document being built: the depth, in the document that asked for it, at
// which a template is being loaded. Templates build inside one another on the stack, so their
// levels add up there whether or not their copies end up nested.
int& LevelsAbove() {
  // Builder::Instance sets this around a template load and restores it; the Builder created inside
  // that load reads it once, in its constructor.
  static int levels = 0;
  return levels;
}

// Both values include the root: a lone object is {1, 1}, and a root with two children, one of
// which has a child, is {4, 3}.
struct Extent {
  std::size_t objects = 0;
  int height = 0;
};

// Size and height of a built tree, without recursion.
Extent ExtentOf(const SceneObject& root) {
  Extent extent;
  std::vector<std::pair<const SceneObject*, int>> pending{{&root, 1}};
  while (!pending.empty()) {
    // The pair is copied out, not referenced, because pop_back and the emplace_back calls below
    // would invalidate a reference into the vector.
    auto [object, level] = pending.back();
    pending.pop_back();
    ++extent.objects;
    extent.height = std::max(extent.height, level);
    for (std::size_t i = 0; i < object->childCount(); ++i) pending.emplace_back(object->child(i), level + 1);
  }
  return extent;
}

}  // namespace

// ---- registry ---------------------------------------------------------------------------

void ComponentRegistry::Add(std::string_view name, Factory factory) { Factories()[std::string(name)] = factory; }

// Null for an unregistered name; the caller reports it.
std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  auto& f = Factories();
  auto it = f.find(name);
  return it == f.end() ? nullptr : it->second();
}

bool ComponentRegistry::Known(std::string_view name) { return Factories().find(name) != Factories().end(); }

// The names come out sorted, since the registry is a std::map.
std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [name, _] : Factories()) out.push_back(name);
  return out;
}

// ---- builder ----------------------------------------------------------------------------

namespace {

// Fields of a component, kept until every id of the document is known. The pointer leads into the
// parsed document, which must outlive LoadFields; path is saved so that a late error still names
// the right place.
struct Deferred {
  Component* component;
  const Json* fields;
  std::vector<std::string> path;
};

// instance is the root of the template copy, and the paths inside entry are relative to it. The
// entry's content is not checked until it is applied.
struct Override {
  SceneObject* instance;
  const Json* entry;
  std::vector<std::string> path;
};

class DocumentContext final : public LoadContext {
 public:
  // Only the first part is an id; the rest is a child path below that object. "door/frame/handle"
  // looks up "door" and then asks it for "frame/handle". RegisterId refuses ids with a '/', so the
  // split is unambiguous. An id that names a component resolves on its own but gives null with a
  // child path.
  Object* ResolveLocal(std::string_view id) override {
    std::size_t slash = id.find('/');
    auto it = ids.find(std::string(id.substr(0, slash)));
    if (it == ids.end()) return nullptr;
    if (slash == std::string_view::npos) return it->second;
    auto* o = dynamic_cast<SceneObject*>(it->second);
    return o ? o->FindChild(id.substr(slash + 1)) : nullptr;
  }
  SceneObject* ResolveTemplate(std::string_view path) override { return Template(path, true); }

  // Reports the failure here, at the referring path, followed by the template's own errors.
  // A reference may point at a template still being built; a copy may not (it would nest).
  SceneObject* Template(std::string_view path, bool forReference) {
    std::vector<std::string> nested;
    SceneObject* root = GetTemplate(path, nested, forReference);
    if (!root) {
      Error("template '" + std::string(path) + "' could not be loaded");
      for (std::string& e : nested) errors.push_back(std::move(e));
    }
    return root;
  }

  // Holds objects and components in one namespace, so a component may not reuse an object's id.
  std::unordered_map<std::string, Object*> ids;
  std::vector<Deferred> deferred;
  std::vector<Override> overrides;
};

// Turns one parsed document into objects in the staging tree. Most errors are recorded and
// building goes on, so one load can report several of them; only a passed limit stops it. Every
// Push needs its Pop on each way out, or later errors carry a wrong path.
class Builder {
 public:
  Builder(DocumentContext& c, ObjectTree& tree) : c_(c), tree_(tree), above_(LevelsAbove()) {}

  // The id is optional. On a duplicate, emplace leaves the first holder in place and the error
  // makes the whole document fail.
  void RegisterId(const Json& object, Object* target) {
    auto it = object.find("id");
    if (it == object.end()) return;
    c_.Push("id");
    if (!it->is_string() || it->get<std::string>().empty()) {
      c_.Error("expected a non-empty text id");
    } else if (it->get<std::string>().find('/') != std::string::npos) {
      c_.Error("an id may not contain '/'");
    } else if (!c_.ids.emplace(it->get<std::string>(), target).second) {
      c_.Error("duplicate id '" + it->get<std::string>() + "'");
    }
    c_.Pop();
  }

  // True only if the key is present and loading it added no error. An absent key and a bad value
  // both give false, but only the bad value has been reported, so a caller that requires the key
  // must test for its absence itself.
  template <class T>
  bool Read(const Json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    c_.Push(key);
    std::size_t before = c_.errors.size();
    FieldTraits<T>::Load(c_, *it, out);
    c_.Pop();
    return c_.errors.size() == before;
  }

  // Only keys that are present and valid are applied. This lets an instance keep its template's
  // value for each key it does not mention.
  void ReadPose(const Json& j, SceneObject& o) {
    glm::vec3 v;
    glm::quat q;
    if (Read(j, "position", v)) o.transform().SetLocalPosition(v);
    if (Read(j, "rotation", q)) o.transform().SetLocalRotation(q);
    if (Read(j, "scale", v)) o.transform().SetLocalScale(v);
    bool active = true;
    if (Read(j, "active", active)) o.SetActive(active);
    int layer = 0;
    if (Read(j, "layer", layer)) {
      if (layer < 0 || layer > 31) {
        // Read has already popped the key, so it is pushed again for the range error to name it.
        c_.Push("layer");
        c_.Error("layer must be 0..31");
        c_.Pop();
      } else {
        o.SetLayer(layer);
      }
    }
    std::string name;
    if (Read(j, "name", name)) o.SetName(name);
  }

  // Adds to what the object already has: on an instance, the components copied from the template
  // stay and these join them.
  void Components(const Json& j, SceneObject& o) {
    auto it = j.find("components");
    if (it == j.end()) return;
    c_.Push("components");
    if (!it->is_array()) {
      c_.Error("expected a list of components");
      c_.Pop();
      return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& entry = (*it)[i];
      c_.Push(i);
      Component(entry, o);
      c_.Pop();
    }
    c_.Pop();
  }

  void Component(const Json& entry, SceneObject& o) {
    if (!entry.is_object()) {
      c_.Error("expected a component object");
      return;
    }
    for (auto k = entry.begin(); k != entry.end(); ++k) {
      static const char* known[] = {"type", "id", "enabled", "fields"};
      if (std::none_of(std::begin(known), std::end(known), [&](const char* n) { return k.key() == n; })) {
        c_.Push(k.key());
        c_.Error("unknown key '" + k.key() + "'");
        c_.Pop();
      }
    }
    std::string type;
    if (!Read(entry, "type", type)) {
      // A "type" of the wrong kind was reported by Read; only its absence needs a message here.
      if (!entry.contains("type")) c_.Error("component without \"type\"");
      return;
    }
    // Qualified because inside Builder the plain name Component means the method above.
    std::unique_ptr<engine::Component> component = ComponentRegistry::Create(type);
    if (!component) {
      c_.Push("type");
      c_.Error("unknown component type '" + type + "'");
      c_.Pop();
      return;
    }
    bool enabled = true;
    if (Read(entry, "enabled", enabled)) component->SetEnabled(enabled);
    engine::Component* raw = o.AttachComponent(std::move(component));
    RegisterId(entry, raw);
    // Fields may refer to ids that appear further down the document, so they are only queued here
    // and loaded by LoadFields.
    if (auto f = entry.find("fields"); f != entry.end()) {
      c_.Push("fields");
      if (!f->is_object()) c_.Error("expected an object of fields");
      else c_.deferred.push_back({raw, &*f, c_.PathParts()});
      c_.Pop();
    }
  }

  void Children(const Json& j, SceneObject& o) {
    auto it = j.find("children");
    if (it == j.end()) return;
    c_.Push("children");
    if (!it->is_array()) {
      c_.Error("expected a list of objects");
    } else {
      // Raised only while the children are built, so that Fits sees the number of ancestors of
      // each child.
      ++depth_;
      for (std::size_t i = 0; i < it->size() && !overLimit_; ++i) {
        c_.Push(i);
        Object((*it)[i], &o);
        c_.Pop();
      }
      --depth_;
    }
    c_.Pop();
  }

  // False (error reported, building stops) when `extent` more objects at this depth would pass
  // a limit of the document.
  bool Fits(const Extent& extent) {
    // The sum is the level of the deepest new object. With above_ 2, depth_ 1 and a template copy
    // of height 3, that object would sit at level 6. A refused extent is not added to objects_,
    // and overLimit_ is never reset.
    if (above_ + depth_ + extent.height > SceneBuilder::kMaxDepth) {
      c_.Error("objects nested more than " + std::to_string(SceneBuilder::kMaxDepth) + " deep");
      overLimit_ = true;
    } else if (objects_ + extent.objects > SceneBuilder::kMaxObjects) {
      c_.Error("more than " + std::to_string(SceneBuilder::kMaxObjects) + " objects in one file" +
               (extent.objects > 1 ? " with this template copy" : ""));
      overLimit_ = true;
    } else {
      objects_ += extent.objects;
    }
    return !overLimit_;
  }

  bool overLimit() const { return overLimit_; }

  SceneObject* Place(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    return SceneBuilder::Place(tree_, parent, std::move(object));
  }

  // The object is placed in the tree before its parts are read, so the tree owns it from then on,
  // and raw stays valid because only the unique_ptr moves. Null means that nothing was built, with
  // the error already recorded.
  SceneObject* Object(const Json& j, SceneObject* parent) {
    if (!j.is_object()) {
      c_.Error("expected an object");
      return nullptr;
    }
    if (overLimit_) return nullptr;
    if (j.contains("template")) return Instance(j, parent);
    static const char* known[] = {"name", "id", "active", "layer", "persistent", "position",
                                  "rotation", "scale", "components", "children"};
    CheckKeys(j, known, std::size(known));
    if (!Fits({1, 1})) return nullptr;
    auto object = std::make_unique<SceneObject>("Object");
    SceneObject* raw = Place(std::move(object), parent);
    RegisterId(j, raw);
    ReadPose(j, *raw);
    Persistent(j, *raw, parent);
    Components(j, *raw);
    Children(j, *raw);
    return raw;
  }

  // The template is copied first and the entry's own keys are applied on top, so they win over the
  // template's values. Children and components listed here are additions; changes to copied
  // components go through "overrides".
  SceneObject* Instance(const Json& j, SceneObject* parent) {
    static const char* known[] = {"template", "name", "id", "active", "layer", "persistent", "position",
                                  "rotation", "scale", "components", "children", "overrides"};
    CheckKeys(j, known, std::size(known));
    std::string path;
    if (!Read(j, "template", path)) return nullptr;
    c_.Push("template");
    // The template builds on the stack inside this document, so its levels start where this object
    // stands: above_ 2 and depth_ 3 make it start from 5. The old value must return before the
    // next sibling is built. A cached template ignores it.
    const int outer = std::exchange(LevelsAbove(), above_ + depth_);
    SceneObject* source = c_.Template(path, false);
    LevelsAbove() = outer;
    c_.Pop();
    if (!source) return nullptr;
    c_.Push("template");
    // Checked before copying, so an oversized copy is never made. Each use counts in full: a
    // template of 50 objects used three times adds 150.
    bool fits = Fits(ExtentOf(*source));
    c_.Pop();
    if (!fits) return nullptr;
    RemapTable table;
    std::unique_ptr<SceneObject> copy = SceneBuilder::CopyTree(*source, tree_, parent, table);
    // Runs after the whole copy, since a field may refer to an object that is copied later. Until
    // then the copied fields still refer to the template's own objects.
    SceneBuilder::RemapTree(*copy, table);
    SceneObject* raw = Place(std::move(copy), parent);
    RegisterId(j, raw);
    ReadPose(j, *raw);
    Persistent(j, *raw, parent);
    Components(j, *raw);
    Children(j, *raw);
    // Queued after the children, so overrides of instances nested in "children" are applied first
    // and this instance's overrides come after them.
    if (auto it = j.find("overrides"); it != j.end()) {
      c_.Push("overrides");
      if (!it->is_array()) {
        c_.Error("expected a list of overrides");
      } else {
        for (std::size_t i = 0; i < it->size(); ++i) {
          c_.Push(i);
          c_.overrides.push_back({raw, &(*it)[i], c_.PathParts()});
          c_.Pop();
        }
      }
      c_.Pop();
    }
    return raw;
  }

  // An explicit false is accepted anywhere; only true on an object with a parent is an error.
  void Persistent(const Json& j, SceneObject& o, SceneObject* parent) {
    bool persistent = false;
    if (!Read(j, "persistent", persistent) || !persistent) return;
    if (parent) {
      c_.Push("persistent");
      c_.Error("only root objects can be persistent");
      c_.Pop();
      return;
    }
    persistentRoots.push_back(&o);
  }

  // Reports every unknown key instead of ignoring it, so a misspelt key makes the document fail.
  void CheckKeys(const Json& j, const char* const* known, std::size_t count) {
    for (auto k = j.begin(); k != j.end(); ++k) {
      if (std::none_of(known, known + count, [&](const char* n) { return k.key() == n; })) {
        c_.Push(k.key());
        c_.Error("unknown key '" + k.key() + "'");
        c_.Pop();
      }
    }
  }

  // Needs a document built without errors, so that ids is complete. Overrides run last because
  // they must win over the values that deferred fields write to the same component.
  void LoadFields() {
    for (const Deferred& d : c_.deferred) {
      c_.SetPath(d.path);
      LoadVisitor visitor(c_, *d.fields);
      d.component->Fields(visitor);
      visitor.ReportUnknown();
    }
    for (const Override& o : c_.overrides) {
      c_.SetPath(o.path);
      ApplyOverride(*o.instance, *o.entry);
    }
    c_.SetPath({});
  }

  void ApplyOverride(SceneObject& instance, const Json& entry) {
    if (!entry.is_object()) {
      c_.Error("expected an override object");
      return;
    }
    static const char* known[] = {"path", "type", "fields"};
    CheckKeys(entry, known, std::size(known));
    std::string path, type;
    // The result is ignored on purpose: without "path", the text stays empty and the override
    // addresses the instance's root. A bad value has been reported and fails the document anyway.
    Read(entry, "path", path);
    if (!Read(entry, "type", type)) {
      if (!entry.contains("type")) c_.Error("override without \"type\"");
      return;
    }
    SceneObject* target = path.empty() ? &instance : instance.FindChild(path);
    if (!target) {
      c_.Push("path");
      c_.Error("no object '" + path + "' in the template instance");
      c_.Pop();
      return;
    }
    engine::Component* component = nullptr;
    // The first component of that type is taken when the object has several.
    for (const auto& c : target->components())
      if (c->typeName() == type) {
        component = c.get();
        break;
      }
    if (!component) {
      c_.Push("type");
      c_.Error("no component '" + type + "' on '" + target->name() + "'");
      c_.Pop();
      return;
    }
    auto fields = entry.find("fields");
    if (fields == entry.end()) return;
    c_.Push("fields");
    if (!fields->is_object()) {
      c_.Error("expected an object of fields");
    } else {
      LoadVisitor visitor(c_, *fields);
      component->Fields(visitor);
      visitor.ReportUnknown();
    }
    c_.Pop();
  }

  // Plain pointers into the staging tree. They stay valid when the roots move to the final tree,
  // as the objects themselves do not move.
  std::vector<SceneObject*> persistentRoots;

 private:
  DocumentContext& c_;
  ObjectTree& tree_;
  const int above_;             // levels of the documents this one is being built inside
  int depth_ = 0;               // ancestors of the object being built
  std::size_t objects_ = 0;     // objects built so far, template copies included
  bool overLimit_ = false;      // a limit was passed: nothing more is built
};

}  // namespace

// file is set even on failure, for use in messages: the full path if reading failed, the bare name
// if the name was refused. "caves/entry" reads scenes/caves/entry.json under the resource root.
bool SceneBuilder::ReadSceneFile(const std::string& name, std::string& text, std::string& file) {
  file = (Resources::Root() / "scenes" / (name + ".json")).string();
  if (!SafeName(name, true)) {
    file = name;
    return false;
  }
  return ReadWholeFile(file, text);
}

// All or nothing: on failure the tree and persistentRoots are left as they were and the messages
// are appended to errors. On success the new roots are added after those already in the tree.
bool SceneBuilder::BuildDocument(const std::string& text, const std::string& file, DocumentKind kind,
                                 ObjectTree& tree, std::vector<std::string>& errors,
                                 std::vector<SceneObject*>* persistentRoots) {
  LoadSession session;
  DocumentContext context;
  context.file = file;
  LONGSHOT_EXPECTS(!tree.live, "SceneBuilder::BuildDocument: the tree must not be live");
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::exception& e) {  // parse_error, or out_of_range for a number too large
    errors.push_back(file + ": malformed JSON: " + e.what());
    return false;
  }
  // Objects are built here, not in the caller's tree, so that a failed document leaves no
  // half-built objects there.
  ObjectTree staging;
  staging.world = tree.world;
  staging.live = false;
  Builder builder(context, staging);

  if (!document.is_object()) {
    context.Error("expected an object at the top");
  } else if (kind == DocumentKind::Scene) {
    static const char* known[] = {"objects"};
    builder.CheckKeys(document, known, 1);
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) {
      context.Error("a scene needs \"objects\": [ ... ]");
    } else {
      context.Push("objects");
      for (std::size_t i = 0; i < objects->size() && !builder.overLimit(); ++i) {
        context.Push(i);
        builder.Object((*objects)[i], nullptr);
        context.Pop();
      }
      context.Pop();
    }
  } else {
    static const char* known[] = {"object"};
    builder.CheckKeys(document, known, 1);
    auto object = document.find("object");
    if (object == document.end()) {
      context.Error("a template needs \"object\": { ... }");
    } else {
      context.Push("object");
      builder.Object(*object, nullptr);
      context.Pop();
      if (!builder.persistentRoots.empty()) {
        context.Error("a template cannot be persistent");
      }
    }
  }
  // Must come before LoadFields: loading fields is when another template may ask for a reference
  // back to this one. Nested loads have popped their keys by now, so back() is this template.
  if (kind == DocumentKind::Template && !LoadingTemplates().empty() && staging.roots.size() == 1)
    TemplatesInProgress()[LoadingTemplates().back()] = staging.roots.front()->handle();
  // Skipped after any error, since an incomplete set of ids would produce misleading follow-up
  // errors about references.
  if (context.errors.empty()) builder.LoadFields();

  if (!context.errors.empty()) {
    errors.insert(errors.end(), context.errors.begin(), context.errors.end());
    return false;  // staging (and everything built) is dropped here
  }
  for (auto& root : staging.roots) {
    // Each object still points at staging, which is destroyed on return, so the tree pointers are
    // changed before the root is handed over.
    SceneBuilder::MoveToTree(*root, &tree);
    ComputeActivity(*root, true);
    tree.roots.push_back(std::move(root));
  }
  if (persistentRoots) *persistentRoots = builder.persistentRoots;
  return true;
}

// An object is active in the hierarchy only if it and all its ancestors are: below an inactive
// parent, a child whose own flag is true still gets false. The flag is written directly, parents
// first.
void SceneBuilder::ComputeActivity(SceneObject& o, bool parentActive) {
  o.activeInHierarchy_ = parentActive && o.activeSelf_;
  for (auto& child : o.children_) ComputeActivity(*child, o.activeInHierarchy_);
}

// Changes only the back pointers; moving the owning unique_ptr is left to the caller.
void SceneBuilder::MoveToTree(SceneObject& root, ObjectTree* tree) {
  root.tree_ = tree;
  for (auto& child : root.children_) MoveToTree(*child, tree);
}

// Without a parent the object becomes a root of the tree. The activity flag is not updated here;
// BuildDocument computes it for the finished tree.
SceneObject* SceneBuilder::Place(ObjectTree& tree, SceneObject* parent, std::unique_ptr<SceneObject> object) {
  SceneObject* raw = object.get();
  raw->tree_ = &tree;
  raw->parent_ = parent;
  (parent ? parent->children_ : tree.roots).push_back(std::move(object));
  return raw;
}

namespace {

// The pose, the components (fields copied) and the children of source, onto copy.
void CopyParts(const SceneObject& source, SceneObject& copy, ObjectTree& tree, RemapTable& table) {
  copy.transform().SetLocalPosition(source.transform().localPosition());
  copy.transform().SetLocalRotation(source.transform().localRotation());
  copy.transform().SetLocalScale(source.transform().localScale());
  table.Add(source.handle(), &copy);
  for (const auto& c : source.components()) {
    // A destroyed component gets no copy and no table entry.
    if (c->destroyed()) continue;
    std::unique_ptr<Component> clone = c->CreateSameType();
    // Values travel through the same Fields method that loading uses. A member that Fields does
    // not visit therefore keeps the value its constructor gave it in the clone.
    CaptureVisitor capture;
    c->Fields(capture);
    ApplyVisitor apply(capture.fields);
    clone->Fields(apply);
    table.Add(c->handle(), clone.get());
    SceneBuilder::Adopt(copy, std::move(clone), c->enabled());
  }
  // CopyTree and CopyParts call each other down the tree with one shared table, so a single
  // RemapTree afterwards covers references between any two levels.
  for (std::size_t i = 0; i < source.childCount(); ++i)
    SceneBuilder::AdoptChild(copy, SceneBuilder::CopyTree(*source.child(i), tree, &copy, table));
}

}  // namespace

// Sets the links directly. The transform pointer refers to a member of the object, so the
// component must not outlive it.
void SceneBuilder::Adopt(SceneObject& object, std::unique_ptr<Component> component, bool enabled) {
  component->object_ = &object;
  component->transform_ = &object.transform_;
  component->enabled_ = enabled;
  object.components_.push_back(std::move(component));
}

// Only takes ownership; the child's parent and tree pointers must already be set, as CopyTree
// does.
void SceneBuilder::AdoptChild(SceneObject& object, std::unique_ptr<SceneObject> child) {
  object.children_.push_back(std::move(child));
}

// The copy knows its parent, but the parent does not own it yet: the caller must still place or
// adopt it, then remap its references. The hierarchy activity is the source's and may not fit the
// new parent until ComputeActivity runs.
std::unique_ptr<SceneObject> SceneBuilder::CopyTree(const SceneObject& source, ObjectTree& tree, SceneObject* parent,
                                                    RemapTable& table) {
  auto copy = std::make_unique<SceneObject>(source.name_);
  copy->layer_ = source.layer_;
  copy->activeSelf_ = source.activeSelf_;
  copy->activeInHierarchy_ = source.activeInHierarchy_;
  copy->tree_ = &tree;
  copy->parent_ = parent;
  CopyParts(source, *copy, tree, table);
  return copy;
}

// Unlike CopyTree, leaves the target's name, layer and active flag alone, and appends components
// and children to those it has.
void SceneBuilder::CopyInto(const SceneObject& source, SceneObject& target, RemapTable& table) {
  CopyParts(source, target, *target.tree_, table);
}

void SceneBuilder::RemapTree(SceneObject& root, const RemapTable& table) {
  RemapVisitor visitor(table);
  for (const auto& c : root.components_) c->Fields(visitor);
  for (const auto& child : root.children_) RemapTree(*child, table);
}

// ---- templates --------------------------------------------------------------------------

SceneObject* TemplateLibrary::Get(std::string_view path) {
  // Each message is logged separately, and the caller sees only null.
  std::vector<std::string> errors;
  SceneObject* root = Get(path, errors);
  for (const std::string& e : errors) log::Error("{0}", e);
  return root;
}

SceneObject* TemplateLibrary::Get(std::string_view path, std::vector<std::string>& errors) {
  // Passes false: a caller that wants a finished template must not receive one still being built.
  return GetTemplate(path, errors, false);
}

namespace {

// The cheap answers come first: cache, earlier failure, bad name, cycle, chain length; only then
// is the file read. The result belongs to the cache and is valid until TemplateLibrary::Clear.
SceneObject* GetTemplate(std::string_view path, std::vector<std::string>& errors, bool forReference) {
  auto& templates = Templates();
  if (auto it = templates.find(path); it != templates.end()) return it->second.root;
  LoadSession session;
  std::string key(path);
  if (LoadSession::Failed().count(key)) {
    errors.push_back("template '" + key + "' failed earlier in this load");
    return nullptr;
  }
  if (!SafeName(path, true)) {
    errors.push_back("template '" + key + "': not a valid template path");
    return nullptr;
  }
  auto& loading = LoadingTemplates();
  if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
    // A reference can be satisfied only after the template's objects exist, that is, while its
    // fields load. Before that it falls through to the error, as a copy does.
    if (forReference) {
      auto building = TemplatesInProgress().find(key);
      if (building != TemplatesInProgress().end())
        if (auto* root = dynamic_cast<SceneObject*>(Object::Resolve(building->second))) return root;
    }
    // With a and b loading and a requested again, the message ends in "a -> b -> a". The key is
    // not marked as failed here, because its own build is still running and decides that.
    std::string chain;
    for (const std::string& p : loading) chain += p + " -> ";
    errors.push_back("template '" + key + "' nests itself: " + chain + key);
    return nullptr;
  }
  // Each template in the chain nests at least one object level, so a chain this long can only end
  // in objects nested too deep; refusing it here keeps the stack bounded.
  if (loading.size() >= static_cast<std::size_t>(SceneBuilder::kMaxDepth)) {
    errors.push_back("template '" + key + "': templates included through each other more than " +
                     std::to_string(SceneBuilder::kMaxDepth) + " deep (from '" + loading.front() + "')");
    LoadSession::Failed().insert(key);
    return nullptr;
  }
  std::string file = (Resources::Root() / "templates" / (key + ".json")).string();
  std::string text;
  if (!ReadWholeFile(file, text)) {
    errors.push_back(file + ": cannot read template '" + key + "'");
    LoadSession::Failed().insert(key);
    return nullptr;
  }
  loading.push_back(key);
  auto tree = std::make_unique<ObjectTree>();
  tree->name = key;
  bool ok = SceneBuilder::BuildDocument(text, file, DocumentKind::Template, *tree, errors);
  loading.pop_back();
  TemplatesInProgress().erase(key);
  // A template is copied and referenced through one root, so any other number counts as a failure.
  if (!ok || tree->roots.size() != 1) {
    LoadSession::Failed().insert(key);
    return nullptr;
  }
  // Read before the next line moves the tree away and leaves the local pointer null.
  SceneObject* root = tree->roots.front().get();
  templates[key] = {std::move(tree), root};
  return root;
}

}  // namespace

// True means cached or present as a file, not that it will load. The error_code overload makes a
// file system error read as false instead of throwing.
bool TemplateLibrary::Exists(std::string_view path) {
  if (Templates().find(path) != Templates().end()) return true;
  if (!SafeName(path, true)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(Resources::Root() / "templates" / (std::string(path) + ".json"), ec);
}

// Destroys the template trees, so pointers from Get become invalid and the next Get reads the file
// again. Copies made earlier own their objects and remain.
void TemplateLibrary::Clear() { Templates().clear(); }

// ---- dump -------------------------------------------------------------------------------

Json DumpTree(const SceneObject& root) {
  DumpContext context;
  Json out = Json::object();
  out["name"] = root.name();
  out["active"] = root.activeSelf();
  out["layer"] = root.layer();
  glm::vec3 p = root.transform().localPosition();
  // Rotation is written as three Euler angles instead of the stored quaternion.
  glm::vec3 e = root.transform().localEulerAngles();
  glm::vec3 s = root.transform().localScale();
  out["position"] = {p.x, p.y, p.z};
  out["rotation"] = {e.x, e.y, e.z};
  out["scale"] = {s.x, s.y, s.z};
  Json components = Json::array();
  for (const auto& c : root.components()) {
    Json entry = Json::object();
    entry["type"] = std::string(c->typeName());
    entry["enabled"] = c->enabled();
    Json fields = Json::object();
    // The visitor writes into fields by reference, so it must finish before fields is moved into
    // the entry.
    DumpVisitor visitor(context, fields);
    c->Fields(visitor);
    entry["fields"] = std::move(fields);
    components.push_back(std::move(entry));
  }
  out["components"] = std::move(components);
  Json children = Json::array();
  for (std::size_t i = 0; i < root.childCount(); ++i) children.push_back(DumpTree(*root.child(i)));
  out["children"] = std::move(children);
  return out;
}

}  // namespace engine
