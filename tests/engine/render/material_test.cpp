// Materials: shared versus per-renderer copies, named colours, and material files.
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "test_assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RendererMaterial, ReadingMaterialMakesAPrivateCopyOnce) {
  World world;
  auto shared = std::make_shared<Material>();
  shared->name = "Ring";
  auto* a = world.CreateObject("a")->AddComponent<MeshRenderer>();
  auto* b = world.CreateObject("b")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  EXPECT_EQ(a->sharedMaterial(), shared);
  EXPECT_FALSE(a->HasInstanceMaterial());
  // The first read clones the shared material and puts the clone into the renderer's slot. Later
  // reads return that same clone, so edits made through it persist.
  Material* own = a->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(own->name, "Ring (Instance)");
  EXPECT_EQ(a->material(), own);
  EXPECT_EQ(a->sharedMaterial().get(), own) << "the slot now holds the copy";

  own->color = {1, 0, 0, 0.5f};
  // Both the main colour and the named colours must be separate in the copy; otherwise this would
  // tint b as well.
  own->SetColor("_TintColor", {0, 1, 0, 1});
  EXPECT_EQ(shared->color, Color::White());
  EXPECT_FALSE(shared->HasColor("_TintColor"));
  EXPECT_EQ(b->sharedMaterial(), shared);

  // Changing the shared asset reaches everyone still sharing it.
  shared->color = Color::Black();
  EXPECT_EQ(b->sharedMaterial()->color, Color::Black());
  EXPECT_EQ(a->material()->color, (Color{1, 0, 0, 0.5f}));

  // Assigning a shared material again drops the copy; the next read copies the shared state.
  std::shared_ptr<Material> firstCopy = a->sharedMaterial();
  a->SetSharedMaterial(shared);
  EXPECT_FALSE(a->HasInstanceMaterial());
  // firstCopy keeps the old copy alive. Without it the new copy could land at the freed address,
  // and comparing pointers would prove nothing.
  EXPECT_NE(a->material(), firstCopy.get());
  // Black comes from the shared material as it is now; the red set on the first copy is gone.
  EXPECT_EQ(a->material()->color, Color::Black());
}

TEST(RendererMaterial, NoMaterialGivesNull) {
  World world;
  auto* r = world.CreateObject("r")->AddComponent<MeshRenderer>();
  // Reading gives null instead of creating a material, so callers must check. The render queue
  // still answers, with the opaque value.
  EXPECT_EQ(r->material(), nullptr);
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  EXPECT_EQ(r->renderQueue(), Material::kOpaqueQueue);
}

TEST(RendererMaterial, ATemplateCopyMakesItsOwnInstance) {
  World world;
  auto shared = std::make_shared<Material>();
  SceneObject* original = world.CreateObject("original");
  auto* r = original->AddComponent<SpriteRenderer>();
  r->SetSharedMaterial(shared);
  Material* originalOwn = r->material();
  // The copied renderer points at the original's private material but does not count it as its
  // own, so its first read clones again. If it did, painting the copy would repaint the original.
  SceneObject* copy = world.Instantiate(*original);
  auto* rc = copy->GetComponent<SpriteRenderer>();
  EXPECT_EQ(rc->sharedMaterial().get(), originalOwn) << "copied as it stood";
  EXPECT_FALSE(rc->HasInstanceMaterial());
  Material* copyOwn = rc->material();
  EXPECT_NE(copyOwn, originalOwn);
  copyOwn->color = Color::Black();
  EXPECT_EQ(originalOwn->color, Color::White());
}

TEST(MaterialColors, MainColourIsAlsoTheNamedColourColor) {
  Material m;
  EXPECT_TRUE(m.HasColor("_Color"));
  m.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
  EXPECT_EQ(m.color, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(m.HasColor("_TintColor"));
  // An unset name reads as white, so only HasColor can tell it from a colour that was set to
  // white.
  EXPECT_EQ(m.GetColor("_TintColor"), Color::White());
  m.SetColor("_TintColor", Color::Clear());
  EXPECT_EQ(m.GetColor("_TintColor"), Color::Clear());
  // "_Color" goes to the color field and is not stored in the list, which leaves "_TintColor" as
  // its one entry.
  EXPECT_THAT(m.colors(), ::testing::SizeIs(1));
}

TEST(MaterialColors, RenderQueueFollowsBlendUnlessSet) {
  Material m;
  // The queue is derived from the blend mode, 2000 by default and 3000 for additive, until a
  // number is set. From then on that number wins, and Clone carries it along.
  EXPECT_EQ(m.renderQueue(), 2000);
  m.blend = BlendMode::Additive;
  EXPECT_EQ(m.renderQueue(), 3000);
  m.SetRenderQueue(3100);
  EXPECT_EQ(m.renderQueue(), 3100);
  EXPECT_EQ(m.Clone()->renderQueue(), 3100);
}

class MaterialFiles : public AssetFolder {};

TEST_F(MaterialFiles, LoadsEveryKey) {
  // The texture has to exist before the material is loaded, because a material naming a missing
  // one is refused. Materials name it without the .png ending.
  WritePng("Textures/Ring.png", 4, 2, {255, 0, 0, 255});
  Write("Vok_ButtonGrayMaterial.material.json", R"({"shader": "UI/Gray", "color": [0.5, 0.5, 0.5, 1],
      "colors": {"_TintColor": "#FF000080"}, "texture": "Textures/Ring", "textureScale": [2, 1],
      "blend": "Alpha", "renderQueue": 3500})");
  auto m = Resources::Load<Material>("Vok_ButtonGrayMaterial");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name, "Vok_ButtonGrayMaterial");
  EXPECT_EQ(m->shader, "UI/Gray");
  EXPECT_EQ(m->color, (Color{0.5f, 0.5f, 0.5f, 1}));
  // The last two hex digits are alpha: 80 is 128, about 0.502.
  EXPECT_NEAR(m->GetColor("_TintColor").a, 128 / 255.0f, 1e-6);
  ASSERT_NE(m->mainTexture, nullptr);
  EXPECT_EQ(m->mainTexture, Resources::Load<Texture>("Textures/Ring")) << "the texture is shared";
  EXPECT_EQ(m->textureScale, glm::vec2(2, 1));
  EXPECT_EQ(m->blend, BlendMode::Alpha);
  EXPECT_EQ(m->renderQueue(), 3500);
  // A second load returns the same object, so a change to a loaded material is seen by everyone
  // who loads it by that name.
  EXPECT_EQ(Resources::Load<Material>("Vok_ButtonGrayMaterial"), m);
}

TEST_F(MaterialFiles, BadFilesAreRefusedWithTheirPath) {
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"shader": "x", "colour": [1, 1, 1]})", "/colour: unknown field"},
      {R"({"blend": "Multiply"})", "/blend: unknown name"},
      {R"({"colors": {"_TintColor": "red"}})", "/colors/_TintColor: expected a colour"},
      {R"({"colors": [1, 2]})", "/colors: expected an object"},
      {R"({"texture": "Textures/Missing"})", "/texture: missing asset"},
      {R"({"shader": )", "malformed JSON"},
      {R"([1, 2])", "expected an object"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new name for each case, Bad0 to Bad6, keeps an earlier load from answering for a later
    // file and ties the logged path to this case.
    const std::string name = "Bad" + std::to_string(n++);
    Write(name + ".material.json", c.json);
    // Created inside the loop and before the load, so the checks look at the messages of this
    // case.
    LogCapture log;
    EXPECT_EQ(Resources::Load<Material>(name), nullptr) << c.json;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << c.json;
    EXPECT_TRUE(log.Contains(LogLevel::Error, name + ".material.json")) << c.json;
  }
}

TEST_F(MaterialFiles, RenderersNameMaterialsInSceneData) {
  Write("Round.material.json", R"({"color": [0, 0, 1, 1]})");
  RegisterRenderComponents();
  World world;
  const char* json = R"({"objects": [{"name": "Target", "components": [
      {"type": "MeshFilter", "fields": {"mesh": "Builtin/Quad"}},
      {"type": "MeshRenderer", "fields": {"materials": ["Round"], "sortingOrder": 2}}]}]})";
  ASSERT_TRUE(world.LoadSceneFromJson("S", json, "s.json")) << ::testing::PrintToString(world.lastLoadErrors());
  auto* r = world.FindFirst<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  // Equal pointers mean the renderer holds the loaded asset itself and has not made a private
  // copy.
  EXPECT_EQ(r->sharedMaterial(), Resources::Load<Material>("Round"));
  EXPECT_EQ(r->sortingOrder, 2);
  ASSERT_NE(r->drawnMesh(), nullptr);
  // The mesh comes from the MeshFilter on the same object; a quad is two triangles.
  EXPECT_EQ(r->drawnMesh()->triangleCount(), 2u);
}

}  // namespace
}  // namespace engine
