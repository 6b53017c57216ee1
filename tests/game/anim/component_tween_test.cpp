/*
 * Checks tween components that move, turn, scale, fade or colour the object they sit on. Tests
 * either start a tween with Play and advance the world's clock, or evaluate a single moment with
 * PlayAtTime or SetPreviewValue, then read what was written to the transform, renderers or image.
 * Automatic play is switched off where a test needs to choose the starting frame. Several
 * expectations depend on exact frame times, so step sizes are chosen to be exact in binary, such
 * as 0.0625, 0.25 and 0.5.
 */
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/anim/vok_tween_base.h"
#include "tests/game/anim/anim_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::testing {
namespace {

class ComponentTweenTest : public AnimTest {
 protected:
  // Linear from y = 0 to y = 10 in two seconds, so y is five times the seconds since Play. The
  // start vector is left at its default of zero.
  Vok_PositionTween* Mover(PlayType type = PlayType::Deful) {
    return Make<Vok_PositionTween>([&](Vok_PositionTween& t) {
      t.awakePlay = false;
      t.playType = type;
      t.animationTime = 2.0f;
      t.curve = engine::Curve::Linear(0, 0, 1, 1);
      t.toVector = {0, 10, 0};
    });
  }
};

TEST_F(ComponentTweenTest, PositionTweenStartsAtFromAndNotifiesBeforeItsEndValue) {
  Vok_PositionTween* tween = Mover();
  // A position different from the start vector, so the check after Play proves that the start was
  // written and not taken from where the object stood.
  tween->transform().SetLocalPosition({3, 3, 3});
  std::vector<std::string> order;
  // Records the value at the moment of the event. The cast cuts off the fraction, so 8.75 is noted
  // as 8.
  tween->AddOnFinished([&] { order.push_back("event y=" + std::to_string(int(tween->value().y))); });
  tween->onFinishing = [&](engine::SceneObject* finished) {
    EXPECT_EQ(finished, tween->gameObject());
    order.push_back("callback");
  };
  RunTo(1.0f);
  tween->Play();
  EXPECT_EQ(tween->value(), glm::vec3(0)) << "written in the frame of Play";
  RunTo(2.0f);
  EXPECT_EQ(tween->value(), glm::vec3(0, 5, 0));
  RunTo(2.75f);
  EXPECT_TRUE(order.empty());
  world.Step(0.25f);  // time 3: two seconds after Play
  // The last value written before the end was 8.75, at 1.75 s. The event still sees it, so
  // listeners run before the end value of 10 is set, and the single callback follows them.
  EXPECT_EQ(order, (std::vector<std::string>{"event y=8", "callback"}));
  EXPECT_EQ(tween->value(), glm::vec3(0, 10, 0));
  EXPECT_FALSE(tween->enabled());
  EXPECT_FALSE(tween->isPlaying());
}

TEST_F(ComponentTweenTest, RepeatingPlaysNeverNotify) {
  for (PlayType type : {PlayType::Loop, PlayType::PingPong}) {
    SCOPED_TRACE(engine::EnumToName(type));
    Vok_PositionTween* tween = Mover(type);
    int notes = 0;
    // Both callbacks hold a reference to a counter that ends with this pass of the loop, which is
    // why the tween is destroyed before the pass is over.
    tween->AddOnFinished([&] { ++notes; });
    tween->onFinishing = [&](engine::SceneObject*) { ++notes; };
    tween->Play();
    const float start = now();
    RunTo(start + 2.5f, 0.5f);
    // 2.5 s is one full run of 2 s plus a quarter. Loop starts over and is at 2.5, while PingPong
    // is on its way back at 10 - 2.5 = 7.5.
    EXPECT_FLOAT_EQ(tween->value().y, type == PlayType::Loop ? 2.5f : 7.5f);
    RunTo(start + 9.0f, 0.5f);
    EXPECT_EQ(notes, 0);
    EXPECT_TRUE(tween->isPlaying());
    world.Destroy(tween->gameObject());
    world.Step(0.0f);
  }
}

TEST_F(ComponentTweenTest, AlphaRandomDelayHoldsTheStartValueOnTheTweensOwnClock) {
  for (bool scaled : {true, false}) {
    SCOPED_TRACE(scaled ? "scaled clock" : "real clock after a pause");
    world.clock().SetTimeScale(0.0f);
    RunTo(0.0f);
    // The gap exposes a start time taken on one clock and compared on the other: 2 s is more than
    // the longest delay of 1 s, so the wait would be over at once.
    for (int i = 0; i < 4; ++i) world.Step(0.5f);  // the real clock runs 2 s ahead of the game clock
    world.clock().SetTimeScale(1.0f);

    world.random().Seed(7);
    // A twin generator with the same seed predicts the delay. This holds as long as the delay is
    // the first number drawn from the world's generator after seeding.
    engine::Random copy(7);
    Vok_AlphaTween* tween = Make<Vok_AlphaTween>([&](Vok_AlphaTween& t) {
      t.awakePlay = false;
      // The flag is paired with the clocks this way round: true runs on the scaled clock, false on
      // the real one.
      t.lgnoreTimeScale = scaled;
      t.isStartRandomValue = true;
      t.curve = engine::Curve::Linear(0, 0, 1, 1);
    });
    auto* sprite = tween->gameObject()->AddComponent<engine::SpriteRenderer>();
    world.Step(0.0f);  // Start finds the sprite
    tween->Play();
    const float delay = copy.Range(0.0f, 1.0f);
    // The bounds guarantee at least one waiting step to check and keep the delay clear of both
    // ends of its range.
    ASSERT_GT(delay, 0.0625f);
    ASSERT_LT(delay, 0.9375f);
    float elapsed = 0.0f;
    // Steps only while the next one still ends before the delay. With a delay of 0.3 it stops at
    // 0.25, and the step of 0.125 that follows reaches 0.375, safely into the fade.
    while (elapsed + 0.0625f < delay) {
      world.Step(0.0625f);
      elapsed += 0.0625f;
      ASSERT_FLOAT_EQ(sprite->color.a, 0.0f) << "still waiting at " << elapsed;
    }
    world.Step(0.125f);
    EXPECT_GT(sprite->color.a, 0.0f);
    EXPECT_TRUE(tween->isPlaying());
    world.Destroy(tween->gameObject());
    world.Step(0.0f);
  }
}

TEST_F(ComponentTweenTest, AlphaAndColourWriteEveryTargetPresentUnclamped) {
  auto build = [&](auto* tween) {
    engine::SceneObject* o = tween->gameObject();
    auto* mesh = o->template AddComponent<engine::MeshRenderer>();
    mesh->SetSharedMaterial(std::make_shared<engine::Material>());
    o->template AddComponent<engine::SpriteRenderer>()->color = {0.1f, 0.2f, 0.3f, 1};
    o->template AddComponent<engine::ParticleEmitter>();
    o->template AddComponent<engine::Image>()->SetColor({0.4f, 0.5f, 0.6f, 1});
    // A step of no length lets the tween find the components added after it, without moving the
    // clock.
    world.Step(0.0f);
  };
  Vok_AlphaTween* alpha = Make<Vok_AlphaTween>([](Vok_AlphaTween& t) {
    t.awakePlay = false;
    t.toAlpha = 2.0f;
  });
  build(alpha);
  alpha->PlayAtTime(0.75f);
  engine::SceneObject& a = *alpha->gameObject();
  // 0.75 of the way from 0 to 2 is 1.5; a clamped alpha would stop at 1.
  EXPECT_FLOAT_EQ(a.GetComponent<engine::MeshRenderer>()->sharedMaterial()->color.a, 1.5f);
  // Fading leaves red, green and blue as they were, whereas the colour tween below replaces the
  // whole colour.
  EXPECT_EQ(a.GetComponent<engine::SpriteRenderer>()->color, (engine::Color{0.1f, 0.2f, 0.3f, 1.5f}));
  EXPECT_FLOAT_EQ(a.GetComponent<engine::ParticleEmitter>()->startColor.a, 1.5f);
  EXPECT_EQ(a.GetComponent<engine::Image>()->color(), (engine::Color{0.4f, 0.5f, 0.6f, 1.5f}));

  const engine::Color half{0.5f, 0, 0.25f, 0.5f};
  Vok_ColorTween* colour = Make<Vok_ColorTween>([](Vok_ColorTween& t) {
    t.awakePlay = false;
    t.fromColor = {0, 0, 0, 0};
    t.toColor = {1, 0, 0.5f, 1};
  });
  build(colour);
  colour->PlayAtTime(0.5f);
  engine::SceneObject& c = *colour->gameObject();
  EXPECT_EQ(c.GetComponent<engine::MeshRenderer>()->sharedMaterial()->color, half);
  EXPECT_EQ(c.GetComponent<engine::SpriteRenderer>()->color, half);
  EXPECT_EQ(c.GetComponent<engine::ParticleEmitter>()->startColor, half);
  EXPECT_EQ(c.GetComponent<engine::Image>()->color(), half);
}

TEST_F(ComponentTweenTest, RotationFollowsIsLocalAndScaleIgnoresIt) {
  engine::SceneObject* parent = Target("parent");
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  for (bool local : {true, false}) {
    SCOPED_TRACE(local ? "local" : "world");
    engine::SceneObject* holder = world.CreateObject("held", parent);
    auto* rotate = holder->AddComponent<Vok_RotateTween>();
    rotate->isLocal = local;
    rotate->toVector = {0, 40, 0};
    rotate->PlayAtTime(0.5f);
    // The parent is turned by 90 degrees, so local and world angles differ and reading the wrong
    // one could not give 20.
    const float y = local ? holder->transform().localEulerAngles().y : holder->transform().eulerAngles().y;
    EXPECT_NEAR(y, 20.0f, 1e-3f);

    auto* scale = holder->AddComponent<Vok_ScaleTween>();
    scale->isLocal = local;
    scale->fromVector = glm::vec3(1);
    scale->toVector = glm::vec3(3);
    scale->PlayAtTime(0.5f);
    // Halfway from 1 to 3 is 2 in both passes. Treated as a world size, the parent's scale of 2
    // would have left a local scale of 1.
    EXPECT_EQ(holder->transform().localScale(), glm::vec3(2));
  }
}

TEST_F(ComponentTweenTest, PreviewSkipsTheCurveAndPositionHelpersCopyBothWays) {
  Vok_PositionTween* tween = Mover();
  // A curve stuck at 0 would hold the tween at its start, so reaching 2.5 shows that the preview
  // uses the raw fraction.
  tween->curve = engine::Curve::Constant(0.0f);
  tween->SetPreviewValue(0.25f);
  EXPECT_FLOAT_EQ(tween->previewValue(), 0.25f);
  EXPECT_EQ(tween->value(), glm::vec3(0, 2.5f, 0));

  tween->SetStartToCurrentValue();
  EXPECT_EQ(tween->fromVector, glm::vec3(0, 2.5f, 0));
  tween->SetCurrentValueToEnd();
  EXPECT_EQ(tween->value(), glm::vec3(0, 10, 0));
  // Moved to a third place so that current, start and end all differ, and a helper copying the
  // wrong way or the wrong vector is noticed.
  tween->transform().SetLocalPosition({1, 2, 3});
  tween->SetEndToCurrentValue();
  EXPECT_EQ(tween->toVector, glm::vec3(1, 2, 3));
  tween->SetCurrentValueToStart();
  EXPECT_EQ(tween->value(), glm::vec3(0, 2.5f, 0));
}

TEST_F(ComponentTweenTest, CreatedTweenPlaysAtOnceAndScaledClockPausesIt) {
  Vok_ScaleTween* tween = Make<Vok_ScaleTween>([](Vok_ScaleTween& t) {
    t.curve = engine::Curve::Linear(0, 0, 1, 1);
    t.fromVector = glm::vec3(0);
    t.toVector = glm::vec3(4);
  });
  EXPECT_TRUE(tween->isPlaying());
  EXPECT_EQ(tween->transform().localScale(), glm::vec3(0));
  world.Step(0.25f);
  // A quarter second covers a quarter of the way from 0 to 4, so the default duration is one
  // second.
  EXPECT_EQ(tween->transform().localScale(), glm::vec3(1));
  world.clock().SetTimeScale(0.0f);
  world.Step(0.25f);
  EXPECT_EQ(tween->transform().localScale(), glm::vec3(1));
}

}  // namespace
}  // namespace game::testing
