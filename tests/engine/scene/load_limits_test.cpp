// Scene data built to exhaust the loader — objects or template copies nested without end, template
// chains that double at each step — fails with an error naming the file and JSON path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "test_components.h"

using namespace engine;
using namespace scene_test;

namespace {

// Templates written for the test into a folder of their own.
class LoadLimits : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot-limits-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    Resources::SetRoot(root_);
  }
  void TearDown() override {
    TemplateLibrary::Clear();
    std::filesystem::remove_all(root_);
    SceneTest::TearDown();
  }
  void WriteTemplate(const std::string& path, const std::string& object) {
    const auto file = root_ / "templates" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"object": )" << object << "}";
  }
  bool Contains(const std::vector<std::string>& errors, const std::string& fragment) {
    for (const std::string& e : errors)
      if (e.find(fragment) != std::string::npos) return true;
    return false;
  }
  std::filesystem::path root_;
};

// An object with `levels` of objects nested inside it, the innermost being `innermost`.
std::string Nested(int levels, const std::string& innermost = "{}") {
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"children": [)";
  text += innermost;
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

std::string DeepPath(int levels) {
  std::string path = "/objects/0";
  for (int i = 0; i < levels; ++i) path += "/children/0";
  return path;
}

TEST_F(LoadLimits, ObjectsNestedBeyondTheLimitFailWithTheirPath) {
  const int limit = SceneBuilder::kMaxDepth;
  EXPECT_TRUE(world.LoadSceneFromJson("Deep", R"({"objects": [)" + Nested(limit - 1) + "]}", "deep.json"))
      << world.lastLoadErrors().front();

  for (int levels : {limit, 100'000}) {
    SCOPED_TRACE(levels);
    EXPECT_FALSE(world.LoadSceneFromJson("Deep", R"({"objects": [)" + Nested(levels) + "]}", "deep.json"));
    ASSERT_EQ(world.lastLoadErrors().size(), 1u);
    EXPECT_EQ(world.lastLoadErrors().front(),
              "deep.json: " + DeepPath(limit) + ": objects nested more than 256 deep");
  }
}

TEST_F(LoadLimits, TemplateCopiesCountWithTheirWholeHeight) {
  WriteTemplate("Tower", Nested(199));  // 200 levels high
  const std::string fits = Nested(56, R"({"template": "Tower"})");
  EXPECT_TRUE(world.LoadSceneFromJson("Towers", R"({"objects": [)" + fits + "]}", "towers.json"))
      << world.lastLoadErrors().front();
  const std::string beyond = Nested(57, R"({"template": "Tower"})");
  EXPECT_FALSE(world.LoadSceneFromJson("Towers", R"({"objects": [)" + beyond + "]}", "towers.json"));
  EXPECT_TRUE(Contains(world.lastLoadErrors(),
                       "towers.json: " + DeepPath(57) + "/template: objects nested more than 256 deep"))
      << world.lastLoadErrors().front();
}

TEST_F(LoadLimits, TemplatesIncludedThroughEachOtherBeyondTheLimitFail) {
  constexpr int kChain = 300;
  WriteTemplate("Chain/0", "{}");
  for (int i = 1; i < kChain; ++i)
    WriteTemplate("Chain/" + std::to_string(i), R"({"template": "Chain/)" + std::to_string(i - 1) + R"("})");
  std::vector<std::string> errors;
  EXPECT_EQ(TemplateLibrary::Get("Chain/" + std::to_string(kChain - 1), errors), nullptr);
  EXPECT_TRUE(Contains(errors, "included through each other more than 256 deep")) << errors.front();
  EXPECT_TRUE(Contains(errors, "/object/template: template 'Chain/"));

  // A shorter chain whose templates add two levels each: built inside one another, the templates
  // reach the depth limit in Chain/71, loaded 256 levels down.
  for (int i = 1; i < 200; ++i)
    WriteTemplate("Chain/" + std::to_string(i),
                  R"({"children": [{"children": [{"template": "Chain/)" + std::to_string(i - 1) + R"("}]}]})");
  TemplateLibrary::Clear();
  errors.clear();
  EXPECT_EQ(TemplateLibrary::Get("Chain/199", errors), nullptr);
  EXPECT_TRUE(Contains(errors, "Chain/71.json: /object: objects nested more than 256 deep")) << errors.front();
  EXPECT_TRUE(Contains(errors, "Chain/199.json: /object/children/0/children/0/template: template 'Chain/198' could not be loaded"));
  EXPECT_NE(TemplateLibrary::Get("Chain/127"), nullptr);
}

// Each template nests the next deep inside itself: built one inside the other, their levels add
// up on the stack before any copy is made.
TEST_F(LoadLimits, TemplatesNestedDeepInsideEachOtherStopAtTheDepthLimit) {
  constexpr int kTemplates = 100;
  WriteTemplate("Deep/0", "{}");
  for (int i = 1; i < kTemplates; ++i)
    WriteTemplate("Deep/" + std::to_string(i),
                  Nested(250, R"({"template": "Deep/)" + std::to_string(i - 1) + R"("})"));
  std::vector<std::string> errors;
  EXPECT_EQ(TemplateLibrary::Get("Deep/99", errors), nullptr);
  // Deep/98 is built 250 levels down: its seventh level is the 257th.
  EXPECT_TRUE(Contains(errors, "Deep/98.json: /object" + DeepPath(6).substr(std::string("/objects/0").size()) +
                                   ": objects nested more than 256 deep"))
      << errors.front();
  EXPECT_NE(TemplateLibrary::Get("Deep/1"), nullptr) << "on its own it fits";
}

TEST_F(LoadLimits, TemplatesThatDoubleAtEachStepStopAtTheObjectLimit) {
  WriteTemplate("Twice/0", "{}");
  for (int i = 1; i < 24; ++i) {
    const std::string previous = R"({"template": "Twice/)" + std::to_string(i - 1) + R"("})";
    WriteTemplate("Twice/" + std::to_string(i), R"({"children": [)" + previous + "," + previous + "]}");
  }
  std::vector<std::string> errors;
  EXPECT_EQ(TemplateLibrary::Get("Twice/23", errors), nullptr);
  // Twice/n holds 2^(n+1) - 1 objects: Twice/15 still loads, Twice/16 passes the limit.
  EXPECT_NE(TemplateLibrary::Get("Twice/15"), nullptr);
  EXPECT_TRUE(Contains(errors, "Twice/16.json: /object/children/1/template: more than 100000 objects in one file"))
      << errors.front();
  EXPECT_LT(errors.size(), 50u);
}

TEST_F(LoadLimits, AFlatSceneBeyondTheObjectLimitFails) {
  std::string objects = R"({"objects": [{})";
  for (std::size_t i = 0; i < SceneBuilder::kMaxObjects; ++i) objects += ",{}";
  objects += "]}";
  EXPECT_FALSE(world.LoadSceneFromJson("Crowd", objects, "crowd.json"));
  ASSERT_EQ(world.lastLoadErrors().size(), 1u);
  EXPECT_EQ(world.lastLoadErrors().front(), "crowd.json: /objects/100000: more than 100000 objects in one file");
}

TEST_F(LoadLimits, ABrokenTemplateIncludedTwicePerLevelIsTriedOncePerLoad) {
  WriteTemplate("Broken/0", R"({"nmae": "typo"})");
  for (int i = 1; i < 40; ++i) {
    const std::string previous = R"({"template": "Broken/)" + std::to_string(i - 1) + R"("})";
    WriteTemplate("Broken/" + std::to_string(i), R"({"children": [)" + previous + "," + previous + "]}");
  }
  std::vector<std::string> errors;
  EXPECT_EQ(TemplateLibrary::Get("Broken/39", errors), nullptr);
  EXPECT_TRUE(Contains(errors, "Broken/0.json: /object/nmae: unknown key 'nmae'"));
  EXPECT_LT(errors.size(), 200u);
}

}  // namespace
