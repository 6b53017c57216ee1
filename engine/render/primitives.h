// Built-in shapes, each a new Mesh with positions, normals, uv (0..1 per face or wrapped) and
// triangles wound as mesh.h says (clockwise seen from outside). Every shape is centred on the
// origin. Loaded by path they are shared assets ("Builtin/Cube"); called here they are new meshes.
//   Quad      1 × 1 in the x–y plane, facing −z (towards a camera looking along +z); 2 triangles.
//   Disc      radius 0.5 in the x–y plane, facing −z; `segments` triangles.
//   Plane     size × size in the x–z plane, facing +y, `segments` squares a side
//             (2·segments² triangles); u runs along +x, v along +z.
//   Cube      1 × 1 × 1; 24 vertices (faces do not share them), 12 triangles.
//   Cylinder  radius 0.5, height 2 along y, with caps; 4·segments triangles.
//   Sphere    radius 0.5, `longitude` × `latitude` bands; 2·longitude·(latitude − 1) triangles.
// Counts below the minimum (3 segments, 1 plane square, 2 latitude bands) are raised to it.
#pragma once

#include "engine/render/mesh.h"

#include <memory>
#include <string_view>

namespace engine::primitives {

std::shared_ptr<Mesh> Quad();
std::shared_ptr<Mesh> Disc(int segments = 32);
std::shared_ptr<Mesh> Plane(float size = 10, int segments = 10);
std::shared_ptr<Mesh> Cube();
std::shared_ptr<Mesh> Cylinder(int segments = 24);
std::shared_ptr<Mesh> Sphere(int longitude = 24, int latitude = 16);

// "Cube", "Quad", … (the part after "Builtin/"); null for other names.
std::shared_ptr<Mesh> ByName(std::string_view name);

}  // namespace engine::primitives
