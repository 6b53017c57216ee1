// What a camera would draw, sprite and line renderer geometry, the directional light.
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(VisibleRenderers, LayerMaskActivityAndOrder) {
  World world;
  Camera* gunCamera = world.CreateObject("Gun Camera")->AddComponent<Camera>();
  // Each layer is one bit of the mask. This camera sees layer 8 alone, and the main camera sees
  // everything but layer 8.
  gunCamera->cullingMask = 1 << 8;
  Camera* mainCamera = world.CreateObject("Main Camera")->AddComponent<Camera>();
  mainCamera->cullingMask = ~(1 << 8);

  auto transparent = std::make_shared<Material>();
  transparent->blend = BlendMode::Alpha;
  auto make = [&](const char* name, int layer) {
    SceneObject* o = world.CreateObject(name);
    o->SetLayer(layer);
    return o->AddComponent<MeshRenderer>();
  };
  MeshRenderer* gun = make("gun", 8);
  MeshRenderer* glass = make("glass", 8);
  // The glass is created before the scope, so only its alpha material can move it behind the scope
  // in the expected list.
  glass->SetSharedMaterial(transparent);
  MeshRenderer* scope = make("scope", 8);
  MeshRenderer* target = make("target", 0);
  MeshRenderer* off = make("off", 0);
  // A disabled renderer is left out although its layer matches the main camera's mask.
  off->SetEnabled(false);
  SpriteRenderer* back = world.CreateObject("back")->AddComponent<SpriteRenderer>();
  SpriteRenderer* front = world.CreateObject("front")->AddComponent<SpriteRenderer>();
  // The sprites are created after the target, so by tree order both would follow it; -5 moves one
  // in front of it.
  front->sortingOrder = 5;
  back->sortingOrder = -5;

  // Transparent after opaque; within a queue by sorting order, then tree order.
  EXPECT_THAT(CollectVisibleRenderers(world, *gunCamera), ::testing::ElementsAre(gun, scope, glass));
  EXPECT_THAT(CollectVisibleRenderers(world, *mainCamera), ::testing::ElementsAre(back, target, front));
}

TEST(DrawListOrder, CamerasTexturesFirstThenByDepthAndRequestedOnesOnce) {
  World world;
  auto camera = [&](const char* name, float depth, bool toTexture) {
    Camera* c = world.CreateObject(name)->AddComponent<Camera>();
    c->depth = depth;
    if (toTexture) c->SetTargetTexture(std::make_shared<RenderTexture>(8, 8, 16));
    return c;
  };
  Camera* ui = camera("ui", 5, false);
  Camera* main = camera("main", 0, false);
  // The highest depth of all, yet it is expected first: a camera that fills a texture has to run
  // before the cameras that may show that texture.
  Camera* lens = camera("lens", 9, true);
  Camera* sameDepth = camera("same depth", 0, false);
  Camera* once = camera("once", -1, false);
  once->SetEnabled(false);
  // A request gets a disabled camera into the list, at the place its depth of -1 gives it.
  once->RequestRender();
  Camera* off = camera("off", -2, false);
  off->SetEnabled(false);
  Camera* hidden = camera("hidden", -3, false);
  hidden->gameObject()->SetActive(false);
  // A request does not help a camera whose object is inactive.
  hidden->RequestRender();
  Light* first = world.CreateObject("sun")->AddComponent<Light>();
  world.CreateObject("second sun")->AddComponent<Light>();

  DrawList list;
  list.Collect(world);
  // After the texture camera the depths run -1, 0, 0, 5. The two cameras at depth 0 keep the order
  // they were created in.
  EXPECT_THAT(list.cameras, ::testing::ElementsAre(lens, once, main, sameDepth, ui));
  // With two lights in the world, the one created first is taken.
  EXPECT_EQ(list.light, first);
  (void)off;
}

TEST(DrawListOrder, CollectsFromTheWorldItIsGivenNotTheNewest) {
  World drawn;
  Camera* camera = drawn.CreateObject("camera")->AddComponent<Camera>();
  MeshRenderer* mesh = drawn.CreateObject("mesh")->AddComponent<MeshRenderer>();
  World newer;  // now World::Current()
  newer.CreateObject("elsewhere")->AddComponent<MeshRenderer>();
  // Had the collection used the current world instead of its argument, it would have found the
  // other mesh.
  EXPECT_THAT(CollectVisibleRenderers(drawn, *camera), ::testing::ElementsAre(mesh));
}

TEST(SpriteRendererGeometry, SizePivotAndFlip) {
  World world;
  auto* r = world.CreateObject("s")->AddComponent<SpriteRenderer>();
  // Without a sprite there is nothing to size the quad by, and its corner stays at the origin.
  EXPECT_EQ(r->LocalQuad()[3].position, glm::vec3(0));
  auto texture = std::make_shared<Texture>(200, 100);
  // 200 by 100 pixels at 100 pixels per unit make a quad of 2 by 1. A pivot at a quarter of the
  // width puts 0.5 to the left of the origin and 1.5 to the right.
  r->sprite = Sprite::Create(texture, {0, 0, 200, 100}, {0.25f, 0}, 100);
  auto q = r->LocalQuad();
  EXPECT_EQ(q[0].position, glm::vec3(-0.5f, 0, 0));  // bottom-left
  EXPECT_EQ(q[3].position, glm::vec3(1.5f, 1, 0));   // top-right
  EXPECT_EQ(q[0].uv, glm::vec2(0, 0));
  EXPECT_EQ(q[3].uv, glm::vec2(1, 1));
  r->flipX = true;
  q = r->LocalQuad();
  // Corner 0 is still the left one after the flip. The extents are mirrored from -0.5..1.5 to
  // -1.5..0.5 and u is swapped, so the picture turns round while the corner order, and with it the
  // winding, stays the same.
  EXPECT_EQ(q[0].position, glm::vec3(-1.5f, 0, 0)) << "mirrored about the pivot";
  EXPECT_EQ(q[3].position, glm::vec3(0.5f, 1, 0));
  EXPECT_EQ(q[0].uv, glm::vec2(1, 0));
  EXPECT_EQ(q[3].uv, glm::vec2(0, 1));
  r->flipY = true;
  // Both flips together swap u and v, so the bottom-left corner shows the picture's top right.
  EXPECT_EQ(r->LocalQuad()[0].uv, glm::vec2(1, 1));
}

TEST(LineRendererPoints, LocalPointsFollowTheObject) {
  World world;
  SceneObject* o = world.CreateObject("line");
  o->transform().SetPosition({0, 0, 10});
  auto* line = o->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {1, 0, 0}});
  // Points count as world positions by default, so the object's z of 10 is not added until
  // useWorldSpace is off.
  EXPECT_EQ(line->WorldPositions()[1], glm::vec3(1, 0, 0));
  line->useWorldSpace = false;
  EXPECT_EQ(line->WorldPositions()[1], glm::vec3(1, 0, 10));
  line->SetPosition(5, {9, 9, 9});  // ignored, logged
  EXPECT_EQ(line->positionCount(), 2u);
  line->startWidth = 1;
  line->endWidth = 3;
  line->startColor = Color::Black();
  // Width and colour are blended linearly between the two ends: halfway from 1 to 3 is 2.
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 2);
  EXPECT_EQ(line->ColorAt(0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
  line->SetWidth(0.25f);
  // SetWidth sets both ends, so the end width of 3 is gone.
  EXPECT_FLOAT_EQ(line->WidthAt(1), 0.25f);
}

TEST(DirectionalLight, ShinesAlongItsForward) {
  World world;
  EXPECT_EQ(Light::Main(), nullptr);
  SceneObject* o = world.CreateObject("Sun");
  auto* light = o->AddComponent<Light>();
  o->transform().SetEulerAngles({90, 0, 0});  // a positive x angle looks down
  // Forward is +z without rotation, and 90° about x turns it to -y.
  EXPECT_NEAR(light->direction().y, -1, 1e-5);
  EXPECT_EQ(Light::Main(), light);
  light->SetEnabled(false);
  // A disabled light no longer counts as the main one, so callers must expect null even while a
  // light object exists.
  EXPECT_EQ(Light::Main(), nullptr);
}

}  // namespace
}  // namespace engine
