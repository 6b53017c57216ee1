// Reference fields: Ref<SceneObject> or Ref<SomeComponent> in scene data.
//
// JSON forms: null (empty); "id" — an object or component of the same file by its "id"
// ("id/child/path" reaches into a template instance; a component reference to an object takes
// that object's first component of the type); {"template": "path"} — the root of a template (or,
// for a component reference, its first component of the type). A name that does not resolve, or
// resolves to the wrong type, is an error. In template copies, references whose target lies
// inside the copied tree are moved to the copy.
#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace engine {

namespace fields_detail {
// Resolves a reference's JSON to an object (object or component); reports errors.
Object* ResolveReference(LoadContext& c, const Json& j, bool& isNull);
}  // namespace fields_detail

template <class T>
struct FieldTraits<Ref<T>> {
  static void Load(LoadContext& c, const Json& j, Ref<T>& v) {
    bool isNull = false;
    Object* target = fields_detail::ResolveReference(c, j, isNull);
    if (isNull) {
      v = nullptr;
      return;
    }
    if (!target) return;  // already reported
    if (T* t = dynamic_cast<T*>(target)) {
      v = t;
      return;
    }
    if constexpr (!std::is_same_v<T, SceneObject>) {
      if (auto* o = dynamic_cast<SceneObject*>(target)) {
        if (T* t = o->template GetComponent<T>()) {
          v = t;
          return;
        }
      } else if (auto* comp = dynamic_cast<Component*>(target)) {
        if (T* t = comp->gameObject()->template GetComponent<T>()) {
          v = t;
          return;
        }
      }
    } else {
      if (auto* comp = dynamic_cast<Component*>(target)) {
        v = comp->gameObject();
        return;
      }
    }
    c.Error("reference points to an object of the wrong type");
  }
  static Json Dump(DumpContext& c, const Ref<T>& v) {
    T* t = v.get();
    if (!t) return nullptr;
    return c.Reference(t);
  }
  static void Remap(const RemapTable& table, Ref<T>& v) {
    if (Object* copy = table.Find(v.handle())) v = static_cast<T*>(copy);
  }
};

}  // namespace engine
