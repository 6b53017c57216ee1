// ShotLog: every shot of this game as it was fired — its score, the wind that blew, and where it
// struck each ring target, in that target's own frame — and the level's best group.
//
// Lives on the shot review's root object (template UI/ShotReview, always active). Start follows
// the shooter's fire event and the game controller's status event. Each human shot fired in a
// Bullet or TimeGame game adds a Shot: the impacts are the fire solution's hit points taken on
// the struck ring targets' faces the moment it is fired (before anything moves), as (right, up)
// offsets from the centre in world units with that target's ring width. Mesh targets have no
// face; a miss adds a shot with no impact.
// Review(): the impacts of the game mapped onto one face — the ring target struck most often
// (first struck on a tie) — by ring widths, so each impact keeps the ring it landed in on its
// own target; measured in the drawn face's world units.
// When the game ends (complete or lost) a group of at least kMinBestGroup impacts that beats the
// level's stored best is saved at once under "LevelBestGroup:GroupID<g>LevelID<i>" (float, world
// units; absent = none). OpenReview fills and shows `page`. Main thread only.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/fire_data.h"
#include "game/core/game_controller.h"
#include "game/foundation/singleton.h"
#include "game/marksman/group_stats.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class GameLevel;
class ShootingTarget;
class UI_ShotReviewUI;

class ShotLog : public Vok_ComponentSingletonObject<ShotLog> {
  LONGSHOT_COMPONENT(ShotLog)

 public:
  static constexpr const char* kBestGroupPrefix = "LevelBestGroup:GroupID";

  struct Impact {
    engine::Ref<ShootingTarget> target;
    const void* targetId = nullptr;   // the struck target, for grouping after it is gone
    glm::vec2 offset{0};              // world units on its face
    float ringWidth = 0;
  };
  struct Shot {
    int number = 0;                   // 1-based, in shot order
    std::int32_t score = 0;
    bool hadWind = false;
    glm::vec3 windDirection{0};
    float windIntensity = 0;
    std::vector<Impact> impacts;
  };
  struct Review {
    engine::Ref<ShootingTarget> face;     // the drawn target (may be gone)
    float faceRadius = 0;
    float ringWidth = 0;
    std::vector<glm::vec2> points;        // on the drawn face, in shot order
    std::vector<int> pointShots;          // the shot number of each point
    marksman::GroupStats stats;
  };

  void Fields(engine::FieldVisitor& v) override;

  // The review page of this game; shown over the end screen by OpenReview.
  engine::Ref<UI_ShotReviewUI> page;
  void OpenReview();
  // Whether the end screens offer the review: switched on, a Bullet or TimeGame game, a shot.
  bool reviewOffered() const;

  const std::vector<Shot>& shots() const { return shots_; }
  Review MakeReview() const;
  // The stored best group of a level, if any.
  static std::optional<float> BestGroup(const GameLevel& level);
  static std::string BestGroupKey(const GameLevel& level);
  // Whether this game's end set a new best group.
  bool newBestGroup() const { return newBest_; }

  // Adds the shot of a fire solution (what the fire event does for the human's shots).
  void Record(const FireData& data, const std::optional<ShootingWind>& wind);
  // Compares this game's group with the level's stored best and keeps the better one.
  void SaveBestGroup(const GameLevel& level);

 protected:
  void Start() override;

 private:
  void OnFire(const FireDataPtr& data);
  void OnGameStatus(GameController::GameStatus status);

  std::vector<Shot> shots_;
  bool newBest_ = false;
};

}  // namespace game
