// DrawList: what one frame draws, collected in one walk over a world's live trees (tree order)
// and put in the order backends draw it. The GL renderer draws from it and headless tests read
// it, so the tests see exactly what is drawn.
//   cameras    enabled cameras on active objects, and disabled ones on active objects that asked
//              for one frame (Camera::RequestRender); those drawing into a texture first, then
//              by depth, lower first; ties keep tree order
//   renderers  enabled renderers on active objects, in drawing order (DrawsBefore); a camera
//              draws those on the layers of its culling mask
//   light      the first enabled light on an active object (as Light::Main() finds it)
// Collect reuses the lists' capacity, so a steady frame allocates nothing. Main thread only;
// the pointers are valid until the next destruction step of the world.
#pragma once

#include <vector>

namespace engine {

class Camera;
class Light;
class Renderer;
class World;

// Drawing order within a camera: material render queue, then sortingOrder (tree order breaks
// ties, by stable sorting).
bool DrawsBefore(const Renderer& a, const Renderer& b);

struct DrawList {
  std::vector<Camera*> cameras;
  std::vector<Renderer*> renderers;
  const Light* light = nullptr;

  void Collect(World& world);
  // The renderers camera draws, in drawing order.
  std::vector<Renderer*> VisibleTo(const Camera& camera) const;
};

}  // namespace engine
