// How the scene pictures are judged: the paints a picture is expected to show (ring colours of
// the arrangement's targets, a mesh's material colours, a screen's panel) and sampling patterns
// that avoid or look for a crosshair. Reads components; draws nothing.
#pragma once

#include "tests/game/pictures/picture.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class Component;
class Image;
class SceneObject;
struct Color;
}  // namespace engine

namespace game {
class GameController;
}

namespace game::testing {

Rgb ToRgb(engine::Color c);
// Every ring colour of every target of the game's arrangement.
std::vector<Rgb> RingPaints(const GameController& game);
// The material colours of every mesh under root.
std::vector<Rgb> MeshPaints(const engine::SceneObject& root);
bool IsOneOf(Rgb c, const std::vector<Rgb>& paints);
// Share of samples that are one of the paints (0 for no samples).
double ShareOf(const std::vector<Rgb>& samples, const std::vector<Rgb>& paints);

// Pixels along the four diagonals from `centre` between `inner` and `outer` pixels out: they
// miss a crosshair's lines and marks, which run along the axes.
std::vector<Rgb> DiagonalSamples(const Picture& picture, glm::vec2 centre, int inner, int outer);
// Share of the points along a ray from `centre` (unit direction `step`, from `inner` to `outer`
// pixels out) that have a dark pixel within two pixels across the ray.
double DarkAlong(const Picture& picture, glm::vec2 centre, glm::vec2 step, int inner, int outer);

bool Active(const engine::Component* c);
// The largest fully opaque image under a screen: its panel.
engine::Image* LargestPanel(engine::Component& screen);

}  // namespace game::testing
