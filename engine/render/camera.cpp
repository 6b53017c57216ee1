/*
 * Derives matrices, view corners, point conversions and rays from a camera's transform, lens
 * fields and viewport rect. The target's size feeds the pixel rect, which gives the aspect unless
 * one was set, and the aspect then shapes the view's half extents. Viewport conversions scale by
 * those half extents, and screen conversions add the pixel rect on top, so a change to either
 * moves picking and drawing alike. Nothing derived is cached, so a result holds only until the
 * fields, transform or target change.
 */
#include "engine/render/camera.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// Keeps conversions finite for points in the camera's own plane.
float SafeDepth(float z) {
  constexpr float kMin = 1e-6f;
  // Only divisors go through here. The sign is kept, so a point just behind the camera stays
  // behind, and an exact zero counts as in front.
  if (std::abs(z) >= kMin) return z;
  return z < 0 ? -kMin : kMin;
}

}  // namespace

void Camera::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v.Field("orthographic", orthographic);
  v.Field("fieldOfView", fieldOfView);
  v.Field("orthographicSize", orthographicSize);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("rect", rect);
  v.Field("depth", depth);
  v.Field("cullingMask", cullingMask);
  v.Field("clearFlags", clearFlags);
  v.Field("backgroundColor", backgroundColor);
  v.Field("isMain", isMain);
}

bool Camera::DrawsLayer(int layer) const {
  // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so the range test
  // must come before the shift.
  if (layer < 0 || layer > 31) return false;
  // A mask of 5 (binary 101) draws layers 0 and 2 but not 1.
  return (static_cast<std::uint32_t>(cullingMask) >> layer) & 1u;
}

float Camera::aspect() const {
  // Zero stands for no override; ResetAspect stores it, and SetAspect refuses it.
  if (aspect_override_ > 0) return aspect_override_;
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

void Camera::SetAspect(float value) {
  // Written as a negation so that NaN, which fails every comparison, is refused too; infinity
  // needs the second test.
  if (!(value > 0) || !std::isfinite(value)) {
    log::Warning("Camera: aspect {0} ignored", value);
    return;
  }
  aspect_override_ = value;
}

glm::vec2 Camera::targetSize() const {
  if (target_) return {static_cast<float>(target_->width()), static_cast<float>(target_->height())};
  // A camera that belongs to no world borrows the current one, and with neither a fixed portrait
  // size keeps aspect() usable.
  World* w = world() ? world() : World::Current();
  if (!w) return {1080, 1920};
  return {static_cast<float>(w->application().screenWidth()), static_cast<float>(w->application().screenHeight())};
}

Rect Camera::pixelRect() const {
  // The viewport is clipped to the target as the backend clips it.
  const float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
  const float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
  glm::vec2 size = targetSize();
  // A rect running from x 0.5 to 1.5 is cut at 1, so on a target 1080 wide it covers pixels 540 to
  // 1080. The max keeps an inverted rect at zero size instead of a negative one.
  return Rect::MinMax(x0 * size.x, y0 * size.y, std::max(x0, x1) * size.x, std::max(y0, y1) * size.y);
}

glm::vec3 Camera::position() const { return transform().position(); }
glm::vec3 Camera::forward() const { return transform().forward(); }
glm::vec3 Camera::right() const { return transform().right(); }
glm::vec3 Camera::up() const { return transform().up(); }

glm::mat4 Camera::viewMatrix() const {
  const glm::quat r = transform().rotation();
  // Built from position and rotation alone, the same pair the point conversions use, so both must
  // change together.
  glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position()) * glm::mat4_cast(r);
  return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    // The distance has no effect in orthographic mode, so 1 is as good as any.
    glm::vec2 half = HalfExtentsAt(1.0f);
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect(), nearClipPlane, farClipPlane);
}

glm::vec2 Camera::HalfExtentsAt(float distance) const {
  // With a 60 degree field of view, distance 10 gives h = 10 * tan(30°), about 5.77; an aspect of
  // 0.5625 then makes the half width about 3.25.
  const float h = orthographic ? orthographicSize : distance * std::tan(fieldOfView * 0.5f * kDegToRad);
  return {h * aspect(), h};
}

std::array<glm::vec3, 4> Camera::ViewCornersAt(float distance) const {
  const glm::vec2 half = HalfExtentsAt(distance);
  const glm::vec3 p = position() + forward() * distance;
  const glm::vec3 r = right() * half.x, u = up() * half.y;
  return {p - r + u, p + r + u, p - r - u, p + r - u};
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const glm::vec3 local = glm::inverse(transform().rotation()) * (world - position());
  // Behind a perspective camera the depth is negative, which makes the half extents negative and
  // mirrors x and y about the centre. The z returned is the true, unclamped depth, so callers can
  // tell such points by its sign.
  const glm::vec2 half = HalfExtentsAt(orthographic ? 1.0f : SafeDepth(local.z));
  return {(local.x / half.x + 1.0f) * 0.5f, (local.y / half.y + 1.0f) * 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  // Multiplies where WorldToViewportPoint divides, so a depth of 0 needs no guard: in perspective
  // every x and y then lands on the camera's position.
  const glm::vec2 half = HalfExtentsAt(viewport.z);
  const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z};
  return position() + transform().rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
  const Rect r = pixelRect();
  // An empty viewport has no positions to tell apart, so it yields 0 instead of dividing by zero.
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f,
          screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(glm::vec3 viewport) const {
  Ray ray;
  // The z passed in is ignored. A perspective camera needs a near plane other than 0, or the
  // origin falls on the camera and leaves no direction to normalise.
  ray.origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) ray.direction = glm::normalize(forward());
  else ray.direction = glm::normalize(ray.origin - position());
  return ray;
}

Ray Camera::ScreenPointToRay(glm::vec3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

std::vector<Camera*> Camera::AllActive() {
  std::vector<Camera*> out;
  World* w = World::Current();
  if (!w) return out;
  for (Camera* c : w->FindAll<Camera>())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Stable, so cameras of equal depth keep the order FindAll gave them.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::Main() {
  auto cameras = AllActive();
  // The flag gets a full pass before names are tried, so a flagged camera wins even over a "Main
  // Camera" of lower depth. Among several flagged ones the lowest depth wins.
  for (Camera* c : cameras)
    if (c->isMain) return c;
  for (Camera* c : cameras)
    if (c->object().name() == kMainCameraName) return c;
  return nullptr;
}

}  // namespace engine
