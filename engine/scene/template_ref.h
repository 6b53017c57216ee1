// TemplateRef: a reference to a template that is read and built only when first asked for, for
// data that names many templates of which a run may need a few (the arsenal's item lists).
//
// JSON: {"template": "Guns/Rifle01"} (the form a Ref field reads), or null. The template's file
// must exist when the data loads (a missing one is a load error there); it is read the first time
// get() is called, then held through the process-wide template library. A template library
// cleared since (tests) is read again on the next get(). Copies share the path; template copies
// leave it as it is (a template lies outside every copied tree). Main thread only.
#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

#include <string>

namespace engine {

class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::string path) : path_(std::move(path)) {}

  // The template's root, read now if it was not yet; null without a path or when the template
  // cannot be loaded (logged).
  SceneObject* get() const;
  SceneObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  mutable Ref<SceneObject> root_;
};

template <>
struct FieldTraits<TemplateRef> : PlainFieldTraits<TemplateRef> {
  static void Load(LoadContext& c, const Json& j, TemplateRef& v);
  static Json Dump(DumpContext&, const TemplateRef& v);
};

}  // namespace engine
