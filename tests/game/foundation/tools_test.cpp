/*
 * Checks time formatting, layer changes, camera lookup, transform setters and component lookup.
 * Apart from the formatting, the tests share a fixture that rebuilds a chain of root, child and
 * grandchild, all on layer 2, for each test. Calls with a null target and no expectation around
 * them pass simply by returning.
 */
#include "game/foundation/util.h"
#include "game/foundation/vok_tools.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(VokTools, TimeString) {
  struct Case {
    int second;
    int strCount;
    const char* expected;
  };
  // strCount keeps that many fields counted from the seconds. 3725 s is 1 h 2 min 5 s, so 2 gives
  // "02:05": the hour is dropped, not added to the minutes. Counts of 0 and 7 fall back to all
  // three fields. Hours may grow past two digits, as 444600 s is 123 h 30 min.
  const Case cases[] = {
      {3725, 3, "01:02:05"}, {3725, 2, "02:05"},     {59, 1, "59"},        {0, 3, "00:00:00"},
      {0, 2, "00:00"},       {0, 1, "00"},           {5, 1, "05"},         {600, 2, "10:00"},
      {3725, 0, "01:02:05"}, {3725, 7, "01:02:05"},  {360000, 3, "100:00:00"}, {3599, 2, "59:59"},
      {3600, 2, "00:00"},    {444600, 3, "123:30:00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vok_Tools::TimeString(c.second, c.strCount), c.expected) << c.second << " / " << c.strCount;
  EXPECT_EQ(Vok_Tools::TimeString(3725), "01:02:05");
}

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = world.CreateObject("root");
    child = world.CreateObject("child", root);
    grandchild = world.CreateObject("grandchild", child);
    // The tests set layers other than 2, so a 2 read back means the object was not touched.
    for (auto* o : {root, child, grandchild}) o->SetLayer(2);
  }
  engine::World world;
  engine::SceneObject* root = nullptr;
  engine::SceneObject* child = nullptr;
  engine::SceneObject* grandchild = nullptr;
};

TEST_F(LayerTest, SetLayerReachesTheWholeSubtree) {
  Vok_Tools::SetLayer(root, 5);
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(child->layer(), 5);
  EXPECT_EQ(grandchild->layer(), 5);
}

TEST_F(LayerTest, SetLayerOnlySelfOrOutOfRange) {
  Vok_Tools::SetLayer(child, 7, false);
  EXPECT_EQ(child->layer(), 7);
  EXPECT_EQ(grandchild->layer(), 2);
  // Layers run from 0 to 31, one bit each in a camera's mask, so 32 is the first value too high. A
  // rejected call must leave the descendants alone as well as the root.
  for (int invalid : {32, 100, -1}) {
    Vok_Tools::SetLayer(root, invalid);
    EXPECT_EQ(root->layer(), 2) << invalid;
    EXPECT_EQ(grandchild->layer(), 2) << invalid;
  }
  Vok_Tools::SetLayer(nullptr, 3);
}

TEST_F(LayerTest, GetObjectCameraPicksTheFirstDrawingTheLayer) {
  EXPECT_EQ(Vok_Tools::GetObjectCamera(root), nullptr);  // no camera at all
  auto* ui = world.CreateObject("ui")->AddComponent<engine::Camera>();
  ui->cullingMask = 1 << 5;
  ui->depth = 1;
  auto* everything = world.CreateObject("main")->AddComponent<engine::Camera>();
  everything->depth = 0;
  auto* off = world.CreateObject("off")->AddComponent<engine::Camera>();
  off->depth = -1;
  // This camera has the lowest depth, so it would be a candidate ahead of the others if disabled
  // cameras counted.
  off->SetEnabled(false);

  EXPECT_EQ(Vok_Tools::GetObjectCamera(root), everything);
  // Bit 3 does not cover layer 2 and `ui` draws bit 5 alone, so no camera is left until the root
  // moves to layer 5.
  everything->cullingMask = 1 << 3;
  EXPECT_EQ(Vok_Tools::GetObjectCamera(root), nullptr);
  Vok_Tools::SetLayer(root, 5);
  EXPECT_EQ(Vok_Tools::GetObjectCamera(root), ui);
}

TEST_F(LayerTest, TransformSetters) {
  engine::Transform* t = &child->transform();
  t->SetLocalPosition({1, 2, 3});
  Util::SetPosX(t, 9);
  EXPECT_EQ(t->localPosition(), glm::vec3(9, 2, 3));
  Util::SetPosY(t, -4);
  EXPECT_EQ(t->localPosition(), glm::vec3(9, -4, 3));
  Util::SetScale(t, 2.5f);
  EXPECT_EQ(t->localScale(), glm::vec3(2.5f));

  child->transform().SetLocalEulerAngles({10, 20, 0});
  // Setting z must keep the x and y angles set just before.
  Util::SetRotZ(child, 30);
  const glm::vec3 e = child->transform().localEulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);

  Util::SetPosX(nullptr, 1);
  Util::SetRotZ(nullptr, 1);
  Util::SetScale(nullptr, 1);
}

struct Marker : engine::Component {
  LONGSHOT_COMPONENT(Marker)
};

TEST_F(LayerTest, ComponentLookups) {
  Marker* added = Util::AddMissingComponent<Marker>(child);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Util::AddMissingComponent<Marker>(child), added);
  EXPECT_EQ(Util::AddMissingComponent<Marker>(static_cast<engine::Component*>(added)), added);
  // The cast picks the overload; a bare nullptr would fit both the object and the component
  // version.
  EXPECT_EQ(Util::AddMissingComponent<Marker>(static_cast<engine::SceneObject*>(nullptr)), nullptr);
  EXPECT_EQ(child->GetComponents<Marker>().size(), 1u);

  // The path is relative to the object passed in, with "/" between the levels, and a missing level
  // gives null.
  EXPECT_EQ(Util::GetChildControl<Marker>(root, "child"), added);
  Marker* deep = grandchild->AddComponent<Marker>();
  EXPECT_EQ(Util::GetChildControl<Marker>(root, "child/grandchild"), deep);
  EXPECT_EQ(Util::GetChildControl<Marker>(root, "child/none"), nullptr);
  EXPECT_EQ(Util::GetChildControl<Marker>(child, "grandchild"), deep);
}

}  // namespace
}  // namespace game
