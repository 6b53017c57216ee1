/*
 * Checks what copying an object tree does to references, lifecycle hooks, pose and activity. Some
 * tests fetch a template from TemplateLibrary and copy it with world.Instantiate, then compare the
 * copy's references with the copy's own children; others build the source tree in the world or
 * parse it from JSON. Hooks are read from the shared Trace() list, which SceneTest::SetUp empties,
 * so a test clears it again if its own preparation records anything.
 */
#include <gtest/gtest.h>

#include "test_components.h"

using namespace engine;
using namespace scene_test;

namespace {

// Adds nothing to SceneTest beyond a name for the group; each test still gets its own world and a
// cleared template library.
class TemplateCopy : public SceneTest {};

TEST_F(TemplateCopy, EachCopyRefersToItsOwnChild) {
  SceneObject* holder = TemplateLibrary::Get("Holder");
  ASSERT_NE(holder, nullptr);
  // Two copies are made so that a reference left on the template, or pointed into the wrong copy,
  // shows up as a mismatch.
  SceneObject* a = world.Instantiate(*holder);
  SceneObject* b = world.Instantiate(*holder);

  auto* ea = a->GetComponent<Everything>();
  auto* eb = b->GetComponent<Everything>();
  ASSERT_TRUE(ea && eb);
  EXPECT_EQ(ea->target.get(), a->FindChild("Hole"));
  EXPECT_EQ(eb->target.get(), b->FindChild("Hole"));
  // peer refers to the very component that holds it, so component references have to be redirected
  // as well as object references.
  EXPECT_EQ(ea->peer.get(), ea);
  EXPECT_EQ(eb->peer.get(), eb);
  // The template itself is untouched.
  EXPECT_EQ(holder->GetComponent<Everything>()->target.get(), holder->FindChild("Hole"));
  EXPECT_EQ(ea->count, 7);
  ASSERT_EQ(ea->rings.size(), 1u);
  EXPECT_EQ(ea->rings[0].score, 10);
}

TEST_F(TemplateCopy, ReferencesOutsideTheCopiedTreeAreKept) {
  SceneObject* outside = world.CreateObject("Outside");
  SceneObject* original = world.CreateObject("Original");
  SceneObject* inner = world.CreateObject("Inner", original);
  auto* e = original->AddComponent<Everything>();
  // The two references take different paths: target lies outside the tree under Original and must
  // be kept, while prefab points at a child inside it and must move to the copied child.
  e->target = outside;
  e->prefab = inner;
  SceneObject* copy = world.Instantiate(*original);
  auto* c = copy->GetComponent<Everything>();
  EXPECT_EQ(c->target.get(), outside);
  EXPECT_EQ(c->prefab.get(), copy->FindChild("Inner"));
  EXPECT_NE(c->prefab.get(), inner);
}

TEST_F(TemplateCopy, TemplatesAreInertButWritableAndCached) {
  SceneObject* holder = TemplateLibrary::Get("Holder");
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->inert());
  world.Step(0.016f);
  // No hook ran for the template's Tracer.
  EXPECT_TRUE(Trace().empty());
  // This writes to the cached tree itself, so the next Get returns the same pointer with 99, and
  // the copy below starts from 99 instead of the 7 that the fixture holds.
  holder->GetComponent<Everything>()->count = 99;
  EXPECT_EQ(TemplateLibrary::Get("Holder"), holder);
  EXPECT_EQ(TemplateLibrary::Get("Holder")->GetComponent<Everything>()->count, 99);
  // A copy is live: it gets created, enabled and started.
  SceneObject* copy = world.Instantiate(*holder);
  EXPECT_EQ(copy->GetComponent<Everything>()->count, 99);
  EXPECT_FALSE(copy->inert());
  world.Step(0.016f);
  // The trace was empty before the copy was made, so all five entries come from the copy's Tracer
  // and one step is enough to reach the last of them.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"hole.create", "hole.enable", "hole.start", "hole.update", "hole.late"}));
}

TEST_F(TemplateCopy, CopyUnderAParentKeepsLocalPoseAndNotifiesTheParent) {
  SceneObject* parent = world.CreateObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->AddComponent<Tracer>("parent");
  // Adding the Tracer records hooks of its own; dropping them leaves just what Instantiate causes.
  Trace().clear();
  SceneObject* copy = world.Instantiate(*TemplateLibrary::Get("Holder"), parent);
  EXPECT_EQ(copy->parent(), parent);
  // The parent is moved by 10 along x and is neither turned nor scaled, so Hole's offset of (0, 1)
  // in x and y ends at (10, 1) in the world.
  EXPECT_NEAR(copy->FindChild("Hole")->transform().position().x, 10.0f, 1e-6f);
  EXPECT_NEAR(copy->FindChild("Hole")->transform().position().y, 1.0f, 1e-6f);
  EXPECT_NE(std::find(Trace().begin(), Trace().end(), "parent.children"), Trace().end());
}

TEST_F(TemplateCopy, TemplatesThatNestThemselvesFail) {
  LogCapture log;
  for (const char* path : {"Nested/Self", "Nested/A"}) {
    std::vector<std::string> errors;
    EXPECT_EQ(TemplateLibrary::Get(path, errors), nullptr) << path;
    ASSERT_FALSE(errors.empty()) << path;
    bool named = false;
    // The message may stand anywhere in the list, so every error is searched, not just the first.
    for (const auto& e : errors) named = named || e.find("nests itself") != std::string::npos;
    EXPECT_TRUE(named) << errors.front();
  }
}

}  // namespace

namespace {

TEST_F(TemplateCopy, TwoTemplatesMayReferToEachOther) {
  SceneObject* manager = TemplateLibrary::Get("Pair/Manager");
  ASSERT_NE(manager, nullptr);
  SceneObject* level = TemplateLibrary::Get("Pair/Level");
  ASSERT_NE(level, nullptr);
  // Comparing with the cached roots shows that a mutual reference resolves to the library's own
  // template, not to a second load of it.
  EXPECT_EQ(manager->GetComponent<Everything>()->prefab.get(), level);
  EXPECT_EQ(level->GetComponent<Everything>()->prefab.get(), manager);
}

}  // namespace

namespace {

TEST_F(TemplateCopy, ReparentingInsideATemplateUpdatesTheWholeSubtreesActivity) {
  ObjectTree tree;  // inert, like a loaded template
  std::vector<std::string> errors;
  const char* json = R"({"object": {"name": "a", "children": [
      {"name": "b", "children": [{"name": "c"}]}, {"name": "d", "active": false}]}})";
  ASSERT_TRUE(SceneBuilder::BuildDocument(json, "t.json", DocumentKind::Template, tree, errors));
  SceneObject* a = tree.roots.front().get();
  SceneObject* b = a->FindChild("b");
  SceneObject* c = a->FindChild("b/c");
  SceneObject* d = a->FindChild("d");
  // Without this check, an inactive c after the move would prove nothing.
  ASSERT_TRUE(c->activeInHierarchy());
  // d is inactive, so b becomes inactive through its new parent and c through b, two levels down.
  // Neither has its own flag changed, which is why moving b back under a is enough to revive both.
  b->SetParent(d);
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_FALSE(c->activeInHierarchy());
  b->SetParent(a);
  EXPECT_TRUE(c->activeInHierarchy());
}

}  // namespace

namespace {

TEST_F(TemplateCopy, AStaleReferenceStaysEmptyWhenItsSlotNowHoldsACopiedObject) {
  SceneObject* original = world.CreateObject("Original");
  auto* holder = original->AddComponent<Everything>();
  SceneObject* gone = world.CreateObject("Gone");
  // The handle is taken by value now, because gone must not be dereferenced after DestroyNow.
  const Handle stale = gone->handle();
  holder->target = gone;
  world.DestroyNow(gone);
  ASSERT_FALSE(holder->target);
  // The next object takes the dead one's slot, with a new generation, inside the copied tree.
  SceneObject* reused = world.CreateObject("Reused", original);
  // The case exists only if the slot is really reused, so the test stops here otherwise.
  ASSERT_EQ(reused->handle().index, stale.index);

  // The dead handle and the one of 'Reused' share an index and differ in generation, so a lookup
  // by index alone would redirect the dead reference to the new copy.
  SceneObject* copy = world.Instantiate(*original);
  EXPECT_FALSE(copy->GetComponent<Everything>()->target) << "the dead target must not come back as the copy of 'Reused'";
  EXPECT_FALSE(holder->target);
}

}  // namespace
