/*
 * Turns a poorly placed human shot into one line of text, spread over three events. OnFire works
 * the line out while the camera still has the pose of the shot and parks it in pending_, OnScore
 * shows it, and OnReset clears and hides it. An empty pending_ means there is nothing to show,
 * which is why OnFire clears it before any of its early returns.
 */
#include "game/marksman/ui_miss_reason_ui.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/core/fire_solution.h"
#include "game/core/game_controller.h"
#include "game/core/inner_ring_shot.h"
#include "game/core/shooting_player_controller.h"
#include "game/marksman/feature_switches.h"
#include "game/marksman/shot_geometry.h"
#include "game/targets/shooting_bullet.h"
#include "game/targets/shooting_target.h"

#include <glm/geometric.hpp>

#include <limits>
#include <vector>

namespace game {
namespace {

marksman::TargetFace FaceOf(const ShootingTarget& target) {
  const engine::Transform& t = target.transform();
  return {t.position(), t.right(), t.up()};
}

}  // namespace

void UI_MissReasonUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("group", group);
  v.Field("line", line);
}

void UI_MissReasonUI::Start() {
  if (engine::SceneObject* g = group.get()) g->SetActive(false);
  // With the switch off no handler is connected, so pending_ stays empty and the group stays
  // hidden.
  if (!marksman::WhyMissedOn()) return;
  if (ShootingPlayerController* shooter = ShootingPlayerController::instance()) {
    shooter->onFire.Connect(this, &UI_MissReasonUI::OnFire);
    shooter->onResetPlayer.Connect(this, &UI_MissReasonUI::OnReset);
  }
  if (GameController* game = GameController::instance()) game->onGetScore.Connect(this, &UI_MissReasonUI::OnScore);
}

// Reads targets and targetPositions as parallel lists, stopping at the shorter, and skips targets
// that are gone. One good strike settles it: ring 0 or 1 returns false, while ring 2 or a position
// on no ring lets the search go on. No strikes at all is a plain miss and returns true.
bool UI_MissReasonUI::NeedsExplaining(const FireData& data) {
  for (std::size_t i = 0; i < data.targets.size() && i < data.targetPositions.size(); ++i) {
    const ShootingTarget* target = data.targets[i].get();
    if (!target) continue;
    if (target->targetType == ShootingTargetType::Mesh) return false;
    const std::optional<int> ring = RingAt(*target, data.targetPositions[i]);
    if (ring && *ring < kExplainedFromRing) return false;
  }
  return true;
}

marksman::MissReason UI_MissReasonUI::Explain(const ShootingTarget& target, glm::vec3 eye, glm::vec3 forward,
                                              glm::vec3 aim) {
  return marksman::LargestCause(marksman::CausesOnFace(FaceOf(target), eye, forward, aim, glm::vec3(0)));
}

ShootingTarget* UI_MissReasonUI::NearestToSight(std::span<ShootingTarget* const> candidates, glm::vec3 eye,
                                                glm::vec3 forward) {
  ShootingTarget* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  const glm::vec3 ahead = glm::normalize(forward);
  for (ShootingTarget* target : candidates) {
    if (!target || !target->isActiveAndEnabled()) continue;
    const glm::vec3 to = target->transform().position() - eye;
    // Splits the way to the target into a part along the sight and a part across it. The ranking
    // uses the length across, a distance and not an angle: with `ahead` (0, 0, 1) and `to` (3, 4,
    // 10), `along` is 10 and `off` is 5.
    const float along = glm::dot(to, ahead);
    // A target behind the eye could lie close to the sight line extended backwards, so it must not
    // compete.
    if (along <= 0) continue;
    const float off = glm::length(to - ahead * along);
    if (off < best) {
      best = off;
      nearest = target;
    }
  }
  return nearest;
}

void UI_MissReasonUI::OnFire(const FireDataPtr& data) {
  pending_.clear();
  ShootingPlayerController* shooter = ShootingPlayerController::instance();
  const GameController* game = GameController::instance();
  const engine::Camera* camera = shooter ? shooter->mainCamera() : nullptr;
  if (!data || !camera || shooter->isAIControl() || !NeedsExplaining(*data)) return;
  const glm::vec3 eye = camera->position();
  const glm::vec3 forward = camera->forward();
  const float resistance = shooter->bulletPrefab ? shooter->bulletPrefab->windResistance.value : 0.0f;
  const glm::vec3 aim =
      fire_solution::AimVector(forward, game ? game->gameWind() : std::optional<ShootingWind>{}, resistance);
  const ShootingTarget* judged = nullptr;
  for (const engine::Ref<ShootingTarget>& struck : data->targets)
    if (const ShootingTarget* t = struck.get(); t && t->targetType == ShootingTargetType::Ring) {
      judged = t;
      break;
    }
  // Either nothing was struck or no ring target among the strikes is left, so a live target has to
  // stand in. If none lies ahead, pending_ stays empty and no line is shown.
  if (!judged) {
    const std::vector<ShootingTarget*> live = world()->FindAll<ShootingTarget>();
    judged = NearestToSight(live, eye, forward);
  }
  if (judged) pending_ = marksman::MissLine(Explain(*judged, eye, forward, aim));
}

void UI_MissReasonUI::OnScore(std::int32_t) {
  // The score value plays no part; shots that OnFire chose not to explain end here.
  if (pending_.empty()) return;
  if (engine::Text* label = line.get()) label->SetText(pending_);
  if (engine::SceneObject* g = group.get()) g->SetActive(true);
}

void UI_MissReasonUI::OnReset() {
  pending_.clear();
  if (engine::SceneObject* g = group.get(); g && g->activeSelf()) g->SetActive(false);
}

}  // namespace game
