// Scene and template files: building object trees from JSON, template copies, dumps.
//
// Scene file (assets/scenes/<Name>.json):   { "objects": [ <object>, ... ] }
// Template file (assets/templates/<path>.json): { "object": <object> }
// <object>:   { "name": "Gun", "id": "gun", "active": true, "layer": 0, "persistent": false,
//               "position": [x,y,z], "rotation": [x,y,z] (Euler degrees) or [x,y,z,w],
//               "scale": [x,y,z],
//               "components": [ { "type": "TypeName", "id": "gunCtl", "enabled": true,
//                                 "fields": { ... } } ],
//               "children": [ <object>, ... ] }
// A template instance in place of an object:
//             { "template": "Targets/RingTarget", "id": "t1", "name": ..., "active": ...,
//               "position"/"rotation"/"scale": ..., "components": [extra], "children": [extra],
//               "overrides": [ { "path": "child/path" (omit for the root), "type": "TypeName",
//                                "fields": { ... } } ] }
// Templates may refer to each other ({"template": ...} references, even in a cycle); only a
// template that copies itself (an instance inside its own tree) is refused.
// Only "persistent" root objects survive scene loads. Building happens in two passes: every
// object and component is created first, then fields load (so references may point forward).
// Any error (malformed JSON, unknown type or field, wrong value type, a number out of range,
// missing reference or asset, a template that nests itself, a limit below passed) is reported as
// "file: /json/path: message" and the whole document fails: nothing of it is kept.
// Limits, so that hostile data fails instead of exhausting the stack or memory: objects nest at
// most kMaxDepth deep (a template copy counts with its whole height, a template built while
// loading another counts from the depth it is asked for at, and templates include each other at
// most that deep), and one document creates at most kMaxObjects objects, copies included.
#pragma once

#include "engine/scene/world.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class DocumentKind { Scene, Template };

class ComponentRegistry {
 public:
  using Factory = std::unique_ptr<Component> (*)();
  template <class T>
  static void Register() {
    Add(T::kTypeName, []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
  }
  static void Add(std::string_view name, Factory factory);
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Known(std::string_view name);
  static std::vector<std::string> Names();
};

// Templates, loaded once per process from <asset root>/templates/<path>.json. Inert.
class TemplateLibrary {
 public:
  // The template's root object, or null (errors logged).
  static SceneObject* Get(std::string_view path);
  static SceneObject* Get(std::string_view path, std::vector<std::string>& errors);
  // Whether path names a template that is loaded or whose file is there (not read).
  static bool Exists(std::string_view path);
  // Forgets every template (tests). References into templates read as empty afterwards.
  static void Clear();
};

class SceneBuilder {
 public:
  static constexpr int kMaxDepth = 256;
  static constexpr std::size_t kMaxObjects = 100'000;

  static bool ReadSceneFile(const std::string& name, std::string& text, std::string& file);
  // Builds a document into tree (which must not be live; checked in debug and sanitiser
  // builds). On failure tree is left as it was.
  static bool BuildDocument(const std::string& text, const std::string& file, DocumentKind kind, ObjectTree& tree,
                            std::vector<std::string>& errors, std::vector<SceneObject*>* persistentRoots = nullptr);
  static std::unique_ptr<SceneObject> CopyTree(const SceneObject& source, ObjectTree& tree, SceneObject* parent,
                                               RemapTable& table);
  static void RemapTree(SceneObject& root, const RemapTable& table);
  // Copies source's components onto target and its children under target, source's pose with
  // them: target stands for the copy of source (in table too). References are not remapped and
  // no handler runs; see World::InstantiateInto.
  static void CopyInto(const SceneObject& source, SceneObject& target, RemapTable& table);
  // Appends a component (not yet brought to life) or a child to an object being built.
  static void Adopt(SceneObject& object, std::unique_ptr<Component> component, bool enabled);
  static void AdoptChild(SceneObject& object, std::unique_ptr<SceneObject> child);
  // activeInHierarchy of a subtree from activeSelf, without running handlers.
  static void ComputeActivity(SceneObject& root, bool parentActive);
  static SceneObject* Place(ObjectTree& tree, SceneObject* parent, std::unique_ptr<SceneObject> object);
  // Points a subtree at the tree that now owns it (the caller moves the root's ownership).
  static void MoveToTree(SceneObject& root, ObjectTree* tree);
};

// A readable dump of an object tree (tests, tools).
Json DumpTree(const SceneObject& root);

}  // namespace engine
