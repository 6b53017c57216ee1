/*
 * Pins down the conventions of transforms: +z is forward, Euler angles are in degrees, and a
 * child's pose passes through its parent's scale, rotation and position. The tests set a pose
 * through one accessor and read it through another, comparing with a tolerance because rotations
 * round in float. The last test turns to the hierarchy itself: lookup by path, sibling order and
 * the refusal of cycles.
 */
#include <gtest/gtest.h>

#include "test_components.h"

using namespace engine;
using namespace scene_test;

namespace {

// Compares each component with an absolute tolerance; callers widen it after a round trip through
// Euler angles, which loses more precision.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public SceneTest {};

// One rotation in degrees with the forward axis it must give; why is printed if the case fails.
struct AxisCase {
  glm::vec3 euler;
  glm::vec3 forward;
  const char* why;
};

TEST_F(TransformTest, EulerAnglesTurnTheForwardAxisAsTheGameExpects) {
  // Both the sine and the cosine of 45 degrees, about 0.7071.
  const float s = std::sqrt(0.5f);
  // The last case fixes the order of rotations. Pitching by -30 first lifts +z to (0, 0.5, 0.866),
  // and the turn by 90 about y then carries the z part to x, giving (0.866, 0.5, 0). Turning first
  // would put forward on +x, where a rotation about x leaves it.
  const AxisCase cases[] = {
      {{0, 0, 0}, {0, 0, 1}, "identity looks along +z"},
      {{0, 90, 0}, {1, 0, 0}, "positive y turns +z towards +x (view turns right)"},
      {{0, -90, 0}, {-1, 0, 0}, "negative y turns left"},
      {{90, 0, 0}, {0, -1, 0}, "positive x turns +z towards -y (looks down)"},
      {{45, 0, 0}, {0, -s, s}, "half way down"},
      {{0, 45, 0}, {s, 0, s}, "half way right"},
      {{0, 0, 90}, {0, 0, 1}, "z rolls without moving forward"},
      {{-30, 90, 0}, {std::cos(glm::radians(30.0f)), 0.5f, 0}, "look up after turning right"},
  };
  SceneObject* o = world.CreateObject("o");
  for (const AxisCase& c : cases) {
    // The object is reused, so setting angles has to replace the previous rotation and not add to
    // it.
    o->transform().SetEulerAngles(c.euler);
    SCOPED_TRACE(c.why);
    ExpectNear(o->transform().forward(), c.forward);
  }
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  const glm::vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {80, 270, 5}, {0, 359, 0}, {30, 0, 0}};
  SceneObject* o = world.CreateObject("o");
  for (glm::vec3 e : cases) {
    o->transform().SetEulerAngles(e);
    // Different triples can describe one rotation, so the comparison below applies both to a
    // vector that lies on no axis; a vector on an axis would hide a turn about it.
    glm::vec3 back = o->transform().eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      // The range is half open: a full turn must read as 0, not 360.
      EXPECT_LT(back[i], 360.0f);
    }
    // Same rotation, whatever the representation.
    ExpectNear(QuatFromEuler(back) * glm::vec3(0.3f, 0.5f, 0.7f), QuatFromEuler(e) * glm::vec3(0.3f, 0.5f, 0.7f), 1e-4f);
  }
  o->transform().SetEulerAngles({-10, -20, 0});
  // Here the numbers themselves are checked: -10 + 360 = 350 and -20 + 360 = 340.
  ExpectNear(o->transform().eulerAngles(), {350, 340, 0}, 1e-3f);
}

TEST_F(TransformTest, RightAndUpFollowTheRotation) {
  SceneObject* o = world.CreateObject("o");
  o->transform().SetEulerAngles({0, 90, 0});
  // The turn that takes +z to +x takes +x to -z.
  ExpectNear(o->transform().right(), {0, 0, -1});
  ExpectNear(o->transform().up(), {0, 1, 0});
  o->transform().SetEulerAngles({0, 0, 90});
  ExpectNear(o->transform().right(), {0, 1, 0});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  SceneObject* o = world.CreateObject("o");
  o->transform().SetPosition({1, 2, 3});
  // Seen from (1, 2, 3) these lie straight ahead, straight to the right, off all axes, and
  // straight up. The last runs along the world's up axis, where up cannot help to choose the roll,
  // yet forward must still be right.
  const glm::vec3 targets[] = {{1, 2, 10}, {5, 2, 3}, {-4, 7, -1}, {1, 10, 3}};
  for (glm::vec3 t : targets) {
    o->transform().LookAt(t);
    ExpectNear(o->transform().forward(), glm::normalize(t - glm::vec3(1, 2, 3)));
  }
  // A level target right after the vertical one shows that no roll is left over.
  o->transform().LookAt({1, 2, 10});
  ExpectNear(o->transform().up(), {0, 1, 0});
}

TEST_F(TransformTest, TranslateAlongOwnOrWorldAxes) {
  SceneObject* o = world.CreateObject("o");
  o->transform().SetEulerAngles({0, 90, 0});
  o->transform().Translate({0, 0, 2});  // own forward is world +x
  ExpectNear(o->transform().position(), {2, 0, 0});
  o->transform().Translate({0, 0, 2}, Space::World);
  ExpectNear(o->transform().position(), {2, 0, 2});
  // Adds to the existing 90 degrees, so the object faces 180 degrees from +z.
  o->transform().Rotate({0, 90, 0});
  ExpectNear(o->transform().forward(), {0, 0, -1});
}

TEST_F(TransformTest, ChildWorldPoseComposesWithParents) {
  SceneObject* parent = world.CreateObject("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  SceneObject* child = world.CreateObject("c", parent);
  child->transform().SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is doubled to (0, 0, 2), turned to (2, 0, 0) and moved by 10 to x = 12.
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  child->transform().SetPosition({10, 0, 4});
  // The way back: the offset from the parent is (0, 0, 4), undoing the turn gives (-4, 0, 0), and
  // undoing the scale gives (-2, 0, 0).
  ExpectNear(child->transform().localPosition(), {-2, 0, 0});
  ExpectNear(parent->transform().InverseTransformPoint(parent->transform().TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
  SceneObject* parent = world.CreateObject("p");
  parent->transform().SetPosition({5, 0, 0});
  parent->transform().SetEulerAngles({0, 45, 0});
  SceneObject* keep = world.CreateObject("keep");
  keep->transform().SetPosition({1, 2, 3});
  // With true the local pose is recalculated so that the world pose stays put, although the parent
  // is both moved and turned.
  keep->SetParent(parent, true);
  ExpectNear(keep->transform().position(), {1, 2, 3});
  ExpectNear(keep->transform().forward(), {0, 0, 1});
  SceneObject* reset = world.CreateObject("reset");
  reset->transform().SetLocalPosition({1, 2, 3});
  // With false the local numbers stay and are read in the parent's space, so the object moves in
  // the world.
  reset->SetParent(parent, false);
  ExpectNear(reset->transform().localPosition(), {1, 2, 3});
  ExpectNear(reset->transform().position(), parent->transform().TransformPoint({1, 2, 3}));
}

TEST_F(TransformTest, HierarchyFindSiblingsAndCycles) {
  SceneObject* a = world.CreateObject("a");
  SceneObject* b = world.CreateObject("b", a);
  SceneObject* c = world.CreateObject("c", b);
  SceneObject* d = world.CreateObject("d", a);
  EXPECT_EQ(a->FindChild("b"), b);
  EXPECT_EQ(a->FindChild("b/c"), c);
  EXPECT_EQ(a->FindChild("c"), nullptr);  // only direct children by plain name
  EXPECT_EQ(a->FindChild("b/x"), nullptr);
  EXPECT_EQ(a->transform().Find("b/c"), &c->transform());
  EXPECT_EQ(d->siblingIndex(), 1);
  d->transform().SetAsFirstSibling();
  EXPECT_EQ(a->child(0), d);
  // b was at 0 and d at 1; moving d to the front pushes b back by one.
  EXPECT_EQ(b->siblingIndex(), 1);
  LogCapture log;
  a->SetParent(c);  // a cycle is refused
  // c lies below a, so the refused call must leave a as a root with its tree intact.
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
  EXPECT_TRUE(c->IsDescendantOf(*a));
}

}  // namespace
