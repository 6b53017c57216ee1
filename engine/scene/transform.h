// Transform: an object's pose relative to its parent.
//
// Axes: world units; x right, y up, z forward. The shooter looks along +z.
// Euler angles are degrees, applied z first, then x, then y: rotation = Ry(y) * Rx(x) * Rz(z),
// with right-hand rotations about each axis. So a positive y angle turns +z towards +x (dragging
// right raises y and turns the view right) and a positive x angle turns +z towards -y (looks down).
// Euler angles read back in [0, 360). right() = +x, up() = +y, forward() = +z of the object.
// A renderer looking down +z with +y up must flip z for a -z-looking graphics API.
//
// Every SceneObject has exactly one Transform (object.transform()); hierarchy operations here
// forward to the object. World values are computed from the parent chain when asked.
// Change stamps: every change of a local pose or of the parent takes a new value from one
// process-wide counter, so a cache of world values computed at LatestChangeStamp() is stale
// exactly when ChangedSince(that stamp) holds. Main thread only.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class SceneObject;

enum class Space { Self, World };

glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);   // each in [0, 360)

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }
  SceneObject* gameObject() const { return owner_; }

  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    Touch();
  }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
  }
  glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = QuatFromEuler(degrees);
    Touch();
  }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    Touch();
  }

  // See "Change stamps" above.
  static std::uint64_t LatestChangeStamp() { return latestChange_; }
  bool ChangedSince(std::uint64_t stamp) const;

  glm::vec3 position() const;
  void SetPosition(glm::vec3 world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(glm::vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
  glm::vec3 lossyScale() const;

  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const;       // rotation only
  glm::vec3 InverseTransformDirection(glm::vec3 world) const;

  // Moves along the object's own axes (Self) or the world axes.
  void Translate(glm::vec3 offset, Space space = Space::Self);
  // Rotates by Euler degrees about the object's own axes (Self) or the world axes.
  void Rotate(glm::vec3 degrees, Space space = Space::Self);
  void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
  // Turns forward() towards target with up() as close to worldUp as possible.
  void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

  // Hierarchy (forwarded to the object).
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const;
  Transform* GetChild(std::size_t index) const;
  // A direct child by name, or a descendant by "a/b/c"; null if none.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;   // true for itself too

 private:
  friend class SceneObject;  // reparenting changes the world pose too
  void Touch() { changeStamp_ = ++latestChange_; }

  static inline std::uint64_t latestChange_ = 0;
  std::uint64_t changeStamp_ = ++latestChange_;
  SceneObject* owner_;
  glm::vec3 localPosition_{0, 0, 0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1, 1, 1};
};

}  // namespace engine
