/*
 * Builds and caches the geometry of a graphic and reports changes to the layout. mesh() is the
 * entry point: it calls PopulateMesh when the cache is stale, and the version here fills the rect
 * with one quad, which subclasses may replace.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace engine {

std::uint32_t UiMesh::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}});
  vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}});
  vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}});
  vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}});
  // Two triangles sharing the diagonal from corner 0 to corner 2; in a mesh that already has 4
  // vertices the indices are 4, 5, 6, 6, 7, 4.
  for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(first + i);
  return first;
}

void Graphic::Fields(FieldVisitor& v) {
  v.Field("color", color_);
  v.Field("material", material_);
  v.Field("raycastTarget", raycastTarget_);
}

void Graphic::SetColor(Color color) { color_ = color; }

void Graphic::SetAlpha(float alpha) { color_.a = alpha; }

Color Graphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const { return RectOf(object()); }

Canvas* Graphic::canvas() const { return Canvas::Of(object()); }

bool Graphic::HitsAt(glm::vec2) const { return true; }

void Graphic::SetLayoutDirty() {
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkDirty(*rt);
}

const UiMesh& Graphic::mesh() const {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  // ContentChanged is asked only when the first two tests are false, so an override cannot count
  // on being called each time.
  if (meshDirty_ || r != meshRect_ || ContentChanged()) {
    mesh_.Clear();
    PopulateMesh(mesh_, r);
    meshRect_ = r;
    meshDirty_ = false;
  }
  return mesh_;
}

void Graphic::PopulateMesh(UiMesh& mesh, const Rect& rect) const {
  mesh.AddQuad({rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMax()}, {0, 0}, {1, 1});
}

void Graphic::OnCreate() {
  object().AddMissingComponent<RectTransform>();
  RectTransform::ComponentsChanged();
}
void Graphic::OnDestroy() { RectTransform::ComponentsChanged(); }
void Graphic::OnEnable() { SetLayoutDirty(); }
void Graphic::OnDisable() { SetLayoutDirty(); }

}  // namespace engine
