/*
 * Computes world poses on request by walking the parent chain over local position, rotation and
 * scale; no world value is stored. World setters go the other way: they convert into the parent's
 * space, write the local value and call Touch, which is what ChangedSince later sees. Hierarchy
 * calls are handed to the owning SceneObject.
 */
#include "engine/scene/transform.h"

#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <cmath>

namespace engine {
namespace {

float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 by the addition. A tiny
  // negative such as -1e-9 rounds to exactly 360 when 360 is added, hence the second test.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  // Tiny negative noise would otherwise read back as 359.99999.
  if (360.0f - d < 1e-4f) d = 0;
  return d;
}

}  // namespace

glm::quat QuatFromEuler(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

// Reads the angles off the rotated axes. For Ry * Rx * Rz, f is (cos x sin y, -sin x, cos x cos
// y), while r.y and u.y are cos x sin z and cos x cos z. Rounding can push -f.y just past 1, where
// asin gives NaN, so it is clamped.
glm::vec3 EulerFromQuat(const glm::quat& rotation) {
  glm::quat q = glm::normalize(rotation);
  glm::vec3 f = q * glm::vec3(0, 0, 1);
  glm::vec3 r = q * glm::vec3(1, 0, 0);
  glm::vec3 u = q * glm::vec3(0, 1, 0);
  float x = std::asin(glm::clamp(-f.y, -1.0f, 1.0f));
  float y, z;
  if (std::abs(f.y) > 0.99999f) {
    // Looking straight up or down: z folds into y.
    z = 0;
    // Here cos x is near zero, so the usual atan2 arguments vanish. With z taken as 0, r is (cos
    // y, 0, -sin y), which still yields y.
    y = std::atan2(-r.z, r.x);
  } else {
    y = std::atan2(f.x, f.z);
    z = std::atan2(r.y, u.y);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 m = localMatrix();
  // Ancestors multiply from the left, so a point passes through the nearest pose first and the
  // root's last.
  for (const SceneObject* p = owner_->parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
  return m;
}

bool Transform::ChangedSince(std::uint64_t stamp) const {
  // Ancestors count too, because moving a parent moves this object in the world without touching
  // its own stamp.
  for (const Transform* t = this; t; t = t->owner_->parent() ? &t->owner_->parent()->transform() : nullptr)
    if (t->changeStamp_ > stamp) return true;
  return false;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  const SceneObject* p = owner_->parent();
  if (!p) return localPosition_;
  return p->transform().TransformPoint(localPosition_);
}

void Transform::SetPosition(glm::vec3 world) {
  const SceneObject* p = owner_->parent();
  localPosition_ = p ? p->transform().InverseTransformPoint(world) : world;
  Touch();
}

glm::quat Transform::rotation() const {
  glm::quat q = localRotation_;
  for (const SceneObject* p = owner_->parent(); p; p = p->parent()) q = p->transform().localRotation_ * q;
  return q;
}

void Transform::SetRotation(const glm::quat& world) {
  const SceneObject* p = owner_->parent();
  // Solves parent * local = world for local. Normalizing keeps rounding errors from building up
  // over many calls.
  localRotation_ = glm::normalize(p ? glm::inverse(p->transform().rotation()) * world : world);
  Touch();
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  // A plain product per axis that ignores rotation: under a parent scaled (2,1,1), a child turned
  // 90 degrees about z still reports (2,1,1), though its own y axis is the stretched one.
  for (const SceneObject* p = owner_->parent(); p; p = p->parent()) s *= p->transform().localScale_;
  return s;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

void Transform::Translate(glm::vec3 offset, Space space) {
  glm::vec3 worldOffset = space == Space::Self ? TransformDirection(offset) : offset;
  SetPosition(position() + worldOffset);
}

void Transform::Rotate(glm::vec3 degrees, Space space) {
  glm::quat delta = QuatFromEuler(degrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    localRotation_ = glm::normalize(localRotation_ * delta);
    Touch();
  } else {
    SetRotation(delta * rotation());
  }
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
  glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  SetPosition(point + delta * (position() - point));
  SetRotation(delta * rotation());
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  glm::vec3 f = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it was.
  if (glm::dot(f, f) < 1e-12f) return;
  f = glm::normalize(f);
  glm::vec3 r = glm::cross(worldUp, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);  // up parallel to the view
  // Reached when worldUp and the view both lie along z, where the first fallback is zero as well.
  if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  SetRotation(glm::quat_cast(basis));
}

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->SetParent(parent ? parent->owner_ : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::GetChild(std::size_t index) const {
  SceneObject* c = owner_->child(index);
  return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  SceneObject* c = owner_->FindChild(path);
  return c ? &c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return owner_->siblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { owner_->SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { owner_->SetSiblingIndex(1 << 30); }
bool Transform::IsChildOf(const Transform& ancestor) const { return owner_->IsDescendantOf(*ancestor.owner_); }

}  // namespace engine
