/*
 * Collects shots while a game runs and sums them up on request. OnFire filters the fire events and
 * Record turns an accepted one into a Shot at the end of shots_. MakeReview reads that list to
 * choose one face, rescale the impacts onto it and measure the group. When a level ends,
 * OnGameStatus has SaveBestGroup compare that measure with the stored one. shots_ only grows, and
 * shot numbers come from its size.
 */
#include "game/marksman/shot_log.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/core/shooting_player_controller.h"
#include "game/foundation/local_save.h"
#include "game/marksman/feature_switches.h"
#include "game/marksman/shot_geometry.h"
#include "game/marksman/ui_shot_review_ui.h"
#include "game/progress/game_level.h"
#include "game/targets/shooting_target.h"

#include <algorithm>

namespace game {
namespace {

// A null level counts as not reviewed, so callers can pass CurrentLevel() unchecked, and
// OnGameStatus relies on this test before it dereferences the level.
bool ReviewedMode(const GameLevel* level) {
  return level && (level->gameMode() == ShootingGameMode::Bullet || level->gameMode() == ShootingGameMode::TimeGame);
}

const GameLevel* CurrentLevel() {
  const GameController* game = GameController::instance();
  return game ? game->gamingData().gameLevel.get() : nullptr;
}

marksman::TargetFace FaceOf(const ShootingTarget& target) {
  const engine::Transform& t = target.transform();
  // The values fill TargetFace in the order centre, right, up; swapping the two axes would still
  // compile but mirror the offsets.
  return {t.position(), t.right(), t.up()};
}

}  // namespace

void ShotLog::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("page", page);
}

bool ShotLog::reviewOffered() const {
  return marksman::ShotReviewOn() && ReviewedMode(CurrentLevel()) && !shots_.empty();
}

void ShotLog::OpenReview() {
  if (UI_ShotReviewUI* review = page.get()) review->Open(*this);
}

void ShotLog::Start() {
  if (ShootingPlayerController* shooter = ShootingPlayerController::instance())
    shooter->onFire.Connect(this, &ShotLog::OnFire);
  if (GameController* game = GameController::instance())
    game->onGameStatusChange.Connect(this, &ShotLog::OnGameStatus);
}

void ShotLog::OnFire(const FireDataPtr& data) {
  const ShootingPlayerController* shooter = ShootingPlayerController::instance();
  const GameController* game = GameController::instance();
  // A missing shooter does not block the shot; only one under AI control does.
  if (!data || !game || (shooter && shooter->isAIControl()) || !ReviewedMode(CurrentLevel())) return;
  Record(*data, game->gameWind());
}

void ShotLog::Record(const FireData& data, const std::optional<ShootingWind>& wind) {
  Shot shot;
  shot.number = static_cast<int>(shots_.size()) + 1;
  shot.score = data.ring;
  if (wind) {
    shot.hadWind = true;
    shot.windDirection = wind->direction;
    shot.windIntensity = wind->intensity;
  }
  // Targets and hit points are matched by index, so the loop stops at the end of the shorter list.
  for (std::size_t i = 0; i < data.targets.size() && i < data.targetPositions.size(); ++i) {
    ShootingTarget* target = data.targets[i].get();
    // Dropping targets with no rings here keeps the ring width below from dividing by zero.
    if (!target || target->targetType != ShootingTargetType::Ring || target->ringCount() == 0) continue;
    Impact impact;
    impact.target = target;
    // Serves only as a key to compare; it is never dereferenced, so it still groups impacts once
    // the target is gone.
    impact.targetId = target;
    impact.offset = marksman::OnFace(FaceOf(*target), data.targetPositions[i]);
    // A radius of 0.5 with ten rings gives a ring width of 0.05.
    impact.ringWidth = target->targetRadius / static_cast<float>(target->ringCount());
    shot.impacts.push_back(impact);
  }
  shots_.push_back(std::move(shot));
}

ShotLog::Review ShotLog::MakeReview() const {
  Review review;
  // The face drawn: the ring target struck most often, the first struck on a tie.
  std::vector<std::pair<const void*, int>> counts;
  const Impact* faceImpact = nullptr;
  int best = 0;
  for (const Shot& shot : shots_)
    for (const Impact& impact : shot.impacts) {
      auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == impact.targetId; });
      if (found == counts.end()) found = counts.insert(counts.end(), {impact.targetId, 0});
      if (++found->second > best) {
        best = found->second;
        faceImpact = &impact;
      }
    }
  // With no impact on any ring target there is no face to draw, and the empty review has a count
  // of 0, so no best group is saved from it.
  if (!faceImpact) return review;
  // The first impact on that target gives its ring width; its component may be gone by now.
  for (const Shot& shot : shots_)
    for (const Impact& impact : shot.impacts)
      if (impact.targetId == faceImpact->targetId && !review.face) {
        review.face = impact.target;
        review.ringWidth = impact.ringWidth;
      }
  if (review.ringWidth <= 0) review.ringWidth = faceImpact->ringWidth;
  if (const ShootingTarget* face = review.face.get()) review.faceRadius = face->targetRadius;
  for (const Shot& shot : shots_)
    for (const Impact& impact : shot.impacts) {
      // An offset of 0.12 on rings 0.04 wide is three rings out; on a drawn face with rings 0.1
      // wide the scale is 2.5 and it lands at 0.3, again three rings. Without a ring width the
      // offset is kept as it is.
      const float scale = impact.ringWidth > 0 ? review.ringWidth / impact.ringWidth : 1.0f;
      review.points.push_back(impact.offset * scale);
      // Grows in step with points, so one index links an impact to its shot; a shot that struck
      // several targets appears several times.
      review.pointShots.push_back(shot.number);
    }
  review.stats = marksman::MeasureGroup(review.points);
  return review;
}

std::string ShotLog::BestGroupKey(const GameLevel& level) {
  // Group 2, level 5 gives "LevelBestGroup:GroupID2LevelID5". Changing this format would cut
  // players off from the bests they have already stored.
  return kBestGroupPrefix + std::to_string(level.myGroupID()) + "LevelID" + std::to_string(level.levelInGroupID());
}

std::optional<float> ShotLog::BestGroup(const GameLevel& level) {
  const std::string key = BestGroupKey(level);
  if (!LocalSave::HasKey(key)) return std::nullopt;
  const float value = LocalSave::GetFloat(key, 0);
  // The negated test also catches NaN, which a plain check for below zero would let through.
  if (!(value >= 0)) return std::nullopt;   // a damaged entry counts as none
  return value;
}

void ShotLog::SaveBestGroup(const GameLevel& level) {
  // Cleared first, so the early returns below report no new best.
  newBest_ = false;
  const marksman::GroupStats stats = MakeReview().stats;
  if (!stats.countsAsGroup()) return;
  const std::optional<float> stored = BestGroup(level);
  // Smaller is better and an equal spread changes nothing: against a stored 0.2, another 0.2
  // returns here while 0.18 replaces it.
  if (stored && *stored <= stats.spread) return;
  LocalSave::SetFloat(BestGroupKey(level), stats.spread);
  newBest_ = true;
}

void ShotLog::OnGameStatus(GameController::GameStatus status) {
  if (status != GameController::GameStatus::LevelComplete && status != GameController::GameStatus::LevelLose) return;
  const GameLevel* level = CurrentLevel();
  if (ReviewedMode(level)) SaveBestGroup(*level);
}

}  // namespace game
