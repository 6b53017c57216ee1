// Component fields, declared once.
//
// A component (or a plain record) lists its authored fields in one member:
//   void Fields(engine::FieldVisitor& v) { Base::Fields(v); v.Field("speed", speed); ... }
// That single list drives every use of the fields: loading from scene/template JSON (with
// unknown fields and wrong types reported by file and JSON path), copying a template
// (field-by-field copy, then a second pass that remaps references into the copied tree), and a
// readable JSON dump. The field's C++ type decides how it is treated: Ref<T> is a reference,
// std::shared_ptr<Asset type> an asset, a named enum a name, std::vector a list, a type with its
// own Fields() a nested record. Add a kind by specialising FieldTraits<T>.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

using Json = nlohmann::json;
class SceneObject;
class Asset;

// RGBA, each 0..1. JSON: [r, g, b] or [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA".
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

// Where loading is, and how names in the data resolve. The scene loader provides one.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // An object or component of the file being loaded, by its "id" (null if unknown).
  virtual Object* ResolveLocal(std::string_view id) = 0;
  // The root object of a template under assets/templates (null if missing or broken).
  virtual SceneObject* ResolveTemplate(std::string_view path) = 0;

  void Error(std::string_view message);
  void Push(std::string_view key);
  void Push(std::size_t index);
  void Pop();
  std::string Path() const;
  const std::vector<std::string>& PathParts() const { return path_; }
  void SetPath(std::vector<std::string> parts) { path_ = std::move(parts); }

  std::string file;
  std::vector<std::string> errors;

 private:
  std::vector<std::string> path_;
};

class DumpContext {
 public:
  // Names a referenced object for the dump (its id or path); empty if it cannot be named.
  virtual ~DumpContext() = default;
  virtual std::string NameOf(const Object* object);
  // A reference field's JSON. NameOf's text by default; a writer of loadable files overrides it
  // to give any of the reference forms the loader reads ({"template": path} included).
  virtual Json Reference(const Object* object) { return NameOf(object); }
};

// Source object → the copy made from it. Keyed by the whole handle: a reference whose target
// died reads as empty, even when a new object of the copied tree now holds its slot.
struct RemapTable {
  void Add(Handle source, Object* copy);
  Object* Find(Handle source) const;

 private:
  static std::uint64_t Key(Handle h) { return (std::uint64_t{h.generation} << 32) | h.index; }
  std::unordered_map<std::uint64_t, Object*> copies_;
};

template <class T>
struct FieldTraits;  // Load(LoadContext&, const Json&, T&), Dump(DumpContext&, const T&), Remap(const RemapTable&, T&)

struct FieldOps {
  void (*load)(LoadContext&, const Json&, void*);
  Json (*dump)(DumpContext&, const void*);
  void (*copy)(void* destination, const void* source);
  void (*remap)(const RemapTable&, void*);
};

template <class T>
struct FieldOpsFor {
  static void Load(LoadContext& c, const Json& j, void* p) { FieldTraits<T>::Load(c, j, *static_cast<T*>(p)); }
  static Json Dump(DumpContext& c, const void* p) { return FieldTraits<T>::Dump(c, *static_cast<const T*>(p)); }
  static void Copy(void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); }
  static void Remap(const RemapTable& t, void* p) { FieldTraits<T>::Remap(t, *static_cast<T*>(p)); }
  static constexpr FieldOps ops{&Load, &Dump, &Copy, &Remap};
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  template <class T>
  void Field(std::string_view name, T& value) {
    Visit(name, &value, FieldOpsFor<T>::ops);
  }
  virtual void Visit(std::string_view name, void* field, const FieldOps& ops) = 0;
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

// The four ways of walking a field list.
class LoadVisitor final : public FieldVisitor {
 public:
  LoadVisitor(LoadContext& context, const Json& object) : context_(context), object_(object) {}
  void Visit(std::string_view name, void* field, const FieldOps& ops) override;
  // Reports keys of the JSON object that no field claimed.
  void ReportUnknown();

 private:
  LoadContext& context_;
  const Json& object_;
  std::vector<std::string_view> seen_;
};

class DumpVisitor final : public FieldVisitor {
 public:
  DumpVisitor(DumpContext& context, Json& out) : context_(context), out_(out) {}
  void Visit(std::string_view name, void* field, const FieldOps& ops) override;

 private:
  DumpContext& context_;
  Json& out_;
};

// Copying: capture the source's field addresses, then apply them to a destination of the same type.
class CaptureVisitor final : public FieldVisitor {
 public:
  void Visit(std::string_view, void* field, const FieldOps&) override { fields.push_back(field); }
  std::vector<const void*> fields;
};

class ApplyVisitor final : public FieldVisitor {
 public:
  explicit ApplyVisitor(const std::vector<const void*>& fields) : fields_(fields) {}
  void Visit(std::string_view, void* field, const FieldOps& ops) override {
    if (next_ < fields_.size()) ops.copy(field, fields_[next_++]);
  }

 private:
  const std::vector<const void*>& fields_;
  std::size_t next_ = 0;
};

class RemapVisitor final : public FieldVisitor {
 public:
  explicit RemapVisitor(const RemapTable& table) : table_(table) {}
  void Visit(std::string_view, void* field, const FieldOps& ops) override { ops.remap(table_, field); }

 private:
  const RemapTable& table_;
};

// ---- field kinds -------------------------------------------------------------------------

namespace fields_detail {
bool ReadNumber(LoadContext& c, const Json& j, double& out);
bool ReadFloat(LoadContext& c, const Json& j, float& out);  // a finite number within float range
bool ReadFloats(LoadContext& c, const Json& j, float* out, std::size_t count);
Json Floats(const float* values, std::size_t count);
}  // namespace fields_detail

template <class T>
struct PlainFieldTraits {
  static void Remap(const RemapTable&, T&) {}
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool> {
  static void Load(LoadContext& c, const Json& j, bool& v) {
    if (j.is_boolean()) v = j.get<bool>();
    else c.Error("expected true or false");
  }
  static Json Dump(DumpContext&, const bool& v) { return v; }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct FieldTraits<T> : PlainFieldTraits<T> {
  static void Load(LoadContext& c, const Json& j, T& v) {
    if (j.is_number_integer()) {
      auto wide = j.is_number_unsigned() ? static_cast<long double>(j.get<std::uint64_t>())
                                         : static_cast<long double>(j.get<std::int64_t>());
      if (wide < static_cast<long double>(std::numeric_limits<T>::min()) ||
          wide > static_cast<long double>(std::numeric_limits<T>::max())) {
        c.Error("integer out of range");
        return;
      }
      v = j.is_number_unsigned() ? static_cast<T>(j.get<std::uint64_t>()) : static_cast<T>(j.get<std::int64_t>());
    } else {
      c.Error("expected an integer");
    }
  }
  static Json Dump(DumpContext&, const T& v) { return v; }
};

template <class T>
  requires std::is_floating_point_v<T>
struct FieldTraits<T> : PlainFieldTraits<T> {
  static void Load(LoadContext& c, const Json& j, T& v) {
    if constexpr (std::is_same_v<T, float>) {
      fields_detail::ReadFloat(c, j, v);
    } else {
      double d;
      if (fields_detail::ReadNumber(c, j, d)) v = static_cast<T>(d);
    }
  }
  static Json Dump(DumpContext&, const T& v) { return v; }
};

template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
  static void Load(LoadContext& c, const Json& j, std::string& v) {
    if (j.is_string()) v = j.get<std::string>();
    else c.Error("expected a text");
  }
  static Json Dump(DumpContext&, const std::string& v) { return v; }
};

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> : PlainFieldTraits<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Load(LoadContext& c, const Json& j, V& v) { fields_detail::ReadFloats(c, j, &v[0], N); }
  static Json Dump(DumpContext&, const V& v) { return fields_detail::Floats(&v[0], N); }
};

// Rotations: [x, y, z] Euler degrees (the transform's order) or [x, y, z, w] quaternion.
template <>
struct FieldTraits<glm::quat> : PlainFieldTraits<glm::quat> {
  static void Load(LoadContext& c, const Json& j, glm::quat& v);
  static Json Dump(DumpContext&, const glm::quat& v);
};

template <>
struct FieldTraits<Color> : PlainFieldTraits<Color> {
  static void Load(LoadContext& c, const Json& j, Color& v);
  static Json Dump(DumpContext&, const Color& v);
};

template <NamedEnum E>
struct FieldTraits<E> : PlainFieldTraits<E> {
  static void Load(LoadContext& c, const Json& j, E& v) {
    if (!j.is_string()) {
      c.Error("expected a name");
      return;
    }
    if (auto e = EnumFromName<E>(j.get<std::string>())) v = *e;
    else c.Error("unknown name '" + j.get<std::string>() + "'");
  }
  static Json Dump(DumpContext&, const E& v) { return std::string(EnumToName(v)); }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  static void Load(LoadContext& c, const Json& j, std::vector<E>& v) {
    if (!j.is_array()) {
      c.Error("expected a list");
      return;
    }
    v.clear();
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      c.Push(i);
      FieldTraits<E>::Load(c, j[i], v[i]);
      c.Pop();
    }
  }
  static Json Dump(DumpContext& c, const std::vector<E>& v) {
    Json out = Json::array();
    for (const E& e : v) out.push_back(FieldTraits<E>::Dump(c, e));
    return out;
  }
  static void Remap(const RemapTable& t, std::vector<E>& v) {
    for (E& e : v) FieldTraits<E>::Remap(t, e);
  }
};

template <HasFields T>
struct FieldTraits<T> {
  static void Load(LoadContext& c, const Json& j, T& v) {
    if (!j.is_object()) {
      c.Error("expected an object");
      return;
    }
    LoadVisitor visitor(c, j);
    v.Fields(visitor);
    visitor.ReportUnknown();
  }
  static Json Dump(DumpContext& c, const T& v) {
    Json out = Json::object();
    DumpVisitor visitor(c, out);
    const_cast<T&>(v).Fields(visitor);
    return out;
  }
  static void Remap(const RemapTable& t, T& v) {
    RemapVisitor visitor(t);
    v.Fields(visitor);
  }
};

}  // namespace engine
