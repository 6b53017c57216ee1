/*
 * Checks that assets load by a path relative to the resource roots, are cached as shared
 * instances, and yield null when the path or the type does not fit. Roots can be added and
 * finished assets provided in memory, and both are then reached through the same Load call. The
 * last test loads a record's curve fields through a bare load context, without a world, and reads
 * failures from the context's error list.
 */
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
  // Compares pointers, not text: the second load must return the same instance.
  EXPECT_EQ(Resources::Load<TextAsset>("Tables/lang"), first);
}

TEST_F(ResourcesTest, WrongKindMissingFileOrEscapingPathYieldsNothing) {
  // The paths fail for different reasons, among them a missing file, a climb out of the root, an
  // absolute path and a backslash separator.
  const char* paths[] = {"Textures/not_text", "Tables/none", "../scenes/Start", "/etc/passwd", "Tables\\lang", ""};
  for (const char* p : paths) EXPECT_EQ(Resources::Load<TextAsset>(p), nullptr) << p;
  // No loader registered for this type.
  EXPECT_EQ(Resources::Load<OtherAsset>("Tables/lang"), nullptr);
}

TEST_F(ResourcesTest, LaterRootsAreSearchedInOrder) {
  auto extra = std::filesystem::temp_directory_path() / "longshot-resources-root";
  std::filesystem::create_directories(extra / "Generated");
  {
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the first Load.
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
  // No file is written for this path, so the load below can succeed only through the provided
  // instance.
  Resources::Provide<TextAsset>("Made/here", made);
  EXPECT_EQ(Resources::Load<TextAsset>("Made/here"), made);
}

}  // namespace

namespace {

struct Curved {
  engine::Curve inlineCurve;
  engine::Curve fromFile;
  void Fields(engine::FieldVisitor& v) {
    v.Field("inlineCurve", inlineCurve);
    v.Field("fromFile", fromFile);
  }
};

// Resolves no references, which is enough here because curve fields need none; errors collect in
// the base class.
class TestContext final : public LoadContext {
 public:
  Object* ResolveLocal(std::string_view) override { return nullptr; }
  SceneObject* ResolveTemplate(std::string_view) override { return nullptr; }
};

TEST_F(ResourcesTest, CurveFieldsAreInlineOrCurveFiles) {
  Curved c;
  TestContext context;
  FieldTraits<Curved>::Load(context, Json::parse(R"({"inlineCurve": [[0, 0], [1, 1]], "fromFile": "Curves/EaseOut"})"), c);
  ASSERT_TRUE(context.errors.empty()) << context.errors.front();
  EXPECT_EQ(c.inlineCurve.keys.size(), 2u);
  EXPECT_FLOAT_EQ(c.fromFile.keys[0].outTangent, 2.0f);
  // The same context is used again. Its error list was empty after the first load, so the single
  // error counted below comes from this one, and leaving out inlineCurve adds none.
  FieldTraits<Curved>::Load(context, Json::parse(R"({"fromFile": "Curves/Missing"})"), c);
  ASSERT_EQ(context.errors.size(), 1u);
  EXPECT_NE(context.errors[0].find("missing curve 'Curves/Missing'"), std::string::npos);
}

}  // namespace
