/*
 * Clones a shared mesh on the first request to change it, and finds the mesh to draw through the
 * MeshFilter on the same object.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/scene/scene_object.h"

namespace engine {

void MeshFilter::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v.Field("mesh", mesh_);
}

Mesh* MeshFilter::mesh() {
  if (!mesh_) return nullptr;
  // A different mesh assigned since the last clone fails this test and is cloned in turn.
  if (!HasInstanceMesh()) {
    mesh_ = mesh_->Clone();
    instance_ = mesh_;
  }
  return mesh_.get();
}

Mesh* MeshRenderer::drawnMesh() const {
  auto* filter = object().GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh().get() : nullptr;
}

}  // namespace engine
