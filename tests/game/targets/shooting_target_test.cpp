/*
 * Checks how a target turns a world-space hit point into a score, how it draws a random aim point
 * inside a ring, how it reacts to a bullet, and how its face renderer and mesh come and go.
 * Scoring tests call the target directly and need no frame. Hit tests run BulletHit once and then
 * read the scene, the sound history and a snapshot taken inside the hit event, which is how the
 * order of effects is checked. Only the effect's lifetime and the mesh built on start depend on
 * stepping the world.
 */
#include "engine/scene/world.h"
#include "game/targets/shooting_target.h"
#include "game/targets/round_target_renderer.h"
#include "targets_fixture.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace game::testing {
namespace {

using ShootingTargetTest = TargetsTest;

// ---- scoring -----------------------------------------------------------------------------

TEST_F(ShootingTargetTest, RingScoresFollowTheDistanceFromTheTargetsOrigin) {
  ShootingTarget* target = RingTarget({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 1.0f, {2, 1, 50});
  const glm::vec3 origin{2, 1, 50};
  struct Case {
    glm::vec3 offset;
    int expected;
  };
  // Ten rings over radius 1 are 0.1 wide each, so a distance of 0.15 falls in the ring at index 1
  // and scores 9. The offset (0.3, 0.4) is nominally 0.5, right on a boundary, but adding it to
  // the origin (2, 1) in single precision leaves about 0.29999995 and 0.39999998. The distance
  // ends just below 0.5, hence 6 and not 5. Moving the origin can change that result.
  const std::vector<Case> cases = {
      {{0, 0, 0}, 10},       {{0.05f, 0, 0}, 10}, {{0, 0.15f, 0}, 9},    {{-0.95f, 0, 0}, 1},
      {{1.05f, 0, 0}, 0},    {{0, 0, 0.15f}, 9},   // the distance is three-dimensional
      {{0.3f, 0.4f, 0}, 6},  {{0, -0.999f, 0}, 1}, {{0, 0, -1.0f}, 0},   // the outer radius itself scores 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(target->GetRing(origin + c.offset), c.expected) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
}

TEST_F(ShootingTargetTest, APointOnABoundaryScoresTheOuterRing) {
  // Widths of 0.25 make every boundary exact in floating point.
  ShootingTarget* target = RingTarget({4, 3, 2, 1}, 1.0f);
  // A ring includes its inner radius and excludes its outer one: 0.25 / 0.25 = 1 picks index 1,
  // which carries 3, while 0.2499 still belongs to index 0.
  EXPECT_EQ(target->GetRing({0.25f, 0, 0}), 3);
  EXPECT_EQ(target->GetRing({0, 0.5f, 0}), 2);
  EXPECT_EQ(target->GetRing({0, -0.75f, 0}), 1);
  EXPECT_EQ(target->GetRing({0.2499f, 0, 0}), 4);
}

TEST_F(ShootingTargetTest, AMeshTargetScoresItsScoreWhereverItIsHit) {
  ShootingTarget* target = RingTarget({10, 9, 8});
  // With the Mesh type the ring list set up above no longer matters: the last point lies far
  // outside the radius of 1 and still scores 5.
  target->targetType = ShootingTargetType::Mesh;
  target->score = 5;
  for (glm::vec3 p : {glm::vec3(0), glm::vec3(0.5f, 0, 0), glm::vec3(30, -4, 2)}) EXPECT_EQ(target->GetRing(p), 5);
}

TEST_F(ShootingTargetTest, ATargetWithoutRingsScoresNothingAndHasNoRingPosition) {
  ShootingTarget* target = RingTarget({});
  EXPECT_EQ(target->GetRing({0, 0, 0}), 0);
  // The zero vector stands for "no such position", so a caller can't tell it from a real point at
  // the world origin.
  EXPECT_EQ(target->GetRingPosition(1), glm::vec3(0));
  EXPECT_EQ(target->GetRingData(0), nullptr);
}

TEST_F(ShootingTargetTest, GetRingDataEndsAtTheLastRing) {
  ShootingTarget* target = RingTarget({10, 9});
  ASSERT_NE(target->GetRingData(1), nullptr);
  EXPECT_EQ(target->GetRingData(1)->ring, 9);
  // Indices start at 0, so an index equal to the number of rings is already past the end and gives
  // null.
  EXPECT_EQ(target->GetRingData(2), nullptr);
}

// ---- ring positions (the opponent's aim) ------------------------------------------------------

TEST_F(ShootingTargetTest, RingPositionIsAlwaysInsideTheFirstRingCarryingTheValue) {
  // 8 is carried by rings 2 and 5; the first wins. The target is turned: the offset stays in x–y.
  ShootingTarget* target = RingTarget({10, 9, 8, 7, 6, 8, 4, 3, 2, 1}, 2.0f, {1, 2, 30});
  // With a turn of 60 degrees about y, an offset taken in the target's own axes would move z away
  // from 30, which the loop would notice.
  target->transform().SetEulerAngles({0, 60, 0});
  // The position is random, so many draws are needed to cover the ring. Ten rings over radius 2
  // are 0.2 wide: index 2 spans 0.4 to 0.6, while the second ring carrying 8, index 5, would give
  // 1.0 to 1.2.
  for (int draw = 0; draw < 500; ++draw) {
    const glm::vec3 p = target->GetRingPosition(8);
    ASSERT_FLOAT_EQ(p.z, 30.0f);
    ASSERT_EQ(target->GetRing(p), 8) << "draw " << draw;
    const float d = glm::distance(p, glm::vec3(1, 2, 30));
    ASSERT_GE(d, 0.4f - 1e-5f);
    ASSERT_LE(d, 0.6f + 1e-5f);
  }
}

TEST_F(ShootingTargetTest, RingPositionOfAValueNoRingCarriesIsTheZeroVector) {
  // The target stands away from the world origin so that a zero result can't be mistaken for its
  // own position.
  ShootingTarget* target = RingTarget({10, 9, 8}, 1.0f, {0, 0, 40});
  EXPECT_EQ(target->GetRingPosition(12), glm::vec3(0));
}

TEST_F(ShootingTargetTest, RingPositionDrawsRadiusThenTheTwoDirectionComponents) {
  ShootingTarget* target = RingTarget({10, 9}, 1.0f, {0, 0, 10});
  // Seeding directly before the call makes the replay below start from the same state. An extra
  // draw inside GetRingPosition, or another order of draws, would shift the sequence and break the
  // comparison.
  world->random().Seed(99);
  const glm::vec3 p = target->GetRingPosition(9);
  engine::Random replay(99);
  // The value 9 sits in the second of two rings, so its radius runs from 0.5 to 1.0.
  const float r = replay.Range(0.5f, 1.0f);
  const float a = replay.Range(-1.0f, 1.0f);
  const float b = replay.Range(-1.0f, 1.0f);
  // The direction is normalised before scaling, so the drawn radius is the exact distance from the
  // centre whatever the two components are.
  const glm::vec3 expected = glm::vec3(0, 0, 10) + glm::normalize(glm::vec3(a, b, 0)) * r;
  EXPECT_NEAR(p.x, expected.x, 1e-6f);
  EXPECT_NEAR(p.y, expected.y, 1e-6f);
  EXPECT_FLOAT_EQ(p.z, 10.0f);
}

// ---- hit reaction ------------------------------------------------------------------------

class BulletHitTest : public TargetsTest {
 protected:
  // The target is rolled by 30 degrees and scaled by 2 on purpose: a hole that simply inherited or
  // compensated for these would show it in its angles or its local scale.
  BulletHitTest() {
    target = RingTarget({10, 9, 8}, 1.0f, {0, 1, 20});
    target->transform().SetEulerAngles({0, 0, 30});
    target->transform().SetLocalScale({2, 2, 2});
    target->bulletHoles = Template("Targets/Hole");
    target->m_hitEffect = Template("Targets/Spark");
    target->hitAudio.audioClip = hitClip;
    target->destroyAudio.audioClip = destroyClip;
    target->m_onHit.AddListener([this] { OnHit(); });
  }

  // Runs inside the hit event and records what already exists at that moment; checks made after
  // BulletHit returns couldn't tell in which order things happened.
  void OnHit() {
    onHitSeen = true;
    activeWhenHitEventRan = target->gameObject()->activeSelf();
    holesWhenHitEventRan = Holes().size();
    sparksWhenHitEventRan = world->FindObject("Spark") != nullptr;
  }

  // Looks at direct children only and goes by name, whether they are active or not, so holes still
  // count after the target has been switched off.
  std::vector<engine::SceneObject*> Holes() const {
    std::vector<engine::SceneObject*> holes;
    for (std::size_t i = 0; i < target->gameObject()->childCount(); ++i)
      if (target->gameObject()->child(i)->name() == "Hole") holes.push_back(target->gameObject()->child(i));
    return holes;
  }

  std::shared_ptr<engine::AudioClip> hitClip = engine::AudioClip::Create("hit", 0.2);
  std::shared_ptr<engine::AudioClip> destroyClip = engine::AudioClip::Create("destroy", 0.2);
  ShootingTarget* target = nullptr;
  bool onHitSeen = false;
  bool activeWhenHitEventRan = false;
  std::size_t holesWhenHitEventRan = 0;
  bool sparksWhenHitEventRan = false;
};

TEST_F(BulletHitTest, AHitLeavesAnUprightHoleJustInFrontAndRaisesTheHitEventLast) {
  const glm::vec3 hit{0.3f, 1.2f, 20};
  target->BulletHit(hit);

  const std::vector<engine::SceneObject*> holes = Holes();
  ASSERT_EQ(holes.size(), 1u);
  const engine::Transform& hole = holes[0]->transform();
  // The hole sits 0.002 towards negative z from the hit point, which keeps it just off the
  // surface.
  EXPECT_NEAR(glm::distance(hole.position(), hit + glm::vec3(0, 0, -0.002f)), 0.0f, 1e-5f);
  const glm::vec3 euler = hole.eulerAngles();
  for (int axis = 0; axis < 3; ++axis) {
    // Angles may be reported in 0 to 360, where a tiny negative turn reads as 359.999; folding the
    // upper half to negative values lets it compare as nearly 0.
    const float a = euler[axis] > 180 ? euler[axis] - 360 : euler[axis];
    EXPECT_NEAR(a, 0.0f, 1e-3f) << axis;
  }
  // A local scale of 1 under a parent scaled by 2 means the hole grows with the target; keeping
  // its world size would have left 0.5 here.
  EXPECT_EQ(hole.localScale(), glm::vec3(1));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"hit"});
  EXPECT_TRUE(target->gameObject()->activeSelf());

  EXPECT_TRUE(onHitSeen);
  EXPECT_EQ(holesWhenHitEventRan, 1u);
  EXPECT_TRUE(sparksWhenHitEventRan);
}

TEST_F(BulletHitTest, TheHitEffectStandsAtTheHitWithoutAParentFor1Point3Seconds) {
  const glm::vec3 hit{0.3f, 1.2f, 20};
  target->BulletHit(hit);
  engine::SceneObject* spark = world->FindObject("Spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->parent(), nullptr);
  EXPECT_EQ(spark->transform().position(), hit);
  // The reference turns false once the object is destroyed, whereas the raw pointer must not be
  // used after that.
  engine::Ref<engine::SceneObject> sparkRef(spark);
  // Frames are 0.125 s long, so 1.25 is the last frame before the 1.3 s limit and 1.375 the first
  // one after it.
  RunTo(1.25f);
  EXPECT_TRUE(sparkRef);
  RunTo(1.375f);
  EXPECT_FALSE(sparkRef);
}

TEST_F(BulletHitTest, ADestroyingHitDeactivatesTheTargetPlaysTheDestroySoundAndStillMarksIt) {
  target->isHitDestroy = true;
  target->BulletHit({0, 1, 20});
  // The target is only deactivated, not destroyed, so reading it and its children afterwards is
  // still valid.
  EXPECT_FALSE(target->gameObject()->activeSelf());
  EXPECT_FALSE(activeWhenHitEventRan);
  // The destroy sound replaces the hit sound; the two aren't played together.
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"destroy"});
  EXPECT_EQ(Holes().size(), 1u);
  EXPECT_TRUE(onHitSeen);
}

TEST_F(BulletHitTest, WithoutHoleOrEffectTemplatesAHitOnlySoundsAndRaisesTheEvent) {
  // Both templates are optional, and clearing them must not hold back the sound or the event.
  target->bulletHoles.Reset();
  target->m_hitEffect.Reset();
  target->BulletHit({0, 1, 20});
  EXPECT_TRUE(Holes().empty());
  EXPECT_EQ(world->FindObject("Spark"), nullptr);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"hit"});
  EXPECT_TRUE(onHitSeen);
}

TEST_F(BulletHitTest, HolesAccumulateAndMoveWithTheTarget) {
  target->BulletHit({0, 1, 20});
  target->BulletHit({0.2f, 1, 20});
  ASSERT_EQ(Holes().size(), 2u);
  // The hole's world position is compared, so the shift of one unit can only come from its being a
  // child of the target.
  const glm::vec3 before = Holes()[1]->transform().position();
  target->transform().SetPosition(target->transform().position() + glm::vec3(1, 0, 0));
  EXPECT_NEAR(glm::distance(Holes()[1]->transform().position(), before + glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

// ---- authoring ---------------------------------------------------------------------------

TEST_F(ShootingTargetTest, AddingTheRendererMakesOneNamedChildWithTheMeshAndRemovingDestroysIt) {
  ShootingTarget* target = RingTarget({10, 9, 8}, 1.0f, {0, 0, 5});
  target->AddRoundTargetRenderer();
  RoundTargetRenderer* renderer = target->roundTargetRenderer();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->gameObject()->name(), "RoundTargetRenderer");
  EXPECT_EQ(renderer->gameObject()->parent(), target->gameObject());
  EXPECT_EQ(renderer->transform().localPosition(), glm::vec3(0));
  ASSERT_TRUE(renderer->meshFilter);
  ASSERT_TRUE(renderer->meshFilter->sharedMesh());
  EXPECT_GT(renderer->meshFilter->sharedMesh()->vertexCount(), 0u);

  target->AddRoundTargetRenderer();   // already there: nothing new
  EXPECT_EQ(target->gameObject()->childCount(), 1u);

  target->RemoveTargetRenderer();
  // No frame runs between the removal and this check, so the child has to be gone at once.
  EXPECT_EQ(target->gameObject()->childCount(), 0u);
  EXPECT_EQ(target->roundTargetRenderer(), nullptr);
}

TEST_F(ShootingTargetTest, AddingTheRendererAdoptsOneAlreadyAmongTheDescendants) {
  ShootingTarget* target = RingTarget({10});
  // The existing renderer sits on a child with another name, so it has to be found by its
  // component; a search by name would add a second child.
  engine::SceneObject* face = world->CreateObject("Face", target->gameObject());
  auto* existing = face->AddComponent<RoundTargetRenderer>();
  target->AddRoundTargetRenderer();
  EXPECT_EQ(target->roundTargetRenderer(), existing);
  EXPECT_EQ(target->gameObject()->childCount(), 1u);
}

TEST_F(ShootingTargetTest, ValidationDuringAGameLeavesTheMeshAlone) {
  ShootingTarget* target = RingTarget({10, 9});
  target->AddRoundTargetRenderer();
  // The count is copied as a number, because the mesh object itself could be changed in place.
  const std::size_t before = target->roundTargetRenderer()->meshFilter->sharedMesh()->vertexCount();
  target->ringDatas.push_back({});
  target->OnValidate();
  EXPECT_EQ(target->roundTargetRenderer()->meshFilter->sharedMesh()->vertexCount(), before);
}

TEST_F(ShootingTargetTest, ValidationOfATemplateRebuildsItsRendererAndACopyBuildsItsOwnOnStart) {
  engine::SceneObject* faced = Template("Targets/FacedTarget");
  ASSERT_NE(faced, nullptr);
  auto* target = faced->GetComponent<ShootingTarget>();
  target->OnValidate();
  // Holding the shared pointer keeps the template's mesh alive for the comparisons after the copy
  // has built its own.
  const std::shared_ptr<engine::Mesh> authored = target->roundTargetRenderer()->meshFilter->sharedMesh();
  ASSERT_TRUE(authored);
  EXPECT_EQ(authored->vertexCount(), 8u * (3 + 4) + 4 + 16);

  engine::SceneObject* copy = world->Instantiate(*faced);
  auto* live = copy->GetComponent<ShootingTarget>();
  // The copy must refer to its own child renderer; a reference still pointing into the template
  // would make the rebuild alter the shared original.
  ASSERT_EQ(live->roundTargetRenderer()->gameObject()->parent(), copy);
  // The ring is removed before the copy's first frame, so the mesh built on start reflects the
  // shorter list: 28 vertices against the template's 76.
  live->ringDatas.pop_back();
  Step();
  const std::shared_ptr<engine::Mesh> built = live->roundTargetRenderer()->meshFilter->sharedMesh();
  EXPECT_NE(built, authored);
  EXPECT_EQ(built->vertexCount(), 8u * 3 + 4);
  EXPECT_EQ(authored->vertexCount(), 8u * (3 + 4) + 4 + 16) << "the template's mesh is left as it was";
}

}  // namespace
}  // namespace game::testing
