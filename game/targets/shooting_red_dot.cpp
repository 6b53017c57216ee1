/*
 * Makes the lens act as a window onto what the sight camera sees. Start collects the cameras and
 * measures the lens mesh; each Update moves the sight camera to the main camera, asks
 * ComputeLensMapping where the lens lies in the gun camera's view, and rewrites the mesh's texture
 * coordinates to match. The first LateUpdate creates the picture and connects it to the sight
 * camera and the lens material. Update relies on meshFilter and uvs from Start and does no
 * remapping while they are empty.
 */
#include "game/targets/shooting_red_dot.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/core/shooting_player_controller.h"
#include "game/foundation/vok_tools.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <span>

namespace game {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr int kDepthBits = 24;

// Unsigned angle in degrees (0–180) between two vectors; 0 when either is (near) zero.
float AngleDegrees(glm::vec3 from, glm::vec3 to) {
  const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1 for parallel vectors, and acos would then return
  // NaN.
  const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * kRadiansToDegrees;
}

}  // namespace

void ShootingRedDot::Fields(engine::FieldVisitor& v) {
  ShootingItem::Fields(v);
  v.Field("lensSize", lensSize);
  v.Field("lens", lens);
  v.Field("lensMast", lensMast);
  v.Field("zoom", zoom);
}

void ShootingRedDot::Start() {
  if (ShootingPlayerController* shooter = ShootingPlayerController::instance()) {
    redDotCamera = shooter->redDotCamera();
    mainCamera = shooter->mainCamera();
    gunCamera = shooter->gunCamera();
  } else {
    engine::log::Warning("ShootingRedDot: no shooter to take the cameras from");
  }

  engine::MeshRenderer* lensRenderer = lens.get();
  if (!lensRenderer) return;
  meshFilter = lensRenderer->object().GetComponent<engine::MeshFilter>();
  engine::MeshFilter* filter = meshFilter.get();
  // The lens's own copy: remapping must not change a shared quad.
  engine::Mesh* mesh = filter ? filter->mesh() : nullptr;
  if (!mesh) return;
  uvs = mesh->uv();
  mapped_.resize(uvs.size());

  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  for (const glm::vec3& p : mesh->vertices()) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }
  upLeftPoint = {minX, 0, maxZ};
  upRightPoint = {maxX, 0, maxZ};
  downLeftPoint = {minX, 0, minZ};
}

std::array<glm::vec3, 4> ShootingRedDot::GetCorners(engine::Camera& theCamera, float distance) {
  // Half the view's height at this distance, with fieldOfView as the full vertical angle: 90
  // degrees at distance 2 gives h = 2 * tan(45) = 2, and an aspect of 1.5 gives w = 3.
  const float h = distance * std::tan(theCamera.fieldOfView * 0.5f * kDegreesToRadians);
  const float w = h * theCamera.aspect();
  const glm::vec3 right = theCamera.right();
  const glm::vec3 up = theCamera.up();
  const glm::vec3 p = theCamera.position() + theCamera.forward() * distance;
  return {p - right * w + up * h, p + right * w + up * h, p - right * w - up * h, p + right * w - up * h};
}

ShootingRedDot::LensMapping ShootingRedDot::ComputeLensMapping() {
  LensMapping m;
  engine::Camera* sight = redDotCamera.get();
  engine::Camera* gun = gunCamera.get();
  engine::MeshRenderer* lensRenderer = lens.get();
  if (!sight || !gun || !lensRenderer) return m;

  const engine::Transform& lensTransform = lensRenderer->transform();
  const glm::vec3 lensPosition = lensTransform.position();
  const float a = AngleDegrees(lensPosition - sight->position(), sight->forward());
  // Projects the distance to the lens onto the view axis, because GetCorners wants the depth along
  // forward, not the slanted distance. This holds as long as the sight and gun cameras share
  // position and direction.
  const float depth = std::cos(a * kDegreesToRadians) * glm::distance(lensPosition, gun->position());
  const std::array<glm::vec3, 4> c = GetCorners(*gun, depth);

  const glm::vec3 ul = lensTransform.TransformPoint(upLeftPoint);
  const glm::vec3 ur = lensTransform.TransformPoint(upRightPoint);
  const glm::vec3 dl = lensTransform.TransformPoint(downLeftPoint);

  const float width = glm::distance(c[3], c[2]);
  const float height = glm::distance(c[1], c[3]);
  // The negated form also catches NaN. Returning the default mapping, offset 0 and scale 1, avoids
  // dividing by zero below.
  if (!(width > 0.0f) || !(height > 0.0f)) return m;

  const glm::vec3 fromCorner = dl - c[2];
  float theta = AngleDegrees(fromCorner, c[3] - c[2]);
  // Signed: a lens corner below the view's lower edge lies at a negative angle.
  if (glm::dot(fromCorner, c[1] - c[3]) < 0.0f) theta = -theta;
  const float reach = glm::length(fromCorner);
  // Splits the corner's distance into parts along the lower edge and up the view. With reach 5 and
  // theta 36.87 degrees the parts are 4 and 3, so a view of 8 by 6 gives offsets of 0.5 and 0.5. A
  // corner to the left has an angle beyond 90 degrees, so its cosine makes uOffset negative
  // without a sign fix.
  m.uOffset = std::cos(theta * kDegreesToRadians) * reach / width;
  m.vOffset = std::sin(theta * kDegreesToRadians) * reach / height;
  m.su = glm::distance(ur, ul) / width;
  m.sv = glm::distance(ul, dl) / height;
  return m;
}

void ShootingRedDot::Update() {
  engine::Camera* sight = redDotCamera.get();
  engine::Camera* view = mainCamera.get();
  if (!sight || !view || !gunCamera) return;
  sight->transform().SetPosition(view->position());
  sight->fieldOfView = view->fieldOfView;

  engine::MeshFilter* filter = meshFilter.get();
  engine::Mesh* mesh = filter ? filter->mesh() : nullptr;
  if (!mesh || uvs.empty()) return;

  const LensMapping m = ComputeLensMapping();
  const ShootingPlayerController* shooter = ShootingPlayerController::instance();
  const bool aiControl = shooter && shooter->isAIControl();
  mapped_.resize(uvs.size());
  for (std::size_t i = 0; i < uvs.size(); ++i) {
    const glm::vec2 uv = uvs[i];
    // With su 0.25 and uOffset 0.5, authored u from 0 to 1 becomes 0.5 to 0.75; under computer
    // control it becomes 0.375 to 0.625, centred on the picture.
    mapped_[i] = aiControl ? glm::vec2((1 - m.su) * 0.5f + m.su * uv.x, (1 - m.sv) * 0.5f + m.sv * uv.y)
                           : glm::vec2(m.uOffset + m.su * uv.x, m.vOffset + m.sv * uv.y);
  }
  // Copied into the mesh's own buffer (no allocation while aiming); unchanged coordinates are not
  // set again, so the backend does not re-upload them.
  if (mapped_ != mesh->uv()) mesh->SetUV(std::span<const glm::vec2>(mapped_));
}

void ShootingRedDot::LateUpdate() {
  // rt doubles as the mark that the setup is done, so the steps below run once.
  if (rt) return;
  engine::World* w = world();
  if (!w) return;
  rt = std::make_shared<engine::RenderTexture>(w->application().screenWidth(), w->application().screenHeight(),
                                               kDepthBits);
  if (engine::Camera* sight = redDotCamera.get()) {
    sight->SetTargetTexture(rt);
    sight->RequestRender();
  }
  engine::RenderTexture::SetActive(rt);
  if (engine::MeshRenderer* lensRenderer = lens.get()) {
    if (engine::Material* material = lensRenderer->material()) material->mainTexture = rt;
    else engine::log::Warning("ShootingRedDot: the lens of {0} has no material to show the sight", object().name());
  }
}

void ShootingRedDot::OnChildrenChanged() { Vok_Tools::SetLayer(gameObject(), kSightLayer); }

}  // namespace game
