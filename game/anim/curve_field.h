// Evaluation curves as authored fields: the curve's own JSON form ({"keys": [[t, v, in, out], ...]}
// or the bare key array), read and written through CurveFromJson / CurveToJson so that data and
// dumps agree with the engine's curve format.
#pragma once

#include "engine/core/curve.h"
#include "engine/scene/fields.h"

#include <string>

namespace engine {

template <>
struct FieldTraits<Curve> : PlainFieldTraits<Curve> {
  static void Load(LoadContext& c, const Json& j, Curve& v) {
    std::string error;
    if (!CurveFromJson(j, v, error)) c.Error(error);
  }
  static Json Dump(DumpContext&, const Curve& v) { return CurveToJson(v); }
};

}  // namespace engine
