/*
 * Holds the shared hook trace and the fixture's setup, which registers the test components, points
 * resources at the fixtures folder and empties what an earlier test left behind.
 */
#include <gtest/gtest.h>

#include "test_components.h"

namespace scene_test {

std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

std::filesystem::path SceneTest::Fixtures() { return ENGINE_SCENE_FIXTURES; }

void SceneTest::SetUp() {
  engine::ComponentRegistry::Register<Tracer>();
  engine::ComponentRegistry::Register<Everything>();
  engine::ComponentRegistry::Register<Receiver>();
  engine::Resources::SetRoot(Fixtures());
  // Cached templates are writable, so one test's edits would otherwise reach the next.
  engine::TemplateLibrary::Clear();
  Trace().clear();
}

void SceneTest::TearDown() { Trace().clear(); }

}  // namespace scene_test
