// MeshFilter holds the mesh an object shows; MeshRenderer draws it with its materials
// (renderer.h). Submesh i is drawn with material slot i; a mesh has one submesh, so extra slots
// draw the same triangles again (as an outline or overlay pass would).
//
// sharedMesh is the mesh as given (a shared asset such as "Builtin/Quad", or one built by game
// code); mesh() gives this holder its own copy on first use, like Renderer::material(), so
// changing its texture coordinates changes this object only.
#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
  LONGSHOT_COMPONENT(MeshFilter)

 public:
  void Fields(FieldVisitor& v) override;

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  // This holder's own copy (made now if needed); null without a mesh.
  Mesh* mesh();
  bool HasInstanceMesh() const { return mesh_ && mesh_ == instance_.lock(); }

 private:
  std::shared_ptr<Mesh> mesh_;
  std::weak_ptr<Mesh> instance_;
};

class MeshRenderer : public Renderer {
  LONGSHOT_COMPONENT(MeshRenderer)

 public:
  // The mesh to draw: the MeshFilter on the same object, or null.
  Mesh* drawnMesh() const;
};

}  // namespace engine
