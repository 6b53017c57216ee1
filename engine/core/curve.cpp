/*
 * Builds, loads and samples keyframe curves. Everything rests on keys sorted by time: the
 * factories swap reversed endpoints, AddKey inserts in place and JSON loading sorts before handing
 * over, so Evaluate can find its segment by binary search and blend the two neighbouring keys.
 * Evaluate does not check the order itself, so hand-edited keys need Sort first.
 */
#include "engine/core/curve.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {
namespace {

// Only times are compared, so keys at one time count as equal and keep their relative order, which
// decides the two sides of a step.
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  // A NaN would make the search below return end(), so it takes the first value here.
  if (std::isnan(t) || t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // First key after t; it exists and is not the first, so [k0, k1] brackets t with k1 later.
  const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float time, const Keyframe& key) { return time < key.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  // Never zero for sorted keys, even with duplicate times: k0.time <= t < k1.time.
  const float dt = k1.time - k0.time;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt. Keys (0, 0) and
  // (2, 4) with slope 2 at t = 1 give s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

std::size_t Curve::AddKey(Keyframe key) {
  const auto at = std::upper_bound(keys.begin(), keys.end(), key, EarlierKey);
  return static_cast<std::size_t>(keys.insert(at, key) - keys.begin());
}

void Curve::Sort() { std::stable_sort(keys.begin(), keys.end(), EarlierKey); }

Curve Curve::Default() { return EaseInOut(0.0f, 0.0f, 1.0f, 1.0f); }

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  if (t1 < t0) {
    std::swap(t0, t1);
    std::swap(v0, v1);
  }
  // Equal times would divide by zero; the slope is then unused, as Evaluate clamps on either side
  // of the step.
  const float slope = t1 > t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  Curve curve;
  curve.keys = {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
  return curve;
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t1 < t0) {
    std::swap(t0, t1);
    std::swap(v0, v1);
  }
  Curve curve;
  curve.keys = {{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
  return curve;
}

Curve Curve::Constant(float v) {
  Curve curve;
  curve.keys = {{0.0f, v, 0.0f, 0.0f}};
  return curve;
}

bool CurveFromJson(const nlohmann::json& json, Curve& out, std::string& error) {
  const nlohmann::json* keys = &json;
  // Stays empty for a bare array, so errors in its keys start at "[0]" rather than "keys[0]".
  std::string path = "";
  if (json.is_object()) {
    for (const auto& [name, value] : json.items()) {
      if (name != "keys") {
        error = fmt::format("{0}: unknown field of a curve", name);
        return false;
      }
    }
    const auto found = json.find("keys");
    if (found == json.end()) {
      error = "keys: missing";
      return false;
    }
    keys = &*found;
    path = "keys";
  }
  if (!keys->is_array()) {
    error = fmt::format("{0}: expected an array of keys, got {1}", path.empty() ? "curve" : path,
                        keys->type_name());
    return false;
  }
  Curve curve;
  curve.keys.reserve(keys->size());
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const nlohmann::json& key = (*keys)[i];
    const std::string keyPath = fmt::format("{0}[{1}]", path, i);
    if (!key.is_array() || (key.size() != 2 && key.size() != 4)) {
      error = fmt::format("{0}: expected [time, value] or [time, value, inTangent, outTangent]", keyPath);
      return false;
    }
    // A two-number key leaves the last two at zero, which gives the flat tangents.
    float numbers[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t j = 0; j < key.size(); ++j) {
      if (!key[j].is_number()) {
        error = fmt::format("{0}[{1}]: expected a number, got {2}", keyPath, j, key[j].type_name());
        return false;
      }
      // Past the float range the conversion would be undefined: refused like infinity.
      const double number = key[j].get<double>();
      if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        error = fmt::format("{0}[{1}]: {2} is not a finite 32-bit number", keyPath, j, key[j].dump());
        return false;
      }
      numbers[j] = static_cast<float>(number);
    }
    curve.keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
  }
  curve.Sort();
  out = std::move(curve);
  return true;
}

nlohmann::json CurveToJson(const Curve& curve) {
  nlohmann::json keys = nlohmann::json::array();
  for (const Keyframe& key : curve.keys)
    keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
  // nlohmann turns a list of pairs that start with a string into an object, so this is {"keys":
  // [...]}.
  return {{"keys", std::move(keys)}};
}

}  // namespace engine
