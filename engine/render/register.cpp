/*
 * Connects the render types to the resource system and the component registry. The texture, sprite
 * and material loaders search for files by extension, while the mesh loader builds shapes by name;
 * a loader that finds nothing returns null. A sprite may load its texture through Resources in
 * turn, so the loaders are installed together, ahead of the components.
 */
#include "engine/render/register.h"

#include "engine/core/log.h"
#include "engine/render/asset_json.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_loader.h"

namespace engine {
namespace {

// The picture files a texture (and a plain-picture sprite) loads from.
std::filesystem::path FindImage(const std::filesystem::path& base) {
  return Resources::FindFile(base, {".png", ".jpg", ".jpeg"});
}

std::shared_ptr<Asset> LoadTexture(const std::filesystem::path& base) {
  auto file = FindImage(base);
  if (file.empty()) return nullptr;
  // Pixels are decoded when first drawn or read: headless runs never pay for them.
  return Texture::LoadFileDeferred(file);
}

// A .sprite.json wins over a picture of the same name, which is used whole only when there is no
// such file.
std::shared_ptr<Asset> LoadSprite(const std::filesystem::path& base) {
  const std::string resourcePath = render_detail::ResourcePathOf(base);
  auto file = Resources::FindFile(base, {".sprite.json"});
  if (file.empty()) {
    // A plain picture is a sprite of the whole texture (sharing the cached texture).
    if (FindImage(base).empty()) return nullptr;
    // Loading by resource path goes through the Texture loader, so that one must be registered as
    // well.
    return Sprite::Create(Resources::Load<Texture>(resourcePath));
  }
  std::vector<std::string> errors;
  auto json = render_detail::ReadJsonFile(file, errors);
  std::string error;
  std::shared_ptr<Sprite> sprite;
  if (json) sprite = Sprite::FromJson(*json, resourcePath, &error, file.string());
  // A failed read reports through errors, a failed FromJson through error; the null sprite is then
  // returned.
  if (!sprite) log::Error("Sprite: {0}", errors.empty() ? error : errors.front());
  return sprite;
}

std::shared_ptr<Asset> LoadMaterial(const std::filesystem::path& base) {
  auto file = Resources::FindFile(base, {".material.json"});
  if (file.empty()) return nullptr;
  std::vector<std::string> errors;
  auto json = render_detail::ReadJsonFile(file, errors);
  if (!json) {
    // Relies on ReadJsonFile adding a message whenever it yields no JSON.
    log::Error("Material: {0}", errors.front());
    return nullptr;
  }
  auto material = Material::FromJson(*json, errors, file.string());
  // One message is enough to reject the material, even if FromJson returned an object.
  if (!errors.empty()) {
    for (const auto& e : errors) log::Error("Material: {0}", e);
    return nullptr;
  }
  return material;
}

std::shared_ptr<Asset> LoadMesh(const std::filesystem::path& base) {
  constexpr std::string_view kBuiltin = "Builtin/";
  const std::string path = render_detail::ResourcePathOf(base);
  // "Builtin/Cube" passes on "Cube". The view points into path, which lives until ByName has
  // returned.
  if (path.starts_with(kBuiltin)) return primitives::ByName(std::string_view(path).substr(kBuiltin.size()));
  return nullptr;
}

}  // namespace

void RegisterRenderAssets() {
  Resources::RegisterLoader<Texture>(&LoadTexture);
  Resources::RegisterLoader<Sprite>(&LoadSprite);
  Resources::RegisterLoader<Material>(&LoadMaterial);
  Resources::RegisterLoader<Mesh>(&LoadMesh);
}

void RegisterRenderComponents() {
  RegisterRenderAssets();
  ComponentRegistry::Register<Camera>();
  ComponentRegistry::Register<MeshFilter>();
  ComponentRegistry::Register<MeshRenderer>();
  ComponentRegistry::Register<SpriteRenderer>();
  ComponentRegistry::Register<LineRenderer>();
  ComponentRegistry::Register<ParticleEmitter>();
  ComponentRegistry::Register<Light>();
}

}  // namespace engine
