// Materials: how a renderer's surface is shaded — shader name, colours, texture, blending.
//
// A Material is an Asset loaded with Resources::Load<Material>("Vok_ButtonGrayMaterial") from
// "<path>.material.json":
//   { "shader": "Unlit/Texture", "color": [1, 1, 1, 1], "colors": { "_TintColor": [1, 0, 0, 1] },
//     "texture": "Textures/Ring", "textureOffset": [0, 0], "textureScale": [1, 1],
//     "blend": "Alpha", "renderQueue": 3000 }
// Every key is optional; unknown keys are errors. Loaded materials are shared by everything that
// names them; Clone() makes a private copy (a renderer's instance material). The main colour is
// also the named colour "_Color". The render queue orders drawing (lower first); left unset it is
// 2000 for opaque and 3000 for blended materials. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "engine/scene/resources.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::BlendMode, {engine::BlendMode::Opaque, "Opaque"}, {engine::BlendMode::Alpha, "Alpha"},
                    {engine::BlendMode::Additive, "Additive"});

namespace engine {

class Material : public Asset {
 public:
  static constexpr std::string_view kMainColor = "_Color";
  static constexpr int kOpaqueQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  std::string shader = "Unlit/Color";
  Color color = Color::White();
  std::shared_ptr<Texture> mainTexture;
  glm::vec2 textureOffset{0.0f};
  glm::vec2 textureScale{1.0f};
  BlendMode blend = BlendMode::Opaque;

  // "_Color" reads and writes the main colour; other names the named colours.
  bool HasColor(std::string_view name) const;
  // A colour never set reads as white, as shaders default unset colours.
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

  int renderQueue() const;
  void SetRenderQueue(std::optional<int> queue) { render_queue_ = queue; }

  // A private copy sharing the texture; its name gets " (Instance)".
  std::shared_ptr<Material> Clone() const;

  // Builds from a description (see the header comment). Errors ("<file>: /colors/_TintColor:
  // expected …") are appended to errors; the material is returned with what could be read.
  static std::shared_ptr<Material> FromJson(const Json& description, std::vector<std::string>& errors,
                                            const std::string& fileName = "material");

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::optional<int> render_queue_;
};

}  // namespace engine
