// FireRayCaster: the one ray query of a human shot.
//
// Cast clears and refills its own hit list (every collider the infinite ray crosses, nearest
// first, with the hit object and the world point) and returns it; the list stays valid until
// the next Cast or the next destruction step. The buffers keep their capacity, so a shot makes
// no heap allocation once the lists have grown. Main thread only.
#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

class FireRayCaster {
 public:
  struct Hit {
    engine::SceneObject* object = nullptr;
    glm::vec3 point{0};
  };

  FireRayCaster();
  ~FireRayCaster();
  FireRayCaster(const FireRayCaster&) = delete;
  FireRayCaster& operator=(const FireRayCaster&) = delete;

  const std::vector<Hit>& Cast(engine::World& world, glm::vec3 origin, glm::vec3 direction);

 private:
  struct Buffers;
  std::unique_ptr<Buffers> buffers_;
  std::vector<Hit> hits_;
};

}  // namespace game
