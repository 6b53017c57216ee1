#include <gtest/gtest.h>

#include "test_components.h"

namespace scene_test {

std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

std::filesystem::path SceneTest::Fixtures() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

void SceneTest::SetUp() {
  engine::ComponentRegistry::Register<Tracer>();
  engine::ComponentRegistry::Register<Everything>();
  engine::ComponentRegistry::Register<Receiver>();
  engine::Resources::SetRoot(Fixtures());
  engine::TemplateLibrary::Clear();
  Trace().clear();
}

void SceneTest::TearDown() { Trace().clear(); }

}  // namespace scene_test
