#include "engine/render/draw_list.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Insertion sort: stable without the buffer std::stable_sort allocates, and close to linear on
// lists that are nearly in order already (tree order mostly is drawing order).
template <class T, class Less>
void StableSort(std::vector<T*>& items, Less less) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    T* item = items[i];
    std::size_t j = i;
    for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
    items[j] = item;
  }
}

bool CameraDrawsBefore(const Camera* a, const Camera* b) {
  const bool aTexture = a->targetTexture() != nullptr, bTexture = b->targetTexture() != nullptr;
  if (aTexture != bTexture) return aTexture;
  return a->depth < b->depth;
}

}  // namespace

bool DrawsBefore(const Renderer& a, const Renderer& b) {
  if (a.renderQueue() != b.renderQueue()) return a.renderQueue() < b.renderQueue();
  return a.sortingOrder < b.sortingOrder;
}

void DrawList::Collect(World& world) {
  // One walk over the live trees instead of one search per kind and per camera.
  cameras.clear();
  renderers.clear();
  light = nullptr;
  auto visit = [this](const SceneObject& object) {
    for (const auto& component : object.components()) {
      Component* c = component.get();
      if (c->destroyed()) continue;
      if (!c->enabled()) {
        if (auto* camera = dynamic_cast<Camera*>(c); camera && camera->renderRequested()) cameras.push_back(camera);
        continue;
      }
      if (auto* renderer = dynamic_cast<Renderer*>(c)) renderers.push_back(renderer);
      else if (auto* camera = dynamic_cast<Camera*>(c)) cameras.push_back(camera);
      else if (auto* l = dynamic_cast<Light*>(c); l && !light) light = l;
    }
    return true;
  };
  for (ObjectTree* tree : {&world.scene(), &world.persistent()})
    for (const auto& root : tree->roots) root->Walk(false, visit);
  StableSort(renderers, [](const Renderer* a, const Renderer* b) { return DrawsBefore(*a, *b); });
  StableSort(cameras, CameraDrawsBefore);
}

std::vector<Renderer*> DrawList::VisibleTo(const Camera& camera) const {
  std::vector<Renderer*> out;
  for (Renderer* r : renderers)
    if (camera.DrawsLayer(r->object().layer())) out.push_back(r);
  return out;
}

}  // namespace engine
