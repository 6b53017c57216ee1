// Renderer: the base of every component that draws — materials, sorting, visibility.
//
// Materials: a renderer holds one material per slot (sharedMaterials, loaded from scene data as
// asset paths). sharedMaterial() is the asset as given, shared with everything else that uses
// it; changing it changes them all. material() gives this renderer its own copy on first use
// (the slot then holds the copy) and returns that copy from then on, so colour tweens and
// effects change one renderer only. Assigning a shared material again drops the copy. A template
// copy starts from the template's materials and makes its own copy when it first asks.
//
// Drawing order within a camera: material render queue, then sortingOrder, then tree order
// (draw_list.h, which the backends draw from). A renderer draws when it is enabled and active
// and its object's layer is in the camera's mask.
#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;

class Renderer : public Component {
 public:
  int sortingOrder = 0;

  void Fields(FieldVisitor& v) override;

  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // The first slot; null when there is none.
  const std::shared_ptr<Material>& sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own copy of the first slot (made now if needed); null without a material.
  Material* material();
  // Own copies of every slot.
  std::vector<Material*> materials();
  // Same as SetSharedMaterial: the given material is used as it is.
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
  bool HasInstanceMaterial(std::size_t slot = 0) const;

  // Render queue of the first material (2000 without one).
  int renderQueue() const;
  bool VisibleTo(const Camera& camera) const;

 protected:
  Renderer() = default;

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  // Per slot, the copy this renderer made. A slot holds its own copy exactly when it still holds
  // that copy, so loading or copying fields over materials_ never leaves a shared asset marked ours.
  std::vector<std::weak_ptr<Material>> instances_;
};

// Every renderer of world that the camera draws, in drawing order (DrawList::VisibleTo).
std::vector<Renderer*> CollectVisibleRenderers(World& world, const Camera& camera);

}  // namespace engine
