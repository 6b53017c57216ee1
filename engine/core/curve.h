// Evaluation curve: piecewise cubic Hermite through keyframes, used by tweens to shape time.
//
// Contract: `keys` must be sorted by time (stable for equal times); the factories, AddKey, Sort
// and CurveFromJson keep them so — call Sort() after editing `keys` by hand. Evaluate is const,
// allocation-free and clamps outside the key range: before the first key it gives the first
// value, after the last the last value. No keys evaluates to 0, one key to its value.
// Tangents are slopes (value per unit of time). Two keys at one time make a step.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  bool operator==(const Keyframe&) const = default;
};

class Curve {
 public:
  std::vector<Keyframe> keys;

  float Evaluate(float t) const;

  // Inserts after any key of the same time; returns the new key's index.
  std::size_t AddKey(Keyframe key);
  void Sort();

  // Keys (0, 0) and (1, 1) with flat tangents: 3t² − 2t³ on [0, 1].
  static Curve Default();
  static Curve Linear(float t0, float v0, float t1, float v1);
  static Curve EaseInOut(float t0, float v0, float t1, float v1);  // flat tangents at both ends
  static Curve Constant(float v);

  bool operator==(const Curve&) const = default;
};

// {"keys": [[time, value, inTangent, outTangent], ...]}; a key may also be [time, value] with
// flat tangents, and the bare array of keys is accepted for the object. On failure `out` is left
// as it was and `error` says where (JSON path) and why.
bool CurveFromJson(const nlohmann::json& json, Curve& out, std::string& error);
nlohmann::json CurveToJson(const Curve& curve);

}  // namespace engine
