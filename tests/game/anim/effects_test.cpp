/*
 * Checks the visual effect components: fading a group of graphics, greying out a button, chains of
 * bulbs, a randomly picked sprite and a steady spin. Each fixture builds a small object tree and
 * adds the controlling component last, because the group fade, grey-out and bulb chain work on the
 * children they find. Effects are then driven directly by method calls or by stepping the world's
 * clock, and the results are read from images, texts, materials and transforms. Random choices are
 * made repeatable by seeding the world's generator.
 */
#include "engine/render/material.h"
#include "engine/render/register.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/resources.h"
#include "engine/ui/effects.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/anim/gui_alpha.h"
#include "game/anim/gui_materials.h"
#include "game/anim/gui_milight.h"
#include "game/anim/random_sprite.h"
#include "game/anim/vok_rotate_object.h"
#include "game/anim/vok_tween_runtime.h"
#include "tests/game/anim/anim_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// Each call makes a separate sprite, so tests can tell pictures apart by pointer and by size
// although they are all white.
std::shared_ptr<engine::Sprite> Picture(int width, int height) {
  return engine::Sprite::Create(std::make_shared<engine::Texture>(width, height, engine::Color::White()));
}

// ---- group fade --------------------------------------------------------------------------

class GroupFadeTest : public AnimTest {
 protected:
  // The three graphics start at different alphas, 1, 0.5 and 0.8, so a factor applied to the wrong
  // one, or an alpha set instead of scaled, gives a different number.
  GroupFadeTest() {
    root = world.CreateObject("panel");
    rootImage = root->AddComponent<engine::Image>();
    rootImage->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    label = world.CreateObject("label", root)->AddComponent<engine::Text>();
    label->SetColor({1, 1, 1, 0.5f});
    engine::SceneObject* hidden = world.CreateObject("hidden", root);
    hidden->SetActive(false);
    hiddenImage = hidden->AddComponent<engine::Image>();
    hiddenImage->SetColor({1, 1, 1, 0.8f});
    group = root->AddComponent<GUI_Alpha>();  // created now, over the children made above
  }

  engine::SceneObject* root = nullptr;
  engine::Image* rootImage = nullptr;
  engine::Text* label = nullptr;
  engine::Image* hiddenImage = nullptr;
  GUI_Alpha* group = nullptr;
};

TEST_F(GroupFadeTest, FactorScalesStartAlphasAndOneRestoresThemExactly) {
  ASSERT_EQ(group->graphics.size(), 2u) << "the inactive child is not collected";
  group->SetAlpha(0.5f);
  EXPECT_EQ(rootImage->color(), (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
  EXPECT_FLOAT_EQ(label->color().a, 0.25f);
  EXPECT_FLOAT_EQ(hiddenImage->color().a, 0.8f);
  // Passing through 0 is the hard case: scaling the current alphas would leave them at 0 for good.
  // The group multiplies the alphas it stored at collection, so 1 brings them back.
  group->SetAlpha(0.0f);
  group->SetAlpha(1.0f);
  EXPECT_EQ(rootImage->color(), (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_FLOAT_EQ(label->color().a, 0.5f);

  // A change made behind the group's back stays, because the group compares the new factor with
  // its stored one and not with the graphics.
  rootImage->SetAlpha(0.3f);
  group->SetAlpha(1.0f);  // the stored value: nothing is applied
  EXPECT_FLOAT_EQ(rootImage->color().a, 0.3f);
}

TEST_F(GroupFadeTest, ChangedChildrenAreCollectedAgainFromTheirCurrentAlphas) {
  group->SetAlpha(0.5f);
  engine::SceneObject* lateObject = world.CreateObject("late");
  auto* late = lateObject->AddComponent<engine::Image>();
  // The image exists before the object joins the panel, so the collection set off by the new child
  // already finds it.
  lateObject->SetParent(root, false);
  ASSERT_EQ(group->graphics.size(), 3u);
  EXPECT_FLOAT_EQ(late->color().a, 0.5f) << "applied at once";
  // The earlier graphics were collected at their scaled alphas: those are their start now.
  group->SetAlpha(1.0f);
  // Collecting happened while the factor was 0.5, so the faded 0.5 and 0.25 became the new start
  // values, and a factor of 1 no longer leads back to 1 and 0.5. The late image was collected at 1
  // and returns to it.
  EXPECT_FLOAT_EQ(rootImage->color().a, 0.5f);
  EXPECT_FLOAT_EQ(label->color().a, 0.25f);
  EXPECT_FLOAT_EQ(late->color().a, 1.0f);
}

TEST_F(GroupFadeTest, AlphaTrackDrivesTheGroupAndTheGraphicOfItsObject) {
  Vok_Tween track;
  track._tweenType = Vok_TweenType::AlphaTween;
  track._tweenObject = root;
  track._curve = engine::Curve::Linear(0, 0, 1, 1);
  track.SetValue(1.0f, 0.0f);
  // Init looks up the group and the graphic on the track's object, so the object and type must be
  // set first.
  track.Init();
  EXPECT_EQ(track.guiAlpha.get(), group);
  EXPECT_EQ(track.maskableGraphic.get(), rootImage);
  track.PlayAtTime(0.75f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  // The track runs from 1 down to 0, so at 0.75 the factor is 0.25, and the label's start alpha of
  // 0.5 becomes 0.125.
  EXPECT_FLOAT_EQ(label->color().a, 0.125f);
  // The group and the track's direct write agree here because the root image started at alpha 1.
  EXPECT_FLOAT_EQ(rootImage->color().a, 0.25f);
  EXPECT_FLOAT_EQ(rootImage->color().r, 0.1f);

  // The copy keeps the object and curve; the type and values change, so Init is run again before
  // playing.
  Vok_Tween colour = track;
  colour._tweenType = Vok_TweenType::ColorTween;
  colour.SetValue(engine::Color{0, 0, 0, 0}, engine::Color{1, 1, 1, 1});
  colour.Init();
  colour.PlayAtTime(0.5f);
  EXPECT_EQ(rootImage->color(), (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

// ---- grey-out ----------------------------------------------------------------------------

class GreyOutTest : public AnimTest {
 protected:
  GreyOutTest() {
    // Done before any grey-out component exists, since that component loads its materials by name
    // when it is created.
    engine::RegisterRenderAssets();
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
  }
};

TEST_F(GreyOutTest, GreyTwiceThenCancelOnceGivesBackMaterialsAndColours) {
  auto normal = engine::Resources::Load<engine::Material>(kButtonDefulMaterial);
  ASSERT_NE(normal, nullptr) << "shipped with the game";
  auto grey = engine::Resources::Load<engine::Material>(kButtonGrayMaterial);
  ASSERT_NE(grey, nullptr);
  EXPECT_NE(grey->shader.find("Grey"), std::string::npos) << "drawn in greyscale";

  engine::SceneObject* button = world.CreateObject("button");
  auto* image = button->AddComponent<engine::Image>();
  image->SetMaterial(normal);
  engine::SceneObject* caption = world.CreateObject("caption", button);
  auto* text = caption->AddComponent<engine::Text>();
  text->SetColor({1, 0.8f, 0, 1});
  auto* shadow = caption->AddComponent<engine::Shadow>();
  shadow->effectColor = {0.2f, 0.1f, 0, 1};
  auto* outline = caption->AddComponent<engine::Outline>();
  outline->effectColor = {0, 0, 1, 1};
  // Added after the image, text, shadow and outline, because it records materials and colours
  // once, at creation.
  auto* greyOut = button->AddComponent<GUI_Materials>();
  EXPECT_EQ(greyOut->buttonDefulMaterial, normal) << "loaded by name when left empty";
  EXPECT_EQ(greyOut->colorInfos.size(), 3u);

  greyOut->SetGrayShader();
  // The second call must not record the greyed colours as the originals, or the single cancel
  // below would give back white text and black effects.
  greyOut->SetGrayShader();
  EXPECT_TRUE(greyOut->isGray);
  EXPECT_EQ(image->material(), grey);
  EXPECT_EQ(text->color(), engine::Color::White());
  EXPECT_EQ(shadow->effectColor, (engine::Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(outline->effectColor, (engine::Color{0, 0, 0, 0.5f}));

  greyOut->CancelGrayShader();
  EXPECT_FALSE(greyOut->isGray);
  EXPECT_EQ(image->material(), normal);
  EXPECT_EQ(text->color(), (engine::Color{1, 0.8f, 0, 1}));
  EXPECT_EQ(shadow->effectColor, (engine::Color{0.2f, 0.1f, 0, 1}));
  EXPECT_EQ(outline->effectColor, (engine::Color{0, 0, 1, 1}));
  greyOut->CancelGrayShader();  // already normal: nothing changes
  EXPECT_EQ(text->color(), (engine::Color{1, 0.8f, 0, 1}));

  auto* late = world.CreateObject("late", button)->AddComponent<engine::Image>();
  greyOut->SetGrayShader();
  // The late image was not there at creation, so greying passes it by and its material stays
  // empty.
  EXPECT_EQ(late->material(), nullptr) << "collected once, at creation";
}

// ---- bulbs -------------------------------------------------------------------------------

class BulbTest : public AnimTest {
 protected:
  // n bulbs under one chain object; the chain is configured before it starts.
  GUI_MiLightList* Chain(int n, const std::function<void(GUI_MiLightList&)>& configure) {
    // The bulbs are created before the chain component so that it finds them as children.
    // Configuring happens before the first world step, because the chain's start already runs a
    // light step with these settings.
    engine::SceneObject* root = world.CreateObject("chain");
    for (int i = 0; i < n; ++i) {
      engine::SceneObject* o = world.CreateObject("bulb" + std::to_string(i), root);
      o->AddComponent<engine::Image>();
      auto* bulb = o->AddComponent<GUI_Milight>();
      bulb->openSprite = lit;
      bulb->closeSprite = dark;
      bulbs.push_back(bulb);
    }
    auto* chain = root->AddComponent<GUI_MiLightList>();
    configure(*chain);
    return chain;
  }
  // Writes the chain as text, one character per bulb: o for lit, a dot for dark, and a question
  // mark for a bulb showing neither picture.
  std::string Pattern() const {
    std::string s;
    for (GUI_Milight* b : bulbs) s += b->image->sprite() == lit ? 'o' : b->image->sprite() == dark ? '.' : '?';
    return s;
  }

  std::shared_ptr<engine::Sprite> lit = Picture(20, 30);
  std::shared_ptr<engine::Sprite> dark = Picture(10, 10);
  std::vector<GUI_Milight*> bulbs;
};

TEST_F(BulbTest, BulbShowsItsPictureAtNativeSize) {
  Chain(1, [](GUI_MiLightList&) {});
  GUI_Milight* bulb = bulbs[0];
  // The argument means off, so false lights the bulb.
  bulb->SetLightOff(false);
  EXPECT_EQ(bulb->image->sprite(), lit);
  EXPECT_EQ(bulb->image->rectTransform()->size(), glm::vec2(20, 30));
  bulb->SetLightOff(true);
  EXPECT_EQ(bulb->image->rectTransform()->size(), glm::vec2(10, 10));
}

TEST_F(BulbTest, FlashAlternatesStartingWithTheEvenBulbs) {
  GUI_MiLightList* chain = Chain(5, [](GUI_MiLightList&) {});
  world.Step(0.1f);  // start: the first step
  // The start itself performs a step, so the first pattern is visible without calling Light. Each
  // further call swaps the even and odd bulbs.
  EXPECT_EQ(Pattern(), "o.o.o");
  chain->Light();
  EXPECT_EQ(Pattern(), ".o.o.");
  chain->Light();
  EXPECT_EQ(Pattern(), "o.o.o");
}

TEST_F(BulbTest, MoveLightsACyclicBand) {
  struct Case {
    int n, openCount, curLight;
    std::vector<std::string> steps;
  };
  // The band begins at curLight, runs upwards for openCount bulbs and wraps at the end. With 10
  // bulbs, 7 lit and a start at 5, it covers 5 to 9 and then 0 and 1. The first step shows
  // curLight as given, and each later one moves the band up by one.
  const Case cases[] = {
      {10, 7, 5, {"oo...ooooo", "ooo...oooo"}},
      {10, 7, 9, {"oooooo...o", "ooooooo..."}},
      {4, 1, 3, {"...o", "o...", ".o.."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps[0]);
    // The list still points at bulbs destroyed at the end of the previous pass, so it must be
    // emptied before new ones are added.
    bulbs.clear();
    GUI_MiLightList* chain = Chain(c.n, [&](GUI_MiLightList& l) {
      l.lightType = LightType::move;
      l.openCount = c.openCount;
      l.curLight = c.curLight;
    });
    world.Step(0.1f);  // start runs the first step
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      if (i > 0) chain->Light();
      EXPECT_EQ(Pattern(), c.steps[i]) << "step " << i;
    }
    world.Destroy(chain->gameObject());
    world.Step(0.0f);
  }
}

TEST_F(BulbTest, StepsCountFromTheFrameTheyRanInAndStopWithTheClock) {
  GUI_MiLightList* chain = Chain(2, [](GUI_MiLightList&) {});
  world.Step(0.2f);  // start at 0.2
  const float start = now();
  std::vector<float> steps;
  std::string last = Pattern();
  for (int i = 0; i < 7; ++i) {
    world.Step(0.2f);
    // With two flashing bulbs each step flips the pattern, so a changed pattern marks a step.
    if (Pattern() != last) steps.push_back(now() - start);
    last = Pattern();
  }
  ASSERT_EQ(steps.size(), 3u);
  // The wait restarts at the frame a step ran in, not at the moment it was due, so the delay up to
  // the frame is not caught up. For an interval of, say, 0.3 s, counting from the due times would
  // give uneven steps at 0.4, 0.6, 1.0 and 1.2.
  EXPECT_NEAR(steps[0], 0.4f, 1e-4f);
  EXPECT_NEAR(steps[1], 0.8f, 1e-4f);
  EXPECT_NEAR(steps[2], 1.2f, 1e-4f);
  world.clock().SetTimeScale(0.0f);
  for (int i = 0; i < 5; ++i) world.Step(0.2f);
  EXPECT_EQ(Pattern(), last);
  // The chain remembers the game time of its last step, and the five steps with the clock stopped
  // leave it alone.
  EXPECT_FLOAT_EQ(chain->time, start + 1.2f);
}

TEST_F(BulbTest, RandomTypeRedrawsPatternAndIntervalOnTheGameClock) {
  world.random().Seed(3);
  GUI_MiLightList* chain = Chain(4, [](GUI_MiLightList& l) {
    l.randomType = true;
    l.speed = 100.0f;
  });
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(chain->randomTime, 0.8f);
  RunTo(1.0f, 0.1f);
  // The first redraw replaces the fixed 0.8 s by a random wait between 2 and 8 s.
  EXPECT_GE(chain->randomTime, 2.0f);
  EXPECT_LE(chain->randomTime, 8.0f);
  EXPECT_NEAR(chain->randomTimeNote, 0.9f, 1e-4f) << "0.8 s after the start at 0.1";
  int moves = 0;
  for (int i = 0; i < 40; ++i) {
    chain->RandomLight();
    moves += chain->lightType == LightType::move;
  }
  // Wide bounds on 40 draws: they show that both kinds of light turn up without demanding an exact
  // split.
  EXPECT_GT(moves, 5);
  EXPECT_LT(moves, 35);
}

// ---- random sprite and spin ----------------------------------------------------------------

TEST_F(AnimTest, RandomSpritePicksOneOfItsSpritesOnceAtStart) {
  std::vector<std::shared_ptr<engine::Sprite>> pictures{Picture(1, 1), Picture(2, 2), Picture(3, 3)};
  world.random().Seed(11);
  // The same seed predicts the pick, provided it is the first draw. The whole-number range leaves
  // out its upper bound, so the index is 0, 1 or 2.
  engine::Random copy(11);
  engine::SceneObject* o = world.CreateObject("decor");
  auto* renderer = o->AddComponent<engine::SpriteRenderer>();
  o->AddComponent<RandomSprite>()->sprites = pictures;
  world.Step(0.1f);
  EXPECT_EQ(renderer->sprite, pictures[static_cast<std::size_t>(copy.Range(0, 3))]);

  engine::SceneObject* empty = world.CreateObject("empty");
  auto* untouched = empty->AddComponent<engine::SpriteRenderer>();
  untouched->sprite = pictures[0];
  empty->AddComponent<RandomSprite>();
  world.Step(0.1f);
  // With no sprites to choose from, the component leaves the renderer's own picture in place.
  EXPECT_EQ(untouched->sprite, pictures[0]);
}

TEST_F(AnimTest, SpinTurnsByScaledTimeAboutOwnOrWorldAxes) {
  engine::SceneObject* parent = world.CreateObject("parent");
  // Turning the parent about z and the spinner about x keeps the spinner's own y axis away from
  // the world's, so the two spaces give different results.
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  for (RotateSpace space : {RotateSpace::Self, RotateSpace::World}) {
    SCOPED_TRACE(engine::EnumToName(space));
    engine::SceneObject* o = world.CreateObject("spinner", parent);
    o->transform().SetLocalEulerAngles({90, 0, 0});
    auto* spin = o->AddComponent<Vok_RotateObject>();
    spin->space = space;
    spin->rotateSpeed = {0, 40, 0};
    const glm::quat before = o->transform().rotation();
    world.clock().SetTimeScale(0.5f);
    world.Step(0.25f);  // 0.125 s of game time: 5 degrees
    world.clock().SetTimeScale(0.0f);
    // With the clock stopped, a further step must add nothing to the 5 degrees.
    world.Step(0.25f);
    const glm::quat step = engine::QuatFromEuler({0, 5, 0});
    // A turn about the object's own axes is multiplied on the right, one about world axes on the
    // left.
    const glm::quat expected = space == RotateSpace::Self ? before * step : step * before;
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(o->transform().rotation(), expected)), 1.0f, 1e-5f);
    // The clock belongs to the world and not to the spinner, so its normal speed is restored
    // before the next space is tried.
    world.clock().SetTimeScale(1.0f);
    world.Destroy(o);
    world.Step(0.0f);
  }
}

}  // namespace
}  // namespace game::testing
