/*
 * Keeps a renderer's material slots and swaps a shared material for a private clone when a caller
 * asks for one to change. instances_ remembers the clones by slot, and comparing it with
 * materials_ tells a clone from a shared asset.
 */
#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

void Renderer::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v.Field("materials", materials_);
  v.Field("sortingOrder", sortingOrder);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  // Without marks every slot counts as shared, so the next materials() call clones even a former
  // copy handed back in.
  instances_.clear();
}

bool Renderer::HasInstanceMaterial(std::size_t slot) const {
  // The null test matters: an empty slot and an expired mark would otherwise compare equal.
  return slot < materials_.size() && slot < instances_.size() && materials_[slot] &&
         materials_[slot] == instances_[slot].lock();
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
  static const std::shared_ptr<Material> none;
  return materials_.empty() ? none : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = std::move(material);
  if (!instances_.empty()) instances_[0].reset();
}

Material* Renderer::material() {
  if (materials_.empty() || !materials_[0]) return nullptr;
  // Clones every filled slot that is still shared, not just the first.
  return materials()[0];
}

std::vector<Material*> Renderer::materials() {
  instances_.resize(materials_.size());
  std::vector<Material*> out;
  out.reserve(materials_.size());
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (materials_[i] && !HasInstanceMaterial(i)) {
      materials_[i] = materials_[i]->Clone();
      // Held weakly, so the mark does not keep a replaced copy alive.
      instances_[i] = materials_[i];
    }
    out.push_back(materials_[i].get());
  }
  return out;
}

int Renderer::renderQueue() const {
  const auto& m = sharedMaterial();
  return m ? m->renderQueue() : Material::kOpaqueQueue;
}

bool Renderer::VisibleTo(const Camera& camera) const {
  return isActiveAndEnabled() && camera.DrawsLayer(object().layer());
}

std::vector<Renderer*> CollectVisibleRenderers(World& world, const Camera& camera) {
  // A fresh list is filled on each call, so nothing carries over between cameras.
  DrawList list;
  list.Collect(world);
  return list.VisibleTo(camera);
}

}  // namespace engine
