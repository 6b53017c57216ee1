/*
 * Checks two ways for a scene to name a template without loading its content into the scene at
 * once: a TemplateSlot, which builds the template into its own object when that object is first
 * activated, and a TemplateRef field, which hands out the library's root when asked. Both fixtures
 * wrap the value under test in a small JSON scene and load it, so a bad name shows up as a failed
 * load. The slot tests then activate the page and read Trace() to see which hooks ran.
 */
#include <gtest/gtest.h>

#include "engine/scene/template_ref.h"
#include "engine/scene/template_slot.h"
#include "test_components.h"

using namespace engine;
using namespace scene_test;
using Strings = std::vector<std::string>;

namespace {

class TemplateSlotTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Registration has to come before any load, since the scene JSON names its components by type.
    RegisterSceneComponents();
  }
  // A scene with a parent "Pages" holding one inactive slot "Page" for the template.
  bool LoadSlotScene(const std::string& templatePath) {
    // templatePath is pasted in unchanged, so it must hold no character that JSON would need
    // escaped.
    const std::string text = R"({"objects": [{"name": "Pages", "children": [
        {"name": "Page", "id": "page", "active": false,
         "components": [{"type": "TemplateSlot", "fields": {"template": ")" +
                             templatePath + R"("}}]}]}]})";
    return world.LoadSceneFromJson("Slots", text, "slots.json");
  }
  // Call this after a successful load: the result of looking up "Pages" is used without a null
  // check.
  SceneObject* Page() { return world.FindObject("Pages")->FindChild("Page"); }
};

TEST_F(TemplateSlotTest, BuildsIntoItsOwnObjectOnlyWhenFirstShownAndOnce) {
  // The message after << is evaluated just when the assertion fails, so front() is not called on
  // the empty error list of a good load.
  ASSERT_TRUE(LoadSlotScene("Holder")) << world.lastLoadErrors().front();
  SceneObject* page = Page();
  ASSERT_NE(page, nullptr);
  // A step with the page hidden must not trigger the build.
  world.Step(0.02f);
  EXPECT_EQ(page->childCount(), 0u);
  EXPECT_EQ(page->GetComponent<Everything>(), nullptr);
  EXPECT_TRUE(Trace().empty());

  page->SetActive(true);
  // The template's root parts joined the slot's object, its children went under it, and the
  // copy's references point into the copy: the root's to the object itself.
  auto* everything = page->GetComponent<Everything>();
  ASSERT_NE(everything, nullptr);
  EXPECT_EQ(page->name(), "Page");
  ASSERT_EQ(page->childCount(), 1u);
  EXPECT_EQ(everything->target.get(), page->FindChild("Hole"));
  EXPECT_EQ(everything->peer.get(), everything);
  EXPECT_EQ(everything->count, 7);
  // Activation creates and enables the parts at once, but start is absent until the next step.
  EXPECT_EQ(Trace(), (Strings{"hole.create", "hole.enable"}));
  EXPECT_TRUE(page->GetComponent<TemplateSlot>()->built());
  Trace().clear();
  world.Step(0.02f);
  EXPECT_EQ(Trace(), (Strings{"hole.start", "hole.update", "hole.late"}));

  // Hidden and shown again: the same parts, not a second copy.
  Trace().clear();
  page->SetActive(false);
  page->SetActive(true);
  EXPECT_EQ(Trace(), (Strings{"hole.disable", "hole.enable"}));
  EXPECT_EQ(page->childCount(), 1u);
  EXPECT_EQ(page->GetComponents<Everything>().size(), 1u);
}

TEST_F(TemplateSlotTest, AMissingTemplateFailsTheSceneLoad) {
  // The slot is inactive and would build nothing yet, so the name has to be checked during the
  // load and not at first showing.
  EXPECT_FALSE(LoadSlotScene("NoSuchPage"));
  ASSERT_FALSE(world.lastLoadErrors().empty());
  EXPECT_NE(world.lastLoadErrors().front().find("missing template 'NoSuchPage'"), std::string::npos)
      << world.lastLoadErrors().front();
  // A path that climbs out with ".." must be refused as well.
  EXPECT_FALSE(LoadSlotScene("../scenes/Start"));
}

TEST_F(TemplateSlotTest, ATemplateHoldingASlotForItselfIsCopiedOnce) {
  ASSERT_TRUE(LoadSlotScene("Doll")) << world.lastLoadErrors().front();
  Page()->SetActive(true);
  // One set of doll hooks means one copy; if the slot inside the copy had built too, a second set
  // would follow.
  EXPECT_EQ(Trace(), (Strings{"doll.create", "doll.enable", "doll.children"}));
  SceneObject* inner = Page()->FindChild("Inner");
  ASSERT_NE(inner, nullptr);
  // Inner is present but empty and unbuilt, which is what ends the nesting after one level.
  EXPECT_EQ(inner->childCount(), 0u);
  EXPECT_FALSE(inner->GetComponent<TemplateSlot>()->built());
}

}  // namespace

namespace {

// Names a template it may never need.
class Referrer : public Component {
  LONGSHOT_COMPONENT(Referrer)
 public:
  // The name given here is the key that Load writes under "fields".
  void Fields(FieldVisitor& v) override { v.Field("item", item); }
  TemplateRef item;
};

class TemplateRefTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ComponentRegistry::Register<Referrer>();
  }
  // itemJson is a complete JSON value, not a bare name, so a test can pass an object, a string or
  // null. Returns null when the scene is refused.
  Referrer* Load(const std::string& itemJson) {
    const std::string text = R"({"objects": [{"name": "R", "components": [{"type": "Referrer", "fields": {"item": )" +
                             itemJson + "}}]}]}";
    if (!world.LoadSceneFromJson("Refs", text, "refs.json")) return nullptr;
    return world.FindObject("R")->GetComponent<Referrer>();
  }
};

TEST_F(TemplateRefTest, ReadsTheTemplateWhenFirstAskedAndAgainAfterTheLibraryIsCleared) {
  Referrer* r = Load(R"({"template": "Holder"})");
  ASSERT_NE(r, nullptr) << world.lastLoadErrors().front();
  EXPECT_EQ(r->item.path(), "Holder");
  SceneObject* root = r->item.get();
  ASSERT_NE(root, nullptr);
  // The reference gives out the library's own root and makes no copy.
  EXPECT_EQ(root, TemplateLibrary::Get("Holder"));
  EXPECT_TRUE(root->inert());
  DumpContext dump;
  EXPECT_EQ(FieldTraits<TemplateRef>::Dump(dump, r->item), (Json{{"template", "Holder"}}));
  // A copy names the same template.
  SceneObject* copy = world.Instantiate(*r->gameObject());
  // Instantiating the referrer copies the path's meaning, not the template: both references lead
  // to one root.
  EXPECT_EQ(copy->GetComponent<Referrer>()->item.get(), root);

  TemplateLibrary::Clear();
  // The new root is compared with a fresh Get and never with the pointer obtained before Clear.
  SceneObject* again = r->item.get();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again, TemplateLibrary::Get("Holder"));
  EXPECT_EQ(again->name(), "Holder");
}

TEST_F(TemplateRefTest, AMissingTemplateOrAnotherFormFailsTheLoadAndNullIsEmpty) {
  // An unknown name, a plain string in place of the object, and a name that is not a string.
  for (const char* bad : {R"({"template": "NoSuchThing"})", R"("Holder")", R"({"template": 3})"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Load(bad), nullptr);
  }
  // null is a valid value: the scene loads and the reference is simply empty.
  Referrer* r = Load("null");
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->item);
  EXPECT_EQ(r->item.get(), nullptr);
}

}  // namespace
