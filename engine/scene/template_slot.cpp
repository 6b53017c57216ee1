/*
 * Fills a slot's object with a template's content on demand: Build finds the template by path and
 * has the World copy it in. Two flags steer this: tried_ makes the first real attempt final, and
 * built_ marks slots whose copy exists or is being made, which is what NestedInItself looks for.
 */
#include "engine/scene/template_slot.h"

#include "engine/core/log.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"

namespace engine {

void FieldTraits<TemplatePath>::Load(LoadContext& c, const Json& j, TemplatePath& v) {
  if (!j.is_string()) {
    c.Error("expected a template path");
    return;
  }
  const std::string path = j.get<std::string>();
  if (!TemplateLibrary::Exists(path)) {
    c.Error("missing template '" + path + "'");
    return;
  }
  v.path = path;
}

void TemplateSlot::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v.Field("template", templatePath);
}

// Example: template A holds B, which holds a slot for A. That slot climbs past B's slot to the
// outer, built slot for A and refuses.
bool TemplateSlot::NestedInItself() const {
  for (const SceneObject* o = gameObject(); o; o = o->parent())
    for (const TemplateSlot* outer : o->GetComponents<TemplateSlot>())
      if (outer != this && outer->built_ && outer->templatePath == templatePath) return true;
  return false;
}

bool TemplateSlot::Build() {
  if (tried_) return built_;
  World* w = world();
  // Tested before tried_ is set, so a call made too early can be repeated.
  if (!w || destroyed()) return false;
  tried_ = true;
  if (NestedInItself()) {
    log::Error("TemplateSlot: '{0}' on {1} lies inside a copy of its own template; not built", templatePath.path,
               gameObject()->name());
    return false;
  }
  SceneObject* original = TemplateLibrary::Get(templatePath.path);
  if (!original) {
    log::Error("TemplateSlot: template '{0}' for {1} could not be loaded", templatePath.path, gameObject()->name());
    return false;
  }
  // Marked first: the copy's own handlers run inside InstantiateInto.
  built_ = true;
  w->InstantiateInto(*original, *gameObject());
  return true;
}

void RegisterSceneComponents() { ComponentRegistry::Register<TemplateSlot>(); }

}  // namespace engine
