// The hit list and its copy keep their capacity from shot to shot.
#include "game/core/fire_ray.h"

#include "engine/physics/physics.h"

namespace game {

struct FireRayCaster::Buffers {
  std::vector<engine::RaycastHit> raw;
};

FireRayCaster::FireRayCaster() : buffers_(std::make_unique<Buffers>()) {}
FireRayCaster::~FireRayCaster() = default;

const std::vector<FireRayCaster::Hit>& FireRayCaster::Cast(engine::World& world, glm::vec3 origin,
                                                           glm::vec3 direction) {
  engine::Ray ray;
  ray.origin = origin;
  ray.direction = direction;
  engine::Physics::RaycastAll(world, ray, buffers_->raw);
  hits_.clear();
  for (const engine::RaycastHit& hit : buffers_->raw) hits_.push_back(Hit{hit.object, hit.point});
  return hits_;
}

}  // namespace game
