// ScreenShape: a screen a menu picture test draws on — its name (in test names and artifact
// file names), its size in pixels and the device's language — and what every such test sets up
// with it.
#pragma once

#include "engine/core/application.h"
#include "engine/scene/world.h"

#include <ostream>

namespace game::testing {

struct ScreenShape {
  const char* name;
  int width, height;
  engine::SystemLanguage language = engine::SystemLanguage::English;
};

// Test names and failure lines show the shape's name, not its bytes.
inline void PrintTo(const ScreenShape& shape, std::ostream* out) { *out << shape.name; }

// The world's screen and device language (before the start scene loads).
inline void ApplyScreen(engine::World& world, const ScreenShape& shape) {
  world.application().SetScreenSize(shape.width, shape.height);
  world.application().SetSystemLanguage(shape.language);
}

}  // namespace game::testing
