#include <gtest/gtest.h>

#include "test_components.h"

using namespace engine;
using namespace scene_test;

namespace {

class ResourcesTest : public SceneTest {};

class OtherAsset final : public Asset {};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndCaches) {
  auto first = Resources::Load<TextAsset>("Tables/lang");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "hello table\n");
  EXPECT_EQ(first->name, "lang");
  EXPECT_EQ(first->path, "Tables/lang");
  EXPECT_EQ(Resources::Load<TextAsset>("Tables/lang"), first);
}

TEST_F(ResourcesTest, WrongKindMissingFileOrEscapingPathYieldsNothing) {
  const char* paths[] = {"Textures/not_text", "Tables/none", "../scenes/Start", "/etc/passwd", "Tables\\lang", ""};
  for (const char* p : paths) EXPECT_EQ(Resources::Load<TextAsset>(p), nullptr) << p;
  // No loader registered for this type.
  EXPECT_EQ(Resources::Load<OtherAsset>("Tables/lang"), nullptr);
}

TEST_F(ResourcesTest, LaterRootsAreSearchedInOrder) {
  auto extra = std::filesystem::temp_directory_path() / "longshot-resources-root";
  std::filesystem::create_directories(extra / "Generated");
  {
    std::ofstream(extra / "Generated" / "made.txt") << "built";
    std::ofstream(extra / "Generated" / "lang.txt") << "shadowed";
  }
  Resources::AddRoot(extra);
  ASSERT_NE(Resources::Load<TextAsset>("Generated/made"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("Generated/made")->text, "built");
  EXPECT_EQ(Resources::Load<TextAsset>("Tables/lang")->text, "hello table\n");  // first root wins
  std::filesystem::remove_all(extra);
}

TEST_F(ResourcesTest, ProvidedAssetsAreServedFromTheCache) {
  auto made = std::make_shared<TextAsset>();
  made->text = "in memory";
  Resources::Provide<TextAsset>("Made/here", made);
  EXPECT_EQ(Resources::Load<TextAsset>("Made/here"), made);
}

}  // namespace
