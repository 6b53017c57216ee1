/*
 * Builds one small object tree with labelled tracers and checks the searches made from an object
 * down, from an object up, and over the whole world. One branch is inactive, so each search can be
 * checked for leaving it out by default; those that take a flag are also run with true to include
 * it. Expected labels are listed in tree order, parents before their children.
 */
#include <gtest/gtest.h>

#include "test_components.h"

using namespace engine;
using namespace scene_test;

namespace {

class ComponentSearch : public SceneTest {
 protected:
  // root(Tracer r) ─ a(Tracer a) ─ a1(Tracer a1)
  //                └ b (inactive, Tracer b) ─ b1(Tracer b1)
  //                └ c(Receiver)
  void SetUp() override {
    SceneTest::SetUp();
    root = world.CreateObject("root");
    root->AddComponent<Tracer>("r");
    SceneObject* a = world.CreateObject("a", root);
    a->AddComponent<Tracer>("a");
    world.CreateObject("a1", a)->AddComponent<Tracer>("a1");
    SceneObject* b = world.CreateObject("b", root);
    b->AddComponent<Tracer>("b");
    world.CreateObject("b1", b)->AddComponent<Tracer>("b1");
    b->SetActive(false);
    world.CreateObject("c", root)->AddComponent<Receiver>();
  }
  static std::vector<std::string> Labels(const std::vector<Tracer*>& ts) {
    std::vector<std::string> out;
    for (Tracer* t : ts) out.push_back(t->label);
    return out;
  }
  SceneObject* root = nullptr;
};

TEST_F(ComponentSearch, DescendantsInTreeOrderActiveOnlyOrAll) {
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Tracer>()), (std::vector<std::string>{"r", "a", "a1"}));
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Tracer>(true)), (std::vector<std::string>{"r", "a", "a1", "b", "b1"}));
  // The starting object itself is inactive, so even its own tracer is left out unless the flag is
  // set.
  EXPECT_EQ(root->FindChild("b")->GetComponentInChildren<Tracer>(), nullptr);
  EXPECT_EQ(root->FindChild("b")->GetComponentInChildren<Tracer>(true)->label, "b");
  EXPECT_NE(root->GetComponentInChildren<Receiver>(), nullptr);
}

TEST_F(ComponentSearch, AncestorsAndBaseTypes) {
  SceneObject* a1 = root->FindChild("a/a1");
  EXPECT_EQ(a1->GetComponentInParent<Tracer>()->label, "a1");
  EXPECT_EQ(a1->GetComponentInParent<Receiver>(), nullptr);
  // Object c has no tracer, so the search climbs to the root.
  EXPECT_EQ(root->FindChild("c")->GetComponentInParent<Tracer>()->label, "r");
  // A base-class query finds derived components.
  EXPECT_EQ(root->GetComponents<Component>().size(), 1u);
}

TEST_F(ComponentSearch, FindFirstLiveComponentAndObjectsByName) {
  EXPECT_EQ(world.FindFirst<Tracer>()->label, "r");
  EXPECT_EQ(world.FindAll<Tracer>().size(), 3u);
  EXPECT_EQ(world.FindAll<Tracer>(true).size(), 5u);
  EXPECT_EQ(world.FindObject("a1"), root->FindChild("a/a1"));
  EXPECT_EQ(world.FindObject("root/a/a1"), root->FindChild("a/a1"));
  // The name exists, but below the inactive branch, where the lookup by name does not go.
  EXPECT_EQ(world.FindObject("b1"), nullptr);
  world.DestroyNow(root->FindChild("a"));
  EXPECT_EQ(world.FindObject("a1"), nullptr);
  // Destroying a takes a1 with it. Of the active tracers just r is left.
  EXPECT_EQ(world.FindAll<Tracer>().size(), 1u);
}

TEST_F(ComponentSearch, AddMissingComponentAddsOnce) {
  SceneObject* c = root->FindChild("c");
  Receiver* first = c->AddMissingComponent<Receiver>();
  // The second call must return the existing component and not add another.
  EXPECT_EQ(c->AddMissingComponent<Receiver>(), first);
  EXPECT_EQ(c->GetComponents<Receiver>().size(), 1u);
}

}  // namespace
