/*
 * Checks tween playback by driving a fixture world's clock by hand and reading back what the
 * tracks wrote to scene objects. The first group builds runtimes through Runtime(), starts them
 * and steps the world, so a value passes from the clock through the runtime to its tracks and out
 * to a transform. The second group leaves the runtime out and calls PlayAtTime on single tracks,
 * with Init first where a renderer, particle emitter or camera is the destination. The last test
 * takes the same path from scene JSON. Expected numbers come from elapsed seconds divided by the
 * animation time.
 */
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/core/log.h"
#include "game/anim/register.h"
#include "game/anim/vok_bezier_curve.h"
#include "game/anim/vok_tween_runtime.h"
#include "tests/game/anim/anim_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace game::testing {
namespace {

// Counts calls as a component, because the member-function form of AddOnFinished ties a listener
// to an object that can be destroyed before the pass ends.
class Listener : public engine::Component {
  LONGSHOT_COMPONENT(Listener)

 public:
  int calls = 0;
  void Finished() { ++calls; }
};

class TweenRuntimeTest : public AnimTest {
 protected:
  // A 2 s runtime with one linear position track x: 0 → 1 on `target`, not yet played.
  Vok_TweenRuntime* Runtime(PlayType type = PlayType::Deful, float seconds = 2.0f) {
    // Each call replaces the shared target, so x() follows the runtime built last. The fixture
    // holds null here until then, and x() must not be called before it is set.
    target = Target();
    return Make<Vok_TweenRuntime>([&](Vok_TweenRuntime& r) {
      // Set inside the callback because a runtime left with the default awakePlay is already
      // playing when Make returns.
      r.awakePlay = false;
      r.playType = type;
      r.animationTime = seconds;
      r.tweens.push_back(PositionTrack(target, {0, 0, 0}, {1, 0, 0}));
    });
  }
  float x() const { return target->transform().localPosition().x; }

  engine::SceneObject* target = nullptr;
};

// The pass is measured from the moment of Play, not from world time zero: at 10.5 the share is
// (10.5 - 10) / 2 = 0.25, and at 11.75 it is 0.875.
TEST_F(TweenRuntimeTest, TwoSecondPassFromTimeTenFinishesOnFirstFrameAtTwelveBeforeFinalValues) {
  Vok_TweenRuntime* runtime = Runtime();
  RunTo(10.0f);
  runtime->Play();
  // Storing x at each call records both how often the listener ran and what the target looked like
  // at that moment.
  std::vector<float> seenAtFinish;
  runtime->AddOnFinished([&] { seenAtFinish.push_back(x()); });

  RunTo(10.5f);
  EXPECT_FLOAT_EQ(x(), 0.25f);
  RunTo(11.75f);
  EXPECT_FLOAT_EQ(x(), 0.875f);
  EXPECT_TRUE(seenAtFinish.empty());
  world.Step(0.5f);  // 12.25: the first frame at or after 12
  ASSERT_EQ(seenAtFinish.size(), 1u);
  // The last frame before the end left 0.875, and the closing frame calls the listeners before it
  // writes 1. A listener that reads the target therefore sees the previous frame.
  EXPECT_FLOAT_EQ(seenAtFinish[0], 0.875f) << "listeners run before the final values are applied";
  EXPECT_FLOAT_EQ(x(), 1.0f);
  EXPECT_FALSE(runtime->isPlaying());
  EXPECT_FALSE(runtime->enabled());
  // Runs well past the end to show that a finished, disabled runtime does not report a second
  // time.
  RunTo(14.0f);
  EXPECT_EQ(seenAtFinish.size(), 1u);
}

TEST_F(TweenRuntimeTest, StartValueHalfGivesHalfAtOnceAndReplayRestartsFromIt) {
  Vok_TweenRuntime* runtime = Runtime();
  runtime->startValue = 0.5f;
  RunTo(3.0f);
  runtime->Play();
  // Play sets the time value itself, so it can be read before any frame has run.
  EXPECT_FLOAT_EQ(runtime->currentTimeValue(), 0.5f);
  world.Step(0.25f);
  // A quarter second of a 2 s pass adds 0.125 to the start value: 0.5 + 0.125 = 0.625.
  EXPECT_FLOAT_EQ(x(), 0.625f);
  // At 3.75 the first pass stands at 0.5 + 0.75 / 2 = 0.875. Had Play let it run on, the next
  // quarter second would give 1 instead of 0.625.
  RunTo(3.75f);
  runtime->Play();  // replaying mid-pass starts again from startValue
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(x(), 0.625f);
}

TEST_F(TweenRuntimeTest, PassesOverTimeByPlayKind) {
  struct Case {
    const char* name;
    PlayType type;
    bool rewind;
    std::vector<std::pair<float, float>> expected;  // (time after Play, x)
    int finishes;
  };
  // In the looping rows the frame that ends a pass still shows its end value, so 2.0 gives 1 and
  // the new pass is first visible at 2.5. Ping-pong walks back from there: 2.5 gives 1 - 0.25 =
  // 0.75, and 4.0 reaches 0 before it turns again. Neither looping kind calls the finish
  // listeners.
  const Case cases[] = {
      {"rewind runs 1 to 0", PlayType::Deful, true, {{0.5f, 0.75f}, {1.0f, 0.5f}, {1.5f, 0.25f}, {2.0f, 0.0f}}, 1},
      {"loop starts again from 0", PlayType::Loop, false, {{1.0f, 0.5f}, {2.0f, 1.0f}, {2.5f, 0.25f}, {4.5f, 0.25f}}, 0},
      {"ping-pong comes back", PlayType::PingPong, false,
       {{1.0f, 0.5f}, {2.0f, 1.0f}, {2.5f, 0.75f}, {3.5f, 0.25f}, {4.0f, 0.0f}, {4.5f, 0.25f}}, 0},
      {"one stops like default", PlayType::One, false, {{1.0f, 0.5f}, {2.0f, 1.0f}, {3.0f, 1.0f}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vok_TweenRuntime* runtime = Runtime(c.type);
    int finishes = 0;
    runtime->AddOnFinished([&] { ++finishes; });
    // The world's clock keeps running from one case to the next, so expected times count from
    // here.
    const float start = now();
    if (c.rewind) runtime->Rewind();
    else runtime->Play();
    for (const auto& [after, value] : c.expected) {
      // Expected times are multiples of the 0.5 given here, so a pass ends exactly on a frame. A
      // coarser or uneven step would overshoot the end and shift the later values of the loop
      // rows.
      RunTo(start + after, 0.5f);
      EXPECT_FLOAT_EQ(x(), value) << "at " << after;
    }
    EXPECT_EQ(finishes, c.finishes);
    // The looping runtimes would otherwise play on into the next case. The listener also holds a
    // reference to this iteration's counter, so the runtime has to be gone before the loop body
    // ends.
    world.Destroy(runtime->gameObject());
    world.Step(0.5f);
  }
}

// If the extra second were carried into the next pass, the last frame at 3.5 would read 0.75. It
// reads 0.25 because the new pass counts from the frame that closed the old one.
TEST_F(TweenRuntimeTest, LoopDropsTheTimeBeyondTheEndOfAPass) {
  Vok_TweenRuntime* runtime = Runtime(PlayType::Loop);
  runtime->Play();
  world.Step(1.5f);
  world.Step(1.5f);  // 3.0: the pass ended 1 s ago, but the next one starts now
  EXPECT_FLOAT_EQ(x(), 1.0f);
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(x(), 0.25f);
}

TEST_F(TweenRuntimeTest, TrackWindowsMapTheirShareAndOverlapsApplyInListOrder) {
  engine::SceneObject* a = Target("a");
  engine::SceneObject* b = Target("b");
  // A position the track could not produce, so the check at v = 0.25 tells an untouched object
  // from one written with the track's start value.
  a->transform().SetLocalPosition({7, 7, 7});
  Vok_TweenRuntime* runtime = Make<Vok_TweenRuntime>([&](Vok_TweenRuntime& r) {
    r.awakePlay = false;
    r.animationTime = 2.0f;
    r.tweens.push_back(PositionTrack(a, {0, 0, 0}, {1, 0, 0}, 0.5f, 1.0f));
    r.tweens.push_back(PositionTrack(b, {0, 0, 0}, {1, 0, 0}, 0.0f, 0.75f));
    r.tweens.push_back(PositionTrack(b, {0, 5, 0}, {0, 6, 0}, 0.5f, 1.0f));  // later track wins on b
  });
  runtime->Play();
  world.Step(0.5f);  // v = 0.25
  EXPECT_EQ(a->transform().localPosition(), glm::vec3(7, 7, 7));
  // The window from 0 to 0.75 is stretched to the full track: 0.25 / 0.75 = 1/3.
  EXPECT_FLOAT_EQ(b->transform().localPosition().x, 1.0f / 3.0f);
  world.Step(0.5f);  // v = 0.5: both ends inclusive
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0.0f);
  // Both tracks on b are active here. The earlier one alone would give x = 0.5 / 0.75 = 2/3, but
  // the later one writes the whole vector, so x is back at 0.
  EXPECT_EQ(b->transform().localPosition(), glm::vec3(0, 5, 0));
  world.Step(0.5f);  // v = 0.75
  // Halfway through its window: (0.75 - 0.5) / 0.5 = 0.5.
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(b->transform().localPosition().y, 5.5f);
}

TEST_F(TweenRuntimeTest, DefaultClockStandsStillAtTimeScaleZeroAndRealClockRunsOn) {
  for (bool scaled : {true, false}) {
    SCOPED_TRACE(scaled ? "scaled game clock" : "real clock");
    world.clock().SetTimeScale(1.0f);
    Vok_TweenRuntime* runtime = Runtime();
    // Going by the behaviour checked below, true follows the scaled game clock and false the real
    // one.
    runtime->lgnoreTimeScale = scaled;
    runtime->Play();
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(x(), 0.25f);
    world.clock().SetTimeScale(0.0f);
    world.Step(0.5f);
    world.Step(0.5f);
    // Two half-second steps at scale zero add nothing on the scaled clock, while the real clock
    // gains 1 s of 2 and goes from 0.25 to 0.75.
    EXPECT_FLOAT_EQ(x(), scaled ? 0.25f : 0.75f);
    world.clock().SetTimeScale(1.0f);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(x(), scaled ? 0.5f : 1.0f);
    world.Destroy(runtime->gameObject());
    // A zero-length step gives the destruction a frame to take effect without moving time.
    world.Step(0.0f);
  }
}

TEST_F(TweenRuntimeTest, PlayAnimationKeepsMirrorAndIgnoresStartValue) {
  Vok_TweenRuntime* runtime = Runtime();
  runtime->startValue = 0.5f;
  runtime->Rewind();
  // Rewind set the mirrored direction, and PlayAnimation restarts the pass while leaving that
  // direction alone. After 0.5 s the share is 0.25, shown as 1 - 0.25 = 0.75. With the start value
  // counted in as well, it would be 1 - 0.75 = 0.25.
  runtime->PlayAnimation();
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(x(), 0.75f);  // mirrored, from the start of the pass
}

TEST_F(TweenRuntimeTest, RandomStartValueIsDrawnInInitFromTheWorldsRandom) {
  world.random().Seed(42);
  // A second generator with the same seed predicts the draws in order. Seeding has to come before
  // Make, since creation already takes the first one.
  engine::Random expected(42);
  Vok_TweenRuntime* runtime = Make<Vok_TweenRuntime>([](Vok_TweenRuntime& r) {
    r.awakePlay = false;
    r.randomStartValue = true;
  });
  EXPECT_FLOAT_EQ(runtime->startValue, expected.Value());
  // A repeated Init draws again instead of keeping the value. Matching the second prediction also
  // shows that creation used exactly one draw.
  runtime->Init();
  EXPECT_FLOAT_EQ(runtime->startValue, expected.Value());
}

TEST_F(TweenRuntimeTest, CreationAndEnablingPlayAsConfigured) {
  target = Target();
  Vok_TweenRuntime* awake = Make<Vok_TweenRuntime>([&](Vok_TweenRuntime& r) {
    r.tweens.push_back(PositionTrack(target, {0, 0, 0}, {1, 0, 0}));
  });
  EXPECT_TRUE(awake->isPlaying());

  // With awakePlay off, enablePlay alone has to start it. The track list is empty, which does not
  // stop a runtime from playing or finishing.
  Vok_TweenRuntime* onEnable = Make<Vok_TweenRuntime>([&](Vok_TweenRuntime& r) {
    r.awakePlay = false;
    r.enablePlay = true;
  });
  EXPECT_TRUE(onEnable->isPlaying());

  Vok_TweenRuntime* idle = Make<Vok_TweenRuntime>([&](Vok_TweenRuntime& r) { r.awakePlay = false; });
  EXPECT_FALSE(idle->isPlaying());

  // A finished one-shot with enablePlay plays again when enabled again.
  onEnable->animationTime = 0.5f;
  // The shortened time applies to the pass that is already running, so this one step reaches its
  // end and disables the component.
  world.Step(0.5f);
  EXPECT_FALSE(onEnable->enabled());
  onEnable->SetEnabled(true);
  EXPECT_TRUE(onEnable->isPlaying());
}

TEST_F(TweenRuntimeTest, PreviewValueStartsOnceAndAppliesWithoutTheClock) {
  Vok_TweenRuntime* runtime = Runtime();
  // The world is not stepped in this test, so every value of x comes straight from the call before
  // it.
  runtime->SetPreviewValue(0.5f);
  EXPECT_TRUE(runtime->isPlaying());
  EXPECT_FLOAT_EQ(x(), 0.5f);
  // Writes the target but leaves the stored preview value at 0.5. That is why the next
  // SetPreviewValue(0.5f) counts as no change and x stays at 0.25.
  runtime->PlayAtTime(0.25f);
  EXPECT_FLOAT_EQ(x(), 0.25f);
  runtime->SetPreviewValue(0.5f);  // the stored value: nothing happens
  EXPECT_FLOAT_EQ(x(), 0.25f);
  runtime->SetPreviewValue(0.75f);
  EXPECT_FLOAT_EQ(x(), 0.75f);
}

TEST_F(TweenRuntimeTest, FinishListenersClearAndDropWithTheirObject) {
  Vok_TweenRuntime* runtime = Runtime();
  Listener* kept = world.CreateObject("kept")->AddComponent<Listener>();
  Listener* gone = world.CreateObject("gone")->AddComponent<Listener>();
  runtime->AddOnFinished(kept, &Listener::Finished);
  runtime->AddOnFinished(gone, &Listener::Finished);
  // DestroyNow removes the component at once, so by the time the pass finishes the second listener
  // has no object left to be called on.
  world.DestroyNow(gone->gameObject());
  runtime->animationTime = 0.5f;
  runtime->Play();
  world.Step(0.5f);
  EXPECT_EQ(kept->calls, 1);

  // The kept object is still alive, so its count staying at 1 in the next pass comes from the
  // clearing and not from a lost target.
  runtime->ClearOnFinished();
  runtime->Play();
  world.Step(0.5f);
  EXPECT_EQ(kept->calls, 1);
}

TEST_F(TweenRuntimeTest, FirstTweenSettersChangeOnlyTheFirstTrackAndIgnoreAnEmptyList) {
  Vok_TweenRuntime* empty = Make<Vok_TweenRuntime>([](Vok_TweenRuntime& r) { r.awakePlay = false; });
  EXPECT_EQ(empty->firstTween(), nullptr);
  empty->SetFirstTweenValue(glm::vec3(1), glm::vec3(2));  // nothing to change, nothing breaks

  Vok_TweenRuntime* runtime = Runtime();
  runtime->tweens.push_back(PositionTrack(target, {0, 0, 0}, {0, 0, 0}));
  // The argument type selects which from/to pair is written. The three calls touch separate pairs,
  // so all of their values can still be read from the one track below.
  runtime->SetFirstTweenValue(glm::vec3(1, 2, 3), glm::vec3(4, 5, 6));
  runtime->SetFirstTweenValue(engine::Color{0, 0, 0, 0}, engine::Color{1, 0, 0, 1});
  runtime->SetFirstTweenValue(3.0f, 4.0f);
  // The reference is taken after push_back, which may move the vector's elements.
  const Vok_Tween& first = runtime->tweens[0];
  EXPECT_EQ(first.fromVector(), glm::vec3(1, 2, 3));
  EXPECT_EQ(first.toVector(), glm::vec3(4, 5, 6));
  EXPECT_EQ(first.toColor(), (engine::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(first.fromValue(), 3.0f);
  EXPECT_EQ(runtime->tweens[1].fromVector(), glm::vec3(0));
}

// ---- what each kind of track writes ------------------------------------------------------

class TrackTest : public AnimTest {
 protected:
  // Builds a track that needs no runtime. The straight curve returns its input, so the number
  // given to PlayAtTime is also the interpolation share unless a test swaps the curve.
  Vok_Tween Track(Vok_TweenType type, engine::SceneObject* object) {
    Vok_Tween track;
    track._tweenType = type;
    track._tweenObject = object;
    track._curve = engine::Curve::Linear(0, 0, 1, 1);
    return track;
  }
};

TEST_F(TrackTest, TransformTracksWriteLocalOrWorldValues) {
  engine::SceneObject* parent = Target("parent");
  // The parent's offset and scale keep local and world values apart: local x = 2 under it lies at
  // world x = 10 + 2 * 2 = 14.
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  engine::SceneObject* child = world.CreateObject("child", parent);

  Vok_Tween position = Track(Vok_TweenType::PositionTween, child);
  position.SetValue(glm::vec3(0), glm::vec3(4, 0, 0));
  position.PlayAtTime(0.5f);
  EXPECT_EQ(child->transform().localPosition(), glm::vec3(2, 0, 0));
  position._isLocal = false;
  position.PlayAtTime(0.5f);
  // To stand at world x = 2 the child needs local x = (2 - 10) / 2 = -4, so a track that still
  // wrote locally would fail here.
  EXPECT_EQ(child->transform().position(), glm::vec3(2, 0, 0));

  Vok_Tween rotate = Track(Vok_TweenType::RotateTween, child);
  rotate.SetValue(glm::vec3(0), glm::vec3(0, 90, 0));
  rotate.PlayAtTime(0.5f);
  EXPECT_NEAR(child->transform().localEulerAngles().y, 45.0f, 1e-3f);

  Vok_Tween scale = Track(Vok_TweenType::ScaleTween, child);
  scale._isLocal = false;  // scale is always local
  scale.SetValue(glm::vec3(1), glm::vec3(3));
  scale.PlayAtTime(0.5f);
  // Halfway from 1 to 3 is 2. Dividing by the parent's scale, as a world value would require,
  // would give 1.
  EXPECT_EQ(child->transform().localScale(), glm::vec3(2));

  // Unclamped interpolation beyond the curve's range.
  Vok_Tween over = Track(Vok_TweenType::PositionTween, child);
  // This curve reaches 2 at its end, so the result goes past the target value: 0 + 1 * 2 = 2.
  // Clamping the share would stop it at 1.
  over._curve = engine::Curve::Linear(0, 0, 1, 2);
  over.SetValue(glm::vec3(0), glm::vec3(1, 0, 0));
  over.PlayAtTime(1.0f);
  EXPECT_FLOAT_EQ(child->transform().localPosition().x, 2.0f);
}

TEST_F(TrackTest, AlphaIsClampedAndKeepsTheColour) {
  engine::SceneObject* object = Target();
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite->color = {0.2f, 0.4f, 0.6f, 0.3f};
  auto* particles = object->AddComponent<engine::ParticleEmitter>();
  Vok_Tween alpha = Track(Vok_TweenType::AlphaTween, object);
  // A range up to 2 pushes the raw alpha over the limit: 0.75 gives 1.5, which must be stored as
  // 1.
  alpha.SetValue(0.0f, 2.0f);
  // Comes after the components are added and before the first PlayAtTime, the order the renderer
  // and camera tests here keep.
  alpha.Init();
  const std::pair<float, float> cases[] = {{0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 1.0f}, {1.0f, 1.0f}};
  for (const auto& [p, a] : cases) {
    alpha.PlayAtTime(p);
    EXPECT_FLOAT_EQ(sprite->color.a, a) << p;
    EXPECT_FLOAT_EQ(particles->startColor.a, a) << p;
  }
  // Red, green and blue are as they were set. The sprite's own 0.3 has been replaced, not
  // multiplied in.
  EXPECT_EQ(sprite->color, (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST_F(TrackTest, AlphaWithoutSpriteWritesTheMaterialsTintOnItsOwnCopy) {
  engine::SceneObject* object = Target();
  auto* mesh = object->AddComponent<engine::MeshRenderer>();
  auto shared = std::make_shared<engine::Material>();
  shared->SetColor("_TintColor", {1, 0, 0, 1});
  mesh->SetSharedMaterial(shared);
  Vok_Tween alpha = Track(Vok_TweenType::AlphaTween, object);
  alpha.Init();
  // No range was set, so this also relies on the track's default of 0 to 1: a share of 0.25 is an
  // alpha of 0.25.
  alpha.PlayAtTime(0.25f);
  engine::Material* own = mesh->sharedMaterial().get();
  ASSERT_NE(own, shared.get());
  EXPECT_EQ(own->GetColor("_TintColor"), (engine::Color{1, 0, 0, 0.25f}));
  // With a tint property present the alpha goes there, and the material's main colour stays white.
  EXPECT_EQ(own->color, engine::Color::White());
  EXPECT_EQ(shared->GetColor("_TintColor"), (engine::Color{1, 0, 0, 1}));
  alpha.PlayAtTime(0.5f);
  EXPECT_EQ(mesh->sharedMaterial().get(), own) << "one copy, made once";
}

TEST_F(TrackTest, ColourGoesToTheSpriteInsteadOfTheMaterialAndToParticles) {
  const engine::Color from{0, 0, 0, 0}, to{1, 1, 1, 1}, half{0.5f, 0.5f, 0.5f, 0.5f};
  engine::SceneObject* spriteObject = Target("sprite");
  auto* sprite = spriteObject->AddComponent<engine::SpriteRenderer>();
  auto spriteMaterial = std::make_shared<engine::Material>();
  // Gives the sprite a material that could be coloured by mistake, so the white check below means
  // something.
  sprite->SetSharedMaterial(spriteMaterial);
  engine::SceneObject* meshObject = Target("mesh");
  auto* mesh = meshObject->AddComponent<engine::MeshRenderer>();
  mesh->SetSharedMaterial(std::make_shared<engine::Material>());
  auto* particles = meshObject->AddComponent<engine::ParticleEmitter>();

  for (engine::SceneObject* object : {spriteObject, meshObject}) {
    Vok_Tween colour = Track(Vok_TweenType::ColorTween, object);
    colour.SetValue(from, to);
    colour.Init();
    colour.PlayAtTime(0.5f);
  }
  EXPECT_EQ(sprite->color, half);
  EXPECT_EQ(sprite->sharedMaterial()->color, engine::Color::White()) << "the sprite takes the colour instead";
  EXPECT_EQ(mesh->sharedMaterial()->color, half);
  EXPECT_EQ(particles->startColor, half);
}

TEST_F(TrackTest, FieldOfViewAndMissingTargetsDoNothingHarmful) {
  engine::SceneObject* object = Target();
  auto* camera = object->AddComponent<engine::Camera>();
  Vok_Tween fov = Track(Vok_TweenType::FieldOfViewTween, object);
  fov.SetValue(60.0f, 20.0f);
  fov.Init();
  fov.PlayAtTime(0.25f);
  // The range runs downwards: 60 + (20 - 60) * 0.25 = 50.
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);

  Vok_Tween orphan = Track(Vok_TweenType::ColorTween, nullptr);
  orphan.Init();
  orphan.PlayAtTime(0.5f);
  Vok_Tween noCamera = Track(Vok_TweenType::FieldOfViewTween, Target("plain"));
  noCamera.Init();
  noCamera.PlayAtTime(0.5f);
  // The path is left unset, so the walker must stay where it was created.
  Vok_Tween noPath = Track(Vok_TweenType::BezierCurve, Target("walker"));
  noPath.PlayAtTime(0.5f);
  EXPECT_EQ(noPath._tweenObject->transform().localPosition(), glm::vec3(0));
}

TEST_F(TrackTest, BezierTrackFollowsThePath) {
  engine::SceneObject* pathObject = Target("path");
  auto* path = pathObject->AddComponent<Vok_BezierCurve>();
  path->AddPoint()->SetType(PointType::None);
  path->AddPoint()->SetType(PointType::None);  // (0,0,0) → (0,1,0), a straight line
  engine::SceneObject* walker = Target("walker");
  Vok_Tween track = Track(Vok_TweenType::BezierCurve, walker);
  track._bezierCurve = path;
  track.PlayAtTime(0.25f);
  // With 0.25 the formula gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. Even speed along the segment
  // would give 0.25, so the track follows the curve parameter and not the distance.
  EXPECT_NEAR(walker->transform().position().y, 0.15625f, 1e-5f);  // corners: 3t² − 2t³ along the segment
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(AnimTest, RuntimeLoadsFromSceneDataAndCallsItsAuthoredFinishListener) {
  // The component types have to be registered before the load, since the scene text names them by
  // string.
  RegisterAnimComponents();
  const char* scene = R"({"objects": [
    {"name": "marker", "id": "marker", "position": [5, 0, 0]},
    {"name": "popup", "components": [{"type": "Vok_TweenRuntime", "fields": {
      "animationTime": 0.5, "playType": "One", "lgnoreTimeScale": true,
      "m_onFinish": [{"target": "marker", "method": "NoSuchHandler"}],
      "tweens": [{"_tweenType": "ScaleTween", "_tweenObject": "marker",
                  "_curve": {"keys": [[0, 0], [1, 1, 1, 1]]},
                  "_fromVector": [0, 0, 0], "_toVector": [2, 2, 2]}]}}]}]})";
  // Must exist before the step below, because the finish call is observed through the log.
  engine::LogCapture log;
  ASSERT_TRUE(world.LoadSceneFromJson("Popup", scene, "popup.json")) << ::testing::PrintToString(world.lastLoadErrors());
  auto* runtime = world.FindFirst<Vok_TweenRuntime>();
  ASSERT_NE(runtime, nullptr);
  ASSERT_EQ(runtime->tweens.size(), 1u);
  EXPECT_EQ(runtime->tweens[0]._tweenType, Vok_TweenType::ScaleTween);
  EXPECT_EQ(runtime->tweens[0]._curve.keys.size(), 2u);
  EXPECT_TRUE(runtime->isPlaying()) << "awakePlay by default";
  // One step equal to the animation time starts from the playing state and ends the pass, so the
  // final scale, the listener call and the disabling can all be checked after it.
  world.Step(0.5f);
  EXPECT_EQ(world.FindObject("marker")->transform().localScale(), glm::vec3(2));
  EXPECT_TRUE(log.Contains("NoSuchHandler")) << "the authored listener was called";
  EXPECT_FALSE(runtime->enabled());
}

}  // namespace
}  // namespace game::testing
