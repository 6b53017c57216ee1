// UI_MissReasonUI: the hit display's "why you missed" line.
//
// Template UI/MissLine, on the game screens' canvas below the hit pop-up. Start follows the
// shooter's fire and reset events and the game controller's score event. A human shot that
// lands outside the two inner rings of every ring target it strikes (and strikes no mesh
// target), or misses, is explained when it is fired, from its own fire solution: on the face of
// the first ring target struck — or, for a miss, of the live target nearest the line of sight —
// the wind's push, the aim's offset at release and the target's travel are compared and the
// largest named (miss_reason.h). A shot is settled the moment it is fired and moving targets
// stop then, so a target travels at most one frame between the release and the shot (a few
// centimetres) and nothing during the flight: the travel is taken as none and the line names the
// wind or the aim. The line shows
// with the shot's score and goes at the shooter's next reset. Off when the switch says so.
// Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/fire_data.h"
#include "game/core/shooting_wind.h"
#include "game/marksman/miss_reason.h"

#include <glm/vec3.hpp>

#include <optional>
#include <span>
#include <string>

namespace game {

class ShootingTarget;

class UI_MissReasonUI : public engine::Component {
  LONGSHOT_COMPONENT(UI_MissReasonUI)

 public:
  // Inner rings that need no explaining (0-based: the two innermost).
  static constexpr int kExplainedFromRing = 2;

  void Fields(engine::FieldVisitor& v) override;

  // Whether a fire solution wants explaining: no strike on a mesh target nor inside the two inner
  // rings of a ring target.
  static bool NeedsExplaining(const FireData& data);
  // The reason for a shot cast from `eye` along `forward` (its aiming vector `aim`), judged on
  // `target`'s face.
  static marksman::MissReason Explain(const ShootingTarget& target, glm::vec3 eye, glm::vec3 forward, glm::vec3 aim);
  // The target of `candidates` whose centre lies nearest the line of sight, ahead of the eye.
  static ShootingTarget* NearestToSight(std::span<ShootingTarget* const> candidates, glm::vec3 eye, glm::vec3 forward);

  const std::string& pendingLine() const { return pending_; }

  engine::Ref<engine::SceneObject> group;
  engine::Ref<engine::Text> line;

 protected:
  void Start() override;

 private:
  void OnFire(const FireDataPtr& data);
  void OnScore(std::int32_t score);
  void OnReset();

  std::string pending_;
};

}  // namespace game
