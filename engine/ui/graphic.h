// Graphic: the base of everything a canvas draws (Image, RawImage, Text).
//
// State: colour (what tweens and game code write; alpha included), a tint multiplied on top of
// it (owned by controls: a button's colour transition, a toggle's check mark), an optional
// material, and whether pointer raycasts may hit it (raycastTarget). The drawn colour is
// color × tint. A graphic draws its object's RectTransform (one is added on creation if the
// object has none) and is drawn in hierarchy order under its canvas (see canvas.h).
//
// Geometry: subclasses describe their shape in rect space in PopulateMesh; mesh() caches it and
// rebuilds when SetVerticesDirty() was called or the rect's size changed. Changing what affects
// the preferred size (sprite, text, font) calls SetLayoutDirty(). Main thread only.
#pragma once

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

#include <memory>

namespace engine {

class Canvas;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color);
  void SetAlpha(float alpha);  // keeps red, green and blue

  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  Color drawColor() const;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // Position in the last drawing pass over all canvases (0 first); -1 if not drawn then.
  int drawOrder() const { return drawOrder_; }
  void NoteDrawOrder(int order) { drawOrder_ = order; }  // by the canvas pass
  // Whether a raycast landing at this rect-space point hits (inside the rect is already known).
  virtual bool HitsAt(glm::vec2 local) const;

  // The texture the mesh samples; null for untextured.
  virtual const Texture* mainTexture() const { return nullptr; }
  const UiMesh& mesh() const;
  void SetVerticesDirty() { meshDirty_ = true; }
  void SetLayoutDirty();

  void Fields(FieldVisitor& v) override;

 protected:
  Graphic() = default;
  // Fills `mesh` (cleared) in rect space for a rect of the given local bounds.
  virtual void PopulateMesh(UiMesh& mesh, const Rect& rect) const;
  // Called by mesh() before it decides whether to rebuild: subclasses whose look depends on
  // more than the rect (text layout) return true when that changed.
  virtual bool ContentChanged() const { return false; }

  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_ = Color::White();
  std::shared_ptr<Material> material_;
  bool raycastTarget_ = true;
  Color tint_ = Color::White();
  int drawOrder_ = -1;
  mutable UiMesh mesh_;
  mutable bool meshDirty_ = true;
  mutable Rect meshRect_;
};

}  // namespace engine
