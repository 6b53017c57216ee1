/*
 * Turns a template path into its root object on first use, and reads and writes that path as JSON.
 * Load only checks that the template exists; get() does the costly lookup and keeps the result in
 * root_.
 */
#include "engine/scene/template_ref.h"

#include "engine/scene/scene_loader.h"

namespace engine {

SceneObject* TemplateRef::get() const {
  if (SceneObject* root = root_.get()) return root;
  if (path_.empty()) return nullptr;
  root_ = TemplateLibrary::Get(path_);
  return root_.get();
}

void FieldTraits<TemplateRef>::Load(LoadContext& c, const Json& j, TemplateRef& v) {
  if (j.is_null()) {
    v = TemplateRef();
    return;
  }
  // Exactly one key is allowed, so a misspelt or extra key is an error. After an error v keeps its
  // earlier value.
  const auto path = j.is_object() && j.size() == 1 ? j.find("template") : j.end();
  if (path == j.end() || !path->is_string()) {
    c.Error("expected {\"template\": path} or null");
    return;
  }
  if (!TemplateLibrary::Exists(path->get<std::string>())) {
    c.Error("missing template '" + path->get<std::string>() + "'");
    return;
  }
  v = TemplateRef(path->get<std::string>());
}

Json FieldTraits<TemplateRef>::Dump(DumpContext&, const TemplateRef& v) {
  if (v.path().empty()) return nullptr;
  return Json{{"template", v.path()}};
}

}  // namespace engine
