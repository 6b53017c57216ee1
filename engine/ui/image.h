// Image and RawImage: graphics that show a sprite or a texture in their rect.
//
// Image draws its sprite (a white quad when it has none) in one of three ways:
//   Simple  — the whole sprite stretched over the rect; with preserveAspect it keeps the
//             sprite's aspect ratio, shrinking one side and placing the result by the pivot.
//   Sliced  — nine-slice by the sprite's border (pixels, taken as canvas units): corners keep
//             their size, edges stretch along one axis, the centre both ways (drawn if
//             fillCenter). Borders larger than the rect shrink in proportion. Without a border it
//             draws as Simple.
//   Filled  — the part fillAmount (0..1) of the sprite, revealed by fillMethod:
//             Horizontal (fillOrigin 0 left, 1 right), Vertical (0 bottom, 1 top),
//             Radial90  around a corner (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right),
//             Radial180 around an edge's middle (0 bottom, 1 left, 2 top, 3 right),
//             Radial360 around the centre starting at an edge's middle (0 bottom, 1 right,
//             2 top, 3 left); radial fills turn clockwise or counter-clockwise (fillClockwise).
//             Angles are measured in the rect's normalised space, so the corners of a radial 360
//             fill sit at 45° whatever the rect's shape (a fill of 0.125 from the top reaches the
//             top-right corner).
// SetNativeSize gives the rect the sprite's size in canvas units (pixels × 100 / pixelsPerUnit)
// and collapses the anchors to a point. Layout sizes: the sprite's native size as preferred.
//
// RawImage draws a texture (any Texture, also a RenderTexture) over its rect with uvRect as the
// region of texture coordinates shown.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

class Image final : public Graphic, public LayoutSource {
  LONGSHOT_COMPONENT(Image)

 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  Type type() const { return type_; }
  void SetType(Type type);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value);
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool value);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value);

  // Canvas units: sprite pixels × 100 / pixelsPerUnit; zero without a sprite.
  glm::vec2 nativeSize() const;
  void SetNativeSize();

  const Texture* mainTexture() const override { return sprite_ ? sprite_->texture.get() : nullptr; }

  float preferredWidth() const override { return nativeSize().x; }
  float preferredHeight() const override { return nativeSize().y; }

  void Fields(FieldVisitor& v) override;

 protected:
  void PopulateMesh(UiMesh& mesh, const Rect& rect) const override;

 private:
  void Changed(bool layout);
  void Simple(UiMesh& mesh, const Rect& rect) const;
  void Sliced(UiMesh& mesh, const Rect& rect) const;
  void Filled(UiMesh& mesh, const Rect& rect) const;
  void Radial(UiMesh& mesh, const Rect& rect, glm::vec4 uv) const;

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
};

class RawImage final : public Graphic {
  LONGSHOT_COMPONENT(RawImage)

 public:
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect rect);

  const Texture* mainTexture() const override { return texture_.get(); }
  void Fields(FieldVisitor& v) override;

 protected:
  void PopulateMesh(UiMesh& mesh, const Rect& rect) const override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::Image::Type, {engine::Image::Type::Simple, "Simple"}, {engine::Image::Type::Sliced, "Sliced"},
                    {engine::Image::Type::Filled, "Filled"});
LONGSHOT_ENUM_NAMES(engine::Image::FillMethod, {engine::Image::FillMethod::Horizontal, "Horizontal"},
                    {engine::Image::FillMethod::Vertical, "Vertical"}, {engine::Image::FillMethod::Radial90, "Radial90"},
                    {engine::Image::FillMethod::Radial180, "Radial180"},
                    {engine::Image::FillMethod::Radial360, "Radial360"});
