/*
 * Keeps one list of enabled colliders per world and answers ray queries by testing the ray against
 * that list. Colliders enter and leave through their enable, disable and destructor calls, which
 * lead to Register and Unregister. Both raycasts share ForEachHit, which filters each collider,
 * takes the ray into its local space with the matrices cached by PoseOf, and emits a world-space
 * hit. RaycastAll gathers and sorts those hits, while Raycast keeps the nearest. The lists are one
 * static shared by all worlds, without locking.
 */
#include "engine/physics/physics.h"

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct WorldColliders {
  const World* world;
  std::vector<Collider*> colliders;
};

// Few worlds exist at once (one in the game, a handful in tests): a flat list beats a map.
std::vector<WorldColliders>& Lists() {
  static std::vector<WorldColliders> lists;
  return lists;
}

// The result points into the Lists() vector, so adding or erasing a world's entry can leave it
// dangling. Look it up again after either.
WorldColliders* ListFor(const World& world) {
  for (WorldColliders& list : Lists())
    if (list.world == &world) return &list;
  return nullptr;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Nearest first; equal distances keep a fixed order (by handle) so results are reproducible.
bool Nearer(const RaycastHit& a, const RaycastHit& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->handle().index < b.collider->handle().index;
}

}  // namespace

// ---- collider registration ---------------------------------------------------------------

Collider::~Collider() { Physics::Unregister(*this); }

void Collider::OnEnable() {
  if (World* w = world()) Physics::Register(*this, *w);
}

void Collider::OnDisable() { Physics::Unregister(*this); }

void Physics::Register(Collider& collider, World& world) {
  if (collider.registeredWorld_ == &world) return;
  // Leaving the old world may erase its list and shift the others, so the lookup for the new world
  // has to come after this.
  Unregister(collider);
  WorldColliders* list = ListFor(world);
  if (!list) list = &Lists().emplace_back(WorldColliders{&world, {}});
  collider.registeredWorld_ = &world;
  collider.slot_ = list->colliders.size();
  list->colliders.push_back(&collider);
}

// Does nothing for a collider that is in no list, so the destructor can call it after OnDisable
// already has.
void Physics::Unregister(Collider& collider) {
  if (!collider.registeredWorld_) return;
  WorldColliders* list = ListFor(*collider.registeredWorld_);
  collider.registeredWorld_ = nullptr;
  if (!list) return;
  std::vector<Collider*>& colliders = list->colliders;
  const std::size_t slot = collider.slot_;
  if (slot < colliders.size() && colliders[slot] == &collider) {
    // Swap-remove: the last collider fills the gap and takes over its slot. Removing A from [A, B,
    // C] gives [C, B], and C's slot_ goes from 2 to 0.
    colliders[slot] = colliders.back();
    colliders[slot]->slot_ = slot;
    colliders.pop_back();
  }
  // The entry goes with its last collider, so no world pointer stays behind with an empty list.
  if (colliders.empty()) {
    std::vector<WorldColliders>& lists = Lists();
    lists.erase(lists.begin() + (list - lists.data()));
  }
}

std::size_t Physics::ColliderCount(const World& world) {
  const WorldColliders* list = ListFor(world);
  return list ? list->colliders.size() : 0;
}

// ---- queries -----------------------------------------------------------------------------

const physics_detail::WorldPose& Physics::PoseOf(Collider& collider) {
  physics_detail::WorldPose& pose = collider.pose_;
  const Transform& transform = collider.transform();
  // Nothing anywhere changed since the pose was taken: no need to look up the parent chain.
  if (pose.valid && (pose.stamp == Transform::LatestChangeStamp() || !transform.ChangedSince(pose.stamp)))
    return pose;
  pose.valid = true;
  pose.stamp = Transform::LatestChangeStamp();
  pose.toWorld = glm::dmat4(transform.localToWorldMatrix());
  const double determinant = glm::determinant(glm::dmat3(pose.toWorld));
  // A mirrored object (scale -1 on one axis, determinant -1) still counts as solid; a zero,
  // infinite or NaN determinant does not.
  pose.solid = std::abs(determinant) > 0 && std::isfinite(determinant);
  // toLocal and normalToWorld are not updated on this path, so a caller has to check solid before
  // using them.
  if (!pose.solid) return pose;
  pose.toLocal = glm::inverse(pose.toWorld);
  // Normals go through the inverse transpose so that they stay perpendicular under
  // non-uniform scale.
  pose.normalToWorld = glm::transpose(glm::dmat3(pose.toLocal));
  return pose;
}

template <class Emit>
void Physics::ForEachHit(World& world, const Ray& ray, float maxDistance, std::uint32_t layerMask,
                         TriggerQuery triggers, Emit&& emit) {
  WorldColliders* list = ListFor(world);
  // The negated comparison also refuses a NaN maxDistance; 0 and infinity pass.
  if (!list || !(maxDistance >= 0) || !Finite(ray.origin) || !Finite(ray.direction)) return;
  const glm::dvec3 origin(ray.origin);
  glm::dvec3 direction(ray.direction);
  const double length = glm::length(direction);
  if (!(length > 0)) return;
  direction /= length;

  // emit runs inside this loop, so it must not enable or disable colliders: that could change the
  // vector being walked.
  for (Collider* collider : list->colliders) {
    // The list follows the enable handlers; this also covers a query made from another
    // component's handler while the object is going inactive, before the collider's own ran.
    if (!collider->isActiveAndEnabled()) continue;
    if (triggers == TriggerQuery::Ignore && collider->isTrigger) continue;
    SceneObject& object = collider->object();
    if (((layerMask >> object.layer()) & 1u) == 0) continue;

    const physics_detail::WorldPose& pose = PoseOf(*collider);
    if (!pose.solid) continue;   // flattened to nothing

    // w = 1 applies the translation to the origin and w = 0 keeps it off the direction. The
    // direction is not normalised again: under a uniform scale of 2 its length is 0.5, so t = 4
    // covers 2 local units, which is 4 in the world.
    const physics_detail::LocalRay local{glm::dvec3(pose.toLocal * glm::dvec4(origin, 1)),
                                         glm::dvec3(pose.toLocal * glm::dvec4(direction, 0))};
    physics_detail::LocalHit found;
    if (!collider->Intersect(local, found)) continue;

    const glm::dvec3 point(pose.toWorld * glm::dvec4(found.point, 1));
    const double distance = glm::length(point - origin);
    if (distance > maxDistance) continue;
    const glm::dvec3 normal = glm::normalize(pose.normalToWorld * found.normal);

    RaycastHit hit;
    hit.collider = collider;
    hit.object = &object;
    hit.point = glm::vec3(point);
    hit.normal = glm::vec3(normal);
    hit.distance = static_cast<float>(distance);
    hit.triangleIndex = found.triangleIndex;
    emit(hit);
  }
}


std::size_t Physics::RaycastAll(World& world, const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                                std::uint32_t layerMask, TriggerQuery triggers) {
  hits.clear();
  ForEachHit(world, ray, maxDistance, layerMask, triggers, [&](const RaycastHit& hit) { hits.push_back(hit); });
  // Swap-removes shuffle the list, so its order says nothing about distance or handles.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return Nearer(a, b); });
  return hits.size();
}

bool Physics::Raycast(World& world, const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      TriggerQuery triggers) {
  bool any = false;
  ForEachHit(world, ray, maxDistance, layerMask, triggers, [&](const RaycastHit& candidate) {
    // any is tested first because hit holds the caller's data until the first candidate arrives,
    // and Nearer would read its collider.
    if (!any || Nearer(candidate, hit)) hit = candidate;
    any = true;
  });
  return any;
}

void RegisterPhysicsComponents() {
  ComponentRegistry::Register<BoxCollider>();
  ComponentRegistry::Register<SphereCollider>();
  ComponentRegistry::Register<CapsuleCollider>();
  ComponentRegistry::Register<MeshCollider>();
}

}  // namespace engine
