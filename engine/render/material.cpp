/*
 * Stores a material's colours and draw queue and builds materials from JSON. Colour access by name
 * sends the main colour's name to its own field and other names to a map, so the two never hold
 * rival values. Loading reads the fixed keys through a plain field struct, then the named colours
 * by hand, and collects errors along the way instead of stopping at the first bad key.
 */
#include "engine/render/material.h"

#include "engine/render/asset_json.h"

namespace engine {

bool Material::HasColor(std::string_view name) const {
  return name == kMainColor || colors_.find(name) != colors_.end();
}

Color Material::GetColor(std::string_view name) const {
  if (name == kMainColor) return color;
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetColor(std::string_view name, Color value) {
  if (name == kMainColor) {
    color = value;
    return;
  }
  auto it = colors_.find(name);
  // The map compares string views directly, so a std::string is built only when a name is new.
  if (it == colors_.end()) colors_.emplace(std::string(name), value);
  else it->second = value;
}

int Material::renderQueue() const {
  // An explicit queue wins whatever the blend mode; without one the queue follows later changes of
  // blend.
  if (render_queue_) return *render_queue_;
  return blend == BlendMode::Opaque ? kOpaqueQueue : kTransparentQueue;
}

std::shared_ptr<Material> Material::Clone() const {
  // The copy constructor takes the named colours and any explicit queue along, while the texture
  // pointer stays shared.
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

namespace {

// The initial values here are what a key left out of the file yields.
struct MaterialFile {
  std::string shader = "Unlit/Color";
  Color color = Color::White();
  std::shared_ptr<Texture> texture;
  glm::vec2 textureOffset{0.0f};
  glm::vec2 textureScale{1.0f};
  BlendMode blend = BlendMode::Opaque;
  int renderQueue = -1;
  void Fields(FieldVisitor& v) {
    v.Field("shader", shader);
    v.Field("color", color);
    v.Field("texture", texture);
    v.Field("textureOffset", textureOffset);
    v.Field("textureScale", textureScale);
    v.Field("blend", blend);
    v.Field("renderQueue", renderQueue);
  }
};

}  // namespace

std::shared_ptr<Material> Material::FromJson(const Json& description, std::vector<std::string>& errors,
                                            const std::string& fileName) {
  render_detail::AssetLoadContext context(fileName);
  auto material = std::make_shared<Material>();
  if (!description.is_object()) {
    context.Error("expected an object");
    errors.insert(errors.end(), context.errors.begin(), context.errors.end());
    return material;
  }
  // "colors" is a map, which the field kinds do not cover: take it out and read it by hand.
  Json rest = description;
  // Left in, the key would be reported as unknown.
  rest.erase("colors");
  MaterialFile file;
  FieldTraits<MaterialFile>::Load(context, rest, file);
  material->shader = file.shader;
  material->color = file.color;
  material->mainTexture = file.texture;
  material->textureOffset = file.textureOffset;
  material->textureScale = file.textureScale;
  material->blend = file.blend;
  // Presence of the key decides, not its value, so an absent key leaves the queue to follow the
  // blend mode.
  if (description.contains("renderQueue")) material->render_queue_ = file.renderQueue;
  if (auto colors = description.find("colors"); colors != description.end()) {
    context.Push("colors");
    if (!colors->is_object()) {
      context.Error("expected an object of named colours");
    } else {
      for (auto it = colors->begin(); it != colors->end(); ++it) {
        context.Push(it.key());
        Color c;
        // A grown error count is the sign that this colour failed to load; it is then skipped and
        // the others are still read.
        std::size_t before = context.errors.size();
        FieldTraits<Color>::Load(context, it.value(), c);
        // Going through SetColor means a "_Color" entry here replaces the value read from "color".
        if (context.errors.size() == before) material->SetColor(it.key(), c);
        context.Pop();
      }
    }
    context.Pop();
  }
  errors.insert(errors.end(), context.errors.begin(), context.errors.end());
  return material;
}

}  // namespace engine
