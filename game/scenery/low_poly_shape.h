// LowPolyShape: a faceted mesh for scenery (hills, trees, rocks, the windsock) made from the
// engine's primitives, so the range has one flat-shaded low-poly look.
//
// Authored: "shape" (Sphere, Cylinder, Cone, Cube), "segments" around the axis, "bands" from
// pole to pole (spheres), "taper" (radius of a cylinder's top as a share of its bottom; a Cone
// always ends in a point), "jitter" (random displacement of the corners, in mesh units — shared
// corners move together, so the surface stays closed), "seed" for that displacement and
// "faceShade" (each face's brightness varies by up to this share, as on hand-made low-poly
// models). Shapes keep the primitives' sizes (radius 0.5; cylinders and cones 2 high along y);
// the object's scale sizes them.
// OnCreate builds the mesh (shared between shapes with the same settings) and gives it to the
// MeshFilter on the same object, which it adds if missing. Every face has its own corners and
// its own normal, so lighting shows the facets.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <memory>

namespace game {

enum class LowPolyKind : std::int32_t { Sphere = 0, Cylinder = 1, Cone = 2, Cube = 3 };

}  // namespace game

LONGSHOT_ENUM_NAMES(game::LowPolyKind, {game::LowPolyKind::Sphere, "Sphere"},
                    {game::LowPolyKind::Cylinder, "Cylinder"}, {game::LowPolyKind::Cone, "Cone"},
                    {game::LowPolyKind::Cube, "Cube"});

namespace game {

struct LowPolySettings {
  LowPolyKind shape = LowPolyKind::Sphere;
  std::int32_t segments = 7;
  std::int32_t bands = 5;
  float taper = 1.0f;
  float jitter = 0.0f;
  std::int32_t seed = 1;
  float faceShade = 0.06f;
  bool operator==(const LowPolySettings&) const = default;
};

// A new faceted mesh: three corners per triangle, flat normals, white vertex colours shaded
// per face; degenerate triangles (a cone's tip cap) are left out.
std::shared_ptr<engine::Mesh> BuildLowPolyMesh(const LowPolySettings& settings);

class LowPolyShape : public engine::Component {
  LONGSHOT_COMPONENT(LowPolyShape)

 public:
  LowPolySettings settings;

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void OnCreate() override;
};

}  // namespace game
