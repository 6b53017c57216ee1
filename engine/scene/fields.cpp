/*
 * Moves authored fields between JSON and C++ values, collecting load errors rather than stopping
 * at the first. LoadVisitor looks up each field it is shown and runs its load operation with the
 * key pushed on the context's path, so that an error can say where it arose. ReportUnknown has to
 * come after those visits, because it flags the keys that none of them named. DumpVisitor does the
 * reverse, storing each value under its name. The rotation and colour loaders leave their target
 * as it was when the input is bad.
 */
#include "engine/scene/fields.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void LoadContext::Error(std::string_view message) {
  errors.push_back(file + ": " + Path() + ": " + std::string(message));
}

void LoadContext::Push(std::string_view key) { path_.emplace_back(key); }
void LoadContext::Push(std::size_t index) { path_.push_back(std::to_string(index)); }
void LoadContext::Pop() {
  if (!path_.empty()) path_.pop_back();
}

std::string LoadContext::Path() const {
  if (path_.empty()) return "/";
  std::string out;
  for (const std::string& p : path_) out += "/" + p;
  return out;
}

// A component needs an owning object here, as the text begins with that object's name: a Spinner
// on Door gives "Door#Spinner".
std::string DumpContext::NameOf(const Object* object) {
  if (!object) return {};
  if (auto* o = dynamic_cast<const SceneObject*>(object)) return o->name();
  if (auto* c = dynamic_cast<const Component*>(object))
    return c->gameObject()->name() + "#" + std::string(c->typeName());
  return {};
}

// Adding the same source again replaces its earlier copy.
void RemapTable::Add(Handle source, Object* copy) { copies_[Key(source)] = copy; }

Object* RemapTable::Find(Handle source) const {
  auto it = copies_.find(Key(source));
  return it == copies_.end() ? nullptr : it->second;
}

void LoadVisitor::Visit(std::string_view name, void* field, const FieldOps& ops) {
  // Recorded even if the key is absent. An absent key is no error: the field keeps the value it
  // had.
  seen_.push_back(name);
  auto it = object_.find(name);
  if (it == object_.end()) return;
  context_.Push(name);
  ops.load(context_, *it, field);
  context_.Pop();
}

void LoadVisitor::ReportUnknown() {
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end()) {
      context_.Push(it.key());
      context_.Error("unknown field '" + it.key() + "'");
      context_.Pop();
    }
  }
}

void DumpVisitor::Visit(std::string_view name, void* field, const FieldOps& ops) {
  out_[std::string(name)] = ops.dump(context_, field);
}

namespace fields_detail {

bool ReadNumber(LoadContext& c, const Json& j, double& out) {
  if (!j.is_number()) {
    c.Error("expected a number");
    return false;
  }
  out = j.get<double>();
  if (!std::isfinite(out)) {
    c.Error("number is not finite");
    return false;
  }
  return true;
}

bool ReadFloat(LoadContext& c, const Json& j, float& out) {
  double d;
  if (!ReadNumber(c, j, d)) return false;
  // A double past the float range would not convert (undefined); it is an error in the data.
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    c.Error("number out of range for a float");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool ReadFloats(LoadContext& c, const Json& j, float* out, std::size_t count) {
  if (!j.is_array() || j.size() != count) {
    c.Error("expected a list of " + std::to_string(count) + " numbers");
    return false;
  }
  // Room for four values, so count may not exceed 4. They are gathered here and copied out only
  // once all have passed, so a bad element cannot leave out half written.
  float values[4];
  for (std::size_t i = 0; i < count; ++i) {
    c.Push(i);
    bool ok = ReadFloat(c, j[i], values[i]);
    // Popping before the early return keeps the path balanced for later errors.
    c.Pop();
    if (!ok) return false;
  }
  std::copy(values, values + count, out);
  return true;
}

Json Floats(const float* values, std::size_t count) {
  Json out = Json::array();
  for (std::size_t i = 0; i < count; ++i) out.push_back(values[i]);
  return out;
}

}  // namespace fields_detail

void FieldTraits<glm::quat>::Load(LoadContext& c, const Json& j, glm::quat& v) {
  if (j.is_array() && j.size() == 3) {
    glm::vec3 e;
    if (fields_detail::ReadFloats(c, j, &e[0], 3)) v = QuatFromEuler(e);
  } else if (j.is_array() && j.size() == 4) {
    float q[4];
    if (!fields_detail::ReadFloats(c, j, q, 4)) return;
    // The data lists w last but the constructor takes it first, hence q[3] in front.
    glm::quat r(q[3], q[0], q[1], q[2]);
    // Checked before normalising, which would divide by a length near zero. Other lengths are
    // accepted: [0, 0, 0, 2] becomes [0, 0, 0, 1].
    if (glm::length(r) < 1e-6f) c.Error("quaternion has no length");
    else v = glm::normalize(r);
  } else {
    c.Error("expected [x, y, z] degrees or [x, y, z, w]");
  }
}

// Writes Euler angles even for a rotation that was loaded from four numbers.
Json FieldTraits<glm::quat>::Dump(DumpContext&, const glm::quat& v) {
  glm::vec3 e = EulerFromQuat(v);
  return fields_detail::Floats(&e[0], 3);
}

namespace {

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

}  // namespace

void FieldTraits<Color>::Load(LoadContext& c, const Json& j, Color& v) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
      c.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      return;
    }
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give three rounds and leave alpha at 1; nine give four. "#FF8000" becomes
    // 1, 128/255 and 0.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) {
        c.Error("bad hexadecimal digit in colour");
        return;
      }
      channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    v = {channels[0], channels[1], channels[2], channels[3]};
    return;
  }
  // List values are taken as they are, without limiting them to 0..1.
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float channels[4] = {1, 1, 1, 1};
    if (fields_detail::ReadFloats(c, j, channels, j.size())) v = {channels[0], channels[1], channels[2], channels[3]};
    return;
  }
  c.Error("expected a colour [r, g, b, a] or \"#RRGGBBAA\"");
}

// Plain numbers keep channels that two hexadecimal digits would round or could not express, such
// as values above 1.
Json FieldTraits<Color>::Dump(DumpContext&, const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }

}  // namespace engine

#include "engine/scene/ref_field.h"

namespace engine::fields_detail {

// Null comes back both for an authored null and for a failure; isNull is true only for the first,
// which lets the caller tell them apart.
Object* ResolveReference(LoadContext& c, const Json& j, bool& isNull) {
  isNull = false;
  if (j.is_null()) {
    isNull = true;
    return nullptr;
  }
  if (j.is_string()) {
    const std::string id = j.get<std::string>();
    Object* target = c.ResolveLocal(id);
    if (!target) c.Error("no object or component with id '" + id + "'");
    return target;
  }
  // The size test turns a template reference with extra keys into an error instead of ignoring
  // them.
  if (j.is_object() && j.size() == 1 && j.contains("template") && j["template"].is_string()) {
    const std::string path = j["template"].get<std::string>();
    return c.ResolveTemplate(path);  // reports its own failure
  }
  c.Error("expected a reference: an id, {\"template\": path} or null");
  return nullptr;
}

}  // namespace engine::fields_detail
