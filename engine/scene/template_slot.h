// TemplateSlot: a place in a scene for a template that is copied only when it is first needed,
// so that a scene holding many rarely opened screens reads and builds none of them at load.
//
// Scene data: an object (usually authored inactive) with
//   { "type": "TemplateSlot", "fields": { "template": "UI/Menu/StorePage" } }
// The template's file must exist when the scene loads (a missing one is a load error there);
// it is read, parsed and copied the first time the slot's object becomes active in a live scene
// (OnEnable), or when Build is called. The copy is made into the slot's own object
// (World::InstantiateInto): the template root's pose and components join the slot's, its children
// go under it, so the object keeps its name, its place, its path and every reference to it.
// The new components are created like any run-time copy's (OnCreate, OnEnable at once when the
// object is active; Start next frame). It is built once: hiding and showing the object hides and
// shows the same page. The object should have no components of its own beside the slot (the
// template root brings its RectTransform). A slot inside a copy of its own template (on an
// ancestor or on its own object) refuses to build, so a template cannot copy itself without
// end. A template that fails to load is logged with its errors and not tried again by that
// slot. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

#include <string>

namespace engine {

// A template's path under assets/templates, checked to name an existing template file when the
// scene data is loaded, but not read then.
struct TemplatePath {
  std::string path;
  bool operator==(const TemplatePath&) const = default;
};

template <>
struct FieldTraits<TemplatePath> : PlainFieldTraits<TemplatePath> {
  static void Load(LoadContext& c, const Json& j, TemplatePath& v);
  static Json Dump(DumpContext&, const TemplatePath& v) { return v.path; }
};

class TemplateSlot final : public Component {
  LONGSHOT_COMPONENT(TemplateSlot)

 public:
  void Fields(FieldVisitor& v) override;

  // Copies the template into the slot's object now if that was not done yet. False (logged)
  // when the template cannot be loaded, outside a live scene, or inside a copy of itself.
  bool Build();
  bool built() const { return built_; }

  TemplatePath templatePath;

 protected:
  void OnEnable() override { Build(); }

 private:
  bool NestedInItself() const;
  bool built_ = false;
  bool tried_ = false;
};

// Makes TemplateSlot nameable in scene data. Idempotent.
void RegisterSceneComponents();

}  // namespace engine
