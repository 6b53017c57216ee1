// Content rules: faults in authored game data that load cleanly but would play wrongly.
//
// CheckContent walks an object tree (a template or a scene, inactive objects included) and
// returns one message per fault, "<file>: <object path>: <what is wrong>":
// - a level without exactly three positive, non-decreasing star thresholds (with fewer it
//   completes on its first shot with three stars), without shots (Bullet) or time (TimeGame),
//   without a target arrangement or a target distance, or with a wind range that is negative
//   or upside down;
// - a level manager whose levels do not carry their own group and in-group positions and
//   manager (their saved progress would land under another level's store keys), that lists
//   one level twice, that has an empty group or a Battle level before the last place (either
//   ends the unlock chain early), or whose levels are all locked at first start;
// - a ring target without rings or radius, or showing a ring number the digit atlas (1–32)
//   does not hold;
// - a falling-target arrangement without target templates to drop.
#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace validate_assets {

std::vector<std::string> CheckContent(const engine::SceneObject& root, const std::string& file);

}  // namespace validate_assets
