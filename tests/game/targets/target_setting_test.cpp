/*
 * Checks the two ways a target arrangement runs. In the spawning mode it drops copies of templates
 * from a height, puts finished ones into a pool and takes them out again before making new copies.
 * In the standing mode it collects the tweens of its children and switches them off when the
 * shooter fires and on again at the shooter's reset. Both modes set themselves up on the first
 * frame, so a test arranges its fields, and the shooter if it needs one, before the first Step.
 */
#include "game/anim/vok_tween_base.h"
#include "game/anim/vok_tween_runtime.h"
#include "game/core/shooting_player_controller.h"
#include "game/targets/shooting_target_setting.h"
#include "targets_fixture.h"

#include <algorithm>
#include <vector>

namespace game::testing {
namespace {

using Setting = ShootingTargetSetting;

class TargetSettingTest : public TargetsTest {
 protected:
  // The shooter's events without its frame logic: its creation registers the instance.
  ShootingPlayerController* Shooter() {
    auto* shooter = world->CreateObject("Shooter")->AddComponent<ShootingPlayerController>();
    shooter->SetEnabled(false);
    return shooter;
  }

  // Nothing spawns here: the caller can still change the fields until the first Step. The holder's
  // z of 50 is the centre of the range in which targets appear.
  Setting* Falling(float moveTime = 18.0f) {
    engine::SceneObject* holder = world->CreateObject("Falling");
    holder->transform().SetPosition({0, 0, 50});
    auto* setting = holder->AddComponent<Setting>();
    setting->type = Setting::TargetSettingType::SpawnTarget;
    setting->spawnTarget = {Template("Targets/Bottle"), Template("Targets/Plate")};
    setting->moveTime = moveTime;
    return setting;
  }

  // Standard arrangement with two targets, each moved by a looping runtime tween.
  Setting* Moving() {
    engine::SceneObject* holder = world->CreateObject("Moving");
    auto* setting = holder->AddComponent<Setting>();
    for (const char* name : {"Left", "Right"}) {
      engine::SceneObject* target = world->CreateObject(name, holder);
      auto* runtime = target->AddComponent<Vok_TweenRuntime>();
      runtime->playType = PlayType::Loop;
    }
    return setting;
  }

  // Spawned targets have no parent, so they are found among the scene roots. Inactive ones waiting
  // in the pool are included, and the tests take index 0 as the first one spawned.
  std::vector<engine::SceneObject*> Fallen() const {
    std::vector<engine::SceneObject*> out;
    for (const auto& root : world->scene().roots)
      if (root->name() == "Bottle" || root->name() == "Plate") out.push_back(root.get());
    return out;
  }

  static Vok_PositionTween* FallOf(engine::SceneObject* target) { return target->GetComponent<Vok_PositionTween>(); }
};

TEST_F(TargetSettingTest, TheFirstTargetFallsFrom12AndASecondFrom20InTheSameFrame) {
  Setting* setting = Falling();
  Step();
  const std::vector<engine::SceneObject*> fallen = Fallen();
  ASSERT_EQ(fallen.size(), 2u);
  const float heights[] = {12.0f, 20.0f};
  for (std::size_t i = 0; i < 2; ++i) {
    Vok_PositionTween* fall = FallOf(fallen[i]);
    ASSERT_NE(fall, nullptr);
    EXPECT_FLOAT_EQ(fall->fromVector.y, heights[i]);
    EXPECT_FLOAT_EQ(fall->toVector.y, -1.0f);
    EXPECT_EQ(fall->toVector.x, fall->fromVector.x);
    EXPECT_EQ(fall->toVector.z, fall->fromVector.z);
    // The spawn point varies by 3 in x and 2 in z around the holder at (0, 0, 50), while the fall
    // itself is vertical.
    EXPECT_GE(fall->fromVector.x, -3.0f);
    EXPECT_LE(fall->fromVector.x, 3.0f);
    EXPECT_GE(fall->fromVector.z, 48.0f);
    EXPECT_LE(fall->fromVector.z, 52.0f);
    EXPECT_FLOAT_EQ(fall->animationTime, 18.0f);
    EXPECT_EQ(fallen[i]->parent(), nullptr);
  }
  // The wait until the next spawn is drawn between 5 and 8 seconds and counts from spawnTimeNote,
  // the game time of this spawn: one frame of 0.125.
  EXPECT_GE(setting->spawnTimeInterval, 5.0f);
  EXPECT_LE(setting->spawnTimeInterval, 8.0f);
  EXPECT_FLOAT_EQ(setting->spawnTimeNote, 0.125f);
}

TEST_F(TargetSettingTest, AFallTakesMoveTimeThenTheTargetWaitsInactiveAndIsReusedFirst) {
  Setting* setting = Falling(4.0f);
  Step();
  engine::SceneObject* first = Fallen()[0];
  // The fall began at 0.125 and takes 4 s, so 2.125 is its midpoint: 12 + (−1 − 12) × 0.5 = 5.5.
  // It ends at 4.125, one frame after the check at 4.0.
  RunTo(2.125f);
  EXPECT_NEAR(first->transform().position().y, 5.5f, 1e-3f);   // half way from 12 to −1
  RunTo(4.0f);
  EXPECT_TRUE(first->activeSelf());
  RunTo(4.125f);
  EXPECT_FALSE(first->activeSelf());
  ASSERT_FALSE(setting->hideTarget.empty());
  // Both started falling in the first frame; the second one finished last, so it comes back first.
  engine::SceneObject* second = Fallen()[1];
  ASSERT_EQ(setting->hideTarget.back(), second);

  const std::size_t copies = Fallen().size();
  // The end time is worked out once, before the spawn overwrites both fields. Both targets are
  // back in the pool by 4.125, and the next spawn can't come before 5.125. The margin of 0.25
  // covers the frame grid and is far below the shortest interval, so just one more spawn happens.
  RunTo(setting->spawnTimeNote + setting->spawnTimeInterval + 0.25f);
  EXPECT_EQ(Fallen().size(), copies) << "a pooled target is reused before a new copy is made";
  EXPECT_TRUE(second->activeSelf());
  // Later spawns start from 20 as well; the height of 12 belongs to the very first target.
  EXPECT_FLOAT_EQ(FallOf(second)->fromVector.y, 20.0f);
  EXPECT_EQ(second->GetComponents<Vok_PositionTween>().size(), 1u) << "the fall tween is added once";
}

TEST_F(TargetSettingTest, ThePoolIsLastInFirstOut) {
  Setting* setting = Falling();
  Step();
  engine::SceneObject* a = Fallen()[0];
  engine::SceneObject* b = Fallen()[1];
  // Calling OnFinishing by hand fills the pool in a known order without waiting for the falls to
  // end.
  setting->OnFinishing(a);
  setting->OnFinishing(b);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(setting->GetNewSpawnTarget(), b);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(setting->GetNewSpawnTarget(), a);
  EXPECT_TRUE(setting->hideTarget.empty());
}

TEST_F(TargetSettingTest, FallsRunOnGameTimeAndAreNeverFrozenByTheShooter) {
  ShootingPlayerController* shooter = Shooter();
  Falling(4.0f);
  Step();
  engine::SceneObject* first = Fallen()[0];
  // The shot comes after the fall has begun; being half way at the usual time shows that the tween
  // was not paused.
  shooter->onFire(std::make_shared<FireData>());
  RunTo(2.125f);
  EXPECT_NEAR(first->transform().position().y, 5.5f, 1e-3f);
}

TEST_F(TargetSettingTest, MovingTargetsFreezeWhenTheShooterFiresAndRestartOnItsReset) {
  ShootingPlayerController* shooter = Shooter();
  Setting* setting = Moving();
  Step();
  // The list is filled on the first frame from the children, in their order, so moveTran belongs
  // to "Left".
  ASSERT_EQ(setting->tweenRuntings.size(), 2u);
  ASSERT_NE(setting->moveTran(), nullptr);
  EXPECT_EQ(setting->moveTran()->gameObject()->name(), "Left");

  shooter->onFire(std::make_shared<FireData>());
  for (const auto& runtime : setting->tweenRuntings) EXPECT_FALSE(runtime->enabled());
  shooter->onResetPlayer();
  for (const auto& runtime : setting->tweenRuntings) EXPECT_TRUE(runtime->enabled());

  // The tweens are enabled at this point, so if the arrangement were still listening, the next
  // shot would switch them off.
  setting->SetEnabled(false);   // detaches from the shooter
  shooter->onFire(std::make_shared<FireData>());
  for (const auto& runtime : setting->tweenRuntings) EXPECT_TRUE(runtime->enabled());
}

TEST_F(TargetSettingTest, WithoutAShooterAtStartNothingIsEverFrozen) {
  Setting* setting = Moving();
  Step();
  // The shooter is looked up when the arrangement starts, so one created after that frame is not
  // listened to.
  ShootingPlayerController* late = Shooter();
  late->onFire(std::make_shared<FireData>());
  for (const auto& runtime : setting->tweenRuntings) EXPECT_TRUE(runtime->enabled());
}

TEST_F(TargetSettingTest, AStandingArrangementWithoutTweensHasNothingToTrackOrFreeze) {
  // The shooter exists before the first Step, so firing and resetting run against an arrangement
  // whose tween list is empty and must do nothing.
  ShootingPlayerController* shooter = Shooter();
  Setting* setting = world->CreateObject("Standing")->AddComponent<Setting>();
  Step();
  EXPECT_EQ(setting->moveTran(), nullptr);
  shooter->onFire(std::make_shared<FireData>());
  shooter->onResetPlayer();
  EXPECT_TRUE(Fallen().empty());
}

TEST_F(TargetSettingTest, AFallingArrangementWithoutTemplatesSpawnsNothing) {
  Setting* setting = Falling();
  setting->spawnTarget.clear();
  Step();
  EXPECT_TRUE(Fallen().empty());
  // Calling the spawn directly with no templates gives null, so callers have to check the result.
  EXPECT_EQ(setting->SpawnTarget(), nullptr);
}

}  // namespace
}  // namespace game::testing
