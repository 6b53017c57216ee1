// Which colliders a query sees, and in what order: activity, enabling, destruction, layers,
// distance limits, triggers, several colliders, bad rays, separate worlds, scene data.
#include "physics_test_support.h"

#include "engine/core/log.h"
#include "engine/scene/scene_loader.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <new>

using namespace engine;
using namespace physics_test;

namespace {

// Checks which colliders a ray query reports and in which order, mostly by lining shapes up on the
// +z axis and casting from the origin. A test changes one thing, such as activity, layer or
// lifetime, and queries again at once, so a stale collider list shows up as a wrong count.
// Expected distances follow from the shapes' sizes: the near surface counts, not the centre. The
// world tests at the end build their own worlds in place of the fixture's, since they look at
// world lifetime and scene loading.
class QueryTest : public PhysicsTest {
 protected:
  std::size_t CountAhead() { return All({0, 0, 0}, {0, 0, 1}).size(); }
};

TEST_F(QueryTest, SeveralCollidersComeNearestFirstOneEntryEach) {
  // Created out of distance order, farthest first, so that a list left in creation order would
  // fail the checks below.
  auto* far = Box({0, 0, 20});
  auto* near = Box({0, 0, 5});
  auto* sphere = Place<SphereCollider>({0, 0, 10});
  auto* capsule = Place<CapsuleCollider>({0, 0, 15});
  Box({0, 5, 12});   // off the ray
  std::vector<RaycastHit> hits = All({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider, near);
  EXPECT_EQ(hits[1].collider, sphere);
  EXPECT_EQ(hits[2].collider, capsule);
  EXPECT_EQ(hits[3].collider, far);
  // Centre minus 0.5 each time: half the unit box, or the default radius of the sphere and of the
  // capsule's side. The box at z = 5 gives 4.5 and the one at z = 20 gives 19.5.
  const float expected[] = {4.5f, 9.5f, 14.5f, 19.5f};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(hits[i].distance, expected[i], 1e-5f) << i;

  RaycastHit nearest;
  ASSERT_TRUE(Physics::Raycast(world, {{0, 0, 0}, {0, 0, 1}}, nearest));
  EXPECT_EQ(nearest.collider, near);
}

TEST_F(QueryTest, TwoCollidersOnOneObjectAreTwoHits) {
  auto* box = Box({0, 0, 5});
  auto* sphere = box->object().AddComponent<SphereCollider>();
  // The sphere now reaches from z = 3 to z = 7 and is entered before the box face at 4.5, so it
  // comes first although it was added second.
  sphere->radius = 2;
  std::vector<RaycastHit> hits = All({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, sphere);
  EXPECT_EQ(hits[1].collider, box);
  EXPECT_EQ(hits[0].object, hits[1].object);
}

TEST_F(QueryTest, InactiveObjectsAndDisabledCollidersAreIgnored) {
  auto* box = Box({0, 0, 5});
  SceneObject* parent = world.CreateObject("parent");
  auto* child = Place<SphereCollider>({0, 0, 10}, parent);
  ASSERT_EQ(CountAhead(), 2u);

  box->object().SetActive(false);
  EXPECT_EQ(CountAhead(), 1u);
  // Only the parent's own flag changes; the child's collider stays enabled, yet it must drop out
  // as well.
  parent->SetActive(false);   // the child is inactive through its parent
  EXPECT_EQ(CountAhead(), 0u);
  // The count follows activity too: both colliders still exist here, but neither takes part in
  // queries.
  EXPECT_EQ(Physics::ColliderCount(world), 0u);

  parent->SetActive(true);
  box->object().SetActive(true);
  EXPECT_EQ(CountAhead(), 2u);

  // Switches off the component alone while its object stays active; the box is the one hit left.
  child->SetEnabled(false);
  EXPECT_EQ(CountAhead(), 1u);
  child->SetEnabled(true);
  EXPECT_EQ(CountAhead(), 2u);

  // Reparented under an inactive object, then back.
  SceneObject* hidden = world.CreateObject("hidden");
  hidden->SetActive(false);
  box->object().SetParent(hidden);
  // The one hit left is the child sphere at z = 10. The box's own active flag is still set, so the
  // new parent alone hides it.
  EXPECT_EQ(CountAhead(), 1u);
  box->object().SetParent(nullptr);
  EXPECT_EQ(CountAhead(), 2u);

  // A collider added to an inactive object waits for it.
  box->object().SetActive(false);
  auto* late = box->object().AddComponent<SphereCollider>();
  // Still just the child sphere: neither the box nor the new sphere on the inactive object may
  // show up.
  EXPECT_EQ(CountAhead(), 1u);
  box->object().SetActive(true);
  std::vector<RaycastHit> hits = All({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 3u);
  // The new sphere and the box share their entry point; either may come first.
  EXPECT_TRUE(hits[0].collider == late || hits[1].collider == late);
  // Both are entered at z = 4.5, the box by its face and the sphere by its radius of 0.5, so their
  // order is left open and only the equal distances are checked.
  EXPECT_FLOAT_EQ(hits[0].distance, hits[1].distance);
}

TEST_F(QueryTest, DestroyedCollidersLeaveTheQueries) {
  auto* a = Box({0, 0, 5});
  auto* b = Box({0, 0, 10});
  auto* c = Box({0, 0, 15});
  ASSERT_EQ(Physics::ColliderCount(world), 3u);

  world.Destroy(&a->object());   // deferred: still there until the frame's destroy step
  EXPECT_EQ(CountAhead(), 3u);
  // One frame step carries out the pending destruction; the step's length plays no part in the
  // counts.
  world.Step(0.016f);
  EXPECT_EQ(CountAhead(), 2u);

  b->object().RemoveComponent(b);   // a component alone, at once
  std::vector<RaycastHit> hits = All({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, c);

  // Unlike Destroy, this takes effect before the next query, with no step in between.
  world.DestroyNow(&c->object());
  EXPECT_EQ(CountAhead(), 0u);
  EXPECT_EQ(Physics::ColliderCount(world), 0u);
}

// Seen from a component's disable handler on the same object, whichever runs first.
class QueriesWhenDisabled : public Component {
  LONGSHOT_COMPONENT(QueriesWhenDisabled)
 public:
  // A value no query in this test can return, so reading 0 afterwards also proves that the handler
  // ran.
  std::size_t seen = 99;

 protected:
  void OnDisable() override {
    std::vector<RaycastHit> hits;
    // The same ray as the other tests use, cast while the object is still in the middle of going
    // inactive.
    seen = Physics::RaycastAll(*world(), {{0, 0, 0}, {0, 0, 1}}, hits);
  }
};

TEST_F(QueryTest, AnObjectGoingInactiveIsGoneForItsOwnDisableHandlers) {
  SceneObject* o = world.CreateObject("o");
  o->transform().SetLocalPosition({0, 0, 5});
  auto* before = o->AddComponent<QueriesWhenDisabled>();   // its handler runs before the collider's
  o->AddComponent<BoxCollider>();
  auto* after = o->AddComponent<QueriesWhenDisabled>();
  o->SetActive(false);
  // Both handlers must see nothing, the one added before the collider and the one added after it.
  // The collider therefore has to leave the queries before the first handler runs, not when its
  // own turn comes.
  EXPECT_EQ(before->seen, 0u);
  EXPECT_EQ(after->seen, 0u);
}

TEST_F(QueryTest, CopiesOfAnObjectCarryTheirCollidersShapes) {
  auto* capsule = Place<CapsuleCollider>({0, 0, 5});
  capsule->radius = 0.25f;
  // Axis 2 is z, so the capsule lies along the ray and its cap, not its side, is hit first.
  capsule->direction = 2;
  capsule->height = 3;
  capsule->isTrigger = true;
  auto* mesh = capsule->object().AddComponent<MeshCollider>();
  mesh->SetMesh({{-5, -5, 0}, {5, -5, 0}, {0, 5, 0}}, {0, 1, 2});

  SceneObject* copy = world.Instantiate(capsule->object());
  copy->transform().SetPosition({20, 0, 5});
  // The copy must be found with the original inactive, so its colliders have to be in the queries
  // on their own account.
  capsule->object().SetActive(false);

  std::vector<RaycastHit> hits = All({20, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object, copy);
  EXPECT_EQ(hits[0].collider->typeName(), "CapsuleCollider");
  EXPECT_NEAR(hits[0].distance, 3.5f, 1e-5f);   // half of height 3 along z
  EXPECT_TRUE(hits[0].collider->isTrigger);
  EXPECT_EQ(hits[1].collider->typeName(), "MeshCollider");
  EXPECT_NEAR(hits[1].distance, 5, 1e-5f);
  // At y = 0.3 the ray passes over a capsule of radius 0.25 but still crosses the large triangle,
  // giving one hit. With the default radius of 0.5 there would be two.
  EXPECT_EQ(All({20, 0.3f, 0}, {0, 0, 1}).size(), 1u) << "radius 0.25 was copied";
}

TEST_F(QueryTest, LayerMaskSelectsObjectsByLayer) {
  auto* on0 = Box({0, 0, 5});
  auto* on3 = Box({0, 0, 10});
  auto* on31 = Box({0, 0, 15});
  on3->object().SetLayer(3);
  // The highest bit of the 32-bit mask. The case for it shifts an unsigned 1, and the value must
  // come through the query without being lost.
  on31->object().SetLayer(31);
  struct MaskCase {
    std::uint32_t mask;
    std::vector<Collider*> expected;
  };
  // Bit n of the mask admits layer n. The first box is never given a layer and is found by mask 1,
  // so new objects start on layer 0. Expected lists are written nearest first, because they are
  // compared entry by entry.
  const MaskCase cases[] = {
      {~0u, {on0, on3, on31}},
      {1u << 3, {on3}},
      {~(1u << 3), {on0, on31}},
      {1u << 31, {on31}},
      {1u, {on0}},
      {0u, {}},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.mask);
    std::vector<RaycastHit> hits = All({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, c.mask);
    ASSERT_EQ(hits.size(), c.expected.size());
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].collider, c.expected[i]);
  }
}

TEST_F(QueryTest, MaxDistanceIsInclusiveAndMeasuredAlongTheRay) {
  Box({0, 0, 5.5f});    // near face at exactly 5
  Box({0, 0, 10.5f});   // near face at exactly 10
  struct DistanceCase {
    float maxDistance;
    std::size_t count;
  };
  // Both face distances are exact in float, so a limit of 5 or 10 tests true equality, while 4.99
  // and 9.99 fall just short. Zero, negative and NaN limits find nothing.
  const DistanceCase cases[] = {{Physics::kInfinity, 2}, {10, 2}, {9.99f, 1}, {5, 1}, {4.99f, 0}, {0, 0}, {-1, 0},
                                {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE(c.maxDistance);
    // The direction has length 7 on purpose. Were the limit counted in multiples of the direction,
    // 4.99 would reach z = 34.93 and both boxes would be hit.
    EXPECT_EQ(All({0, 0, 0}, {0, 0, 7}, c.maxDistance).size(), c.count) << "direction length must not matter";
  }
  // A slanted ray: the limit applies to the distance along it, not along z.
  EXPECT_EQ(All({0, 0, 0}, {0.05f, 0, 1}, 5.0f).size(), 0u);
}

TEST_F(QueryTest, TriggersAreHitUnlessTheQueryIgnoresThem) {
  auto* trigger = Box({0, 0, 5});
  trigger->isTrigger = true;
  auto* solid = Box({0, 0, 10});
  std::vector<RaycastHit> hits;
  // With no trigger argument the trigger counts as a hit like the solid box.
  EXPECT_EQ(Physics::RaycastAll(world, {{0, 0, 0}, {0, 0, 1}}, hits), 2u);
  ASSERT_EQ(Physics::RaycastAll(world, {{0, 0, 0}, {0, 0, 1}}, hits, Physics::kInfinity, Physics::kAllLayers,
                                TriggerQuery::Ignore),
            1u);
  EXPECT_EQ(hits[0].collider, solid);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world, {{0, 0, 0}, {0, 0, 1}}, hit, Physics::kInfinity, Physics::kAllLayers,
                               TriggerQuery::Ignore));
  // The trigger is nearer, so the single-hit query has to look past it and not stop at the first
  // collider it meets.
  EXPECT_EQ(hit.collider, solid);
}

TEST_F(QueryTest, BadRaysFindNothingAndLeaveTheHitAlone) {
  Box({0, 0, 5});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // In turn: no direction, NaN in the origin, NaN in the direction, an infinite origin and an
  // infinite direction. The box is in place so that a query which let such a ray through would
  // have something to find.
  const Ray rays[] = {{{0, 0, 0}, {0, 0, 0}}, {{nan, 0, 0}, {0, 0, 1}}, {{0, 0, 0}, {0, nan, 1}},
                      {{0, 0, -inf}, {0, 0, 1}}, {{0, 0, 0}, {0, 0, inf}}};
  for (const Ray& ray : rays) {
    // Starts with three entries, so the emptiness check shows that a rejected ray still clears the
    // list.
    std::vector<RaycastHit> hits(3);
    EXPECT_EQ(Physics::RaycastAll(world, ray, hits), 0u);
    EXPECT_TRUE(hits.empty());
    RaycastHit hit;
    // A marker: when the single-hit query fails, the caller's hit must keep its old contents,
    // unlike the list above.
    hit.distance = 42;
    EXPECT_FALSE(Physics::Raycast(world, ray, hit));
    EXPECT_EQ(hit.distance, 42);
  }
}

TEST_F(QueryTest, RaycastAllReplacesWhatTheListHeld) {
  Box({0, 0, 5});
  // Five old entries must give way to the single new one; appending would leave six.
  std::vector<RaycastHit> hits(5);
  EXPECT_EQ(Physics::RaycastAll(world, {{0, 0, 0}, {0, 0, 1}}, hits), 1u);
  EXPECT_EQ(hits.size(), 1u);
}

TEST(PhysicsWorlds, EachWorldSeesOnlyItsOwnColliders) {
  // The first world lives in storage of our own, so that a second one can be made at the very
  // address it had: a list left registered under that address would show up there.
  alignas(World) std::byte storage[sizeof(World)];
  // Placement new only borrows the storage, so nothing ends this world by itself: each one built
  // here needs its explicit destructor call before the storage is used again or goes out of scope.
  World* first = new (storage) World;
  first->CreateObject("a")->AddComponent<BoxCollider>();
  {
    World second;
    second.CreateObject("b")->AddComponent<SphereCollider>();
    second.CreateObject("c")->AddComponent<SphereCollider>();
    EXPECT_EQ(Physics::ColliderCount(*first), 1u);
    EXPECT_EQ(Physics::ColliderCount(second), 2u);
    std::vector<RaycastHit> hits;
    ASSERT_EQ(Physics::RaycastAll(second, {{0, 0, -5}, {0, 0, 1}}, hits), 2u);
    // The colliders of both worlds sit at the origin, so a box from the first world would lie on
    // this ray too.
    EXPECT_NE(hits[0].collider->typeName(), "BoxCollider");
  }
  // The second world has been destroyed by now, and its end must not take the first world's
  // collider with it.
  EXPECT_EQ(Physics::ColliderCount(*first), 1u);
  first->~World();
  World* reused = new (storage) World;
  EXPECT_EQ(Physics::ColliderCount(*reused), 0u) << "a closed world leaves nothing registered";
  reused->~World();
}

TEST(PhysicsSceneData, CollidersLoadFromSceneFilesByTypeName) {
  // Comes before the load because the scene text names the colliders by type.
  RegisterPhysicsComponents();
  World world;
  const std::string scene = R"({ "objects": [
    { "name": "wall", "position": [0, 0, 10], "layer": 2,
      "components": [ { "type": "BoxCollider", "fields": { "center": [0, 0, 1], "size": [4, 4, 2], "isTrigger": true } } ] },
    { "name": "ball", "position": [0, 0, 5],
      "components": [ { "type": "SphereCollider", "fields": { "radius": 1 } } ] },
    { "name": "pole", "position": [0, 0, 3],
      "components": [ { "type": "CapsuleCollider", "fields": { "radius": 0.25, "height": 4, "direction": 0 } } ] },
    { "name": "plate", "position": [0, 0, 20],
      "components": [ { "type": "MeshCollider", "fields": {
          "vertices": [[-1, -1, 0], [1, -1, 0], [0, 1, 0]], "triangles": [0, 1, 2] } } ] }
  ] })";
  ASSERT_TRUE(world.LoadSceneFromJson("Physics", scene, "Physics.json"));
  std::vector<RaycastHit> hits;
  ASSERT_EQ(Physics::RaycastAll(world, {{0, 0, 0}, {0, 0, 1}}, hits), 4u);
  EXPECT_EQ(hits[0].object->name(), "pole");
  // The pole lies along x, so the ray meets its side: 3 - 0.25 = 2.75. Had the direction field
  // been ignored, this distance would be the same for an upright capsule.
  EXPECT_NEAR(hits[0].distance, 2.75f, 1e-5f);
  EXPECT_EQ(hits[1].object->name(), "ball");
  EXPECT_NEAR(hits[1].distance, 4, 1e-5f);
  EXPECT_EQ(hits[2].object->name(), "wall");
  // Object z 10 plus centre offset 1 minus half the depth of 2 gives a near face at z = 10.
  EXPECT_NEAR(hits[2].distance, 10, 1e-5f);
  EXPECT_TRUE(hits[2].collider->isTrigger);
  EXPECT_EQ(hits[3].object->name(), "plate");
  EXPECT_EQ(hits[3].triangleIndex, 0);

  const std::string bad = R"({ "objects": [ { "name": "x",
      "components": [ { "type": "SphereCollider", "fields": { "radius": "big", "centre": [0, 0, 0] } } ] } ] })";
  // The text has two faults, a string where a number belongs and a field name the collider does
  // not have. Both must be named in the errors of one load, so loading may not stop at the first.
  LogCapture log;
  EXPECT_FALSE(world.LoadSceneFromJson("Bad", bad, "Bad.json"));
  std::string errors;
  for (const std::string& e : world.lastLoadErrors()) errors += e + "\n";
  EXPECT_NE(errors.find("radius"), std::string::npos) << errors;
  EXPECT_NE(errors.find("centre"), std::string::npos) << errors;
  EXPECT_EQ(Physics::RaycastAll(world, {{0, 0, 0}, {0, 0, 1}}, hits), 4u) << "the failed load kept the scene";
}

}  // namespace
