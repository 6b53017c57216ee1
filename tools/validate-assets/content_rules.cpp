/*
 * Walks an object tree and runs one check for each kind of game component found on an object. The
 * checks only read the components and write to one shared Report, which adds the file and object
 * path to each message. They carry on after a fault, so a single run can list several for the same
 * object. CheckManager also reaches levels through its groups, to compare what a level carries
 * with where it is listed. CheckContent hands the collected messages back once the walk is over.
 */
#include "content_rules.h"

#include "engine/scene/scene_object.h"
#include "game/progress/game_level.h"
#include "game/targets/shooting_target.h"
#include "game/targets/shooting_target_setting.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace validate_assets {
namespace {

// Climbs from the object to its root, putting each parent's name in front, as in
// "Root/Board/Dial". Siblings that share a name get the same path.
std::string PathOf(const engine::SceneObject& object) {
  std::string path = object.name();
  for (const engine::SceneObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

class Report {
 public:
  explicit Report(std::string file) : file_(std::move(file)) {}
  void Fault(const engine::SceneObject& where, const std::string& what) {
    faults_.push_back(fmt::format("{}: {}: {}", file_, PathOf(where), what));
  }
  // Moves the list out instead of copying it, so call it last, when no more faults will be added.
  std::vector<std::string> Take() { return std::move(faults_); }

 private:
  std::string file_;
  std::vector<std::string> faults_;
};

void CheckLevel(const game::GameLevel& level, Report& report) {
  const engine::SceneObject& at = level.object();
  const std::vector<std::int32_t>& stars = level.starScores;
  if (stars.size() != 3) {
    report.Fault(at, fmt::format("a level needs three star thresholds, it has {}", stars.size()));
  } else {
    // Equal neighbours pass. Thresholds 100, 80, 0 give three messages: 80 is below 100, 0 is not
    // above 0, and 0 is below 80.
    for (std::size_t i = 0; i < stars.size(); ++i) {
      if (stars[i] <= 0) report.Fault(at, fmt::format("star threshold {} is {}; it must be above 0", i + 1, stars[i]));
      if (i > 0 && stars[i] < stars[i - 1])
        report.Fault(at, fmt::format("star threshold {} ({}) is below threshold {} ({})", i + 1, stars[i], i, stars[i - 1]));
    }
  }
  // A limit matters only in the mode that uses it, so a level in another mode may carry any value
  // here.
  if (level.gameMode() == game::ShootingGameMode::Bullet && level.bulletLimit() < 1)
    report.Fault(at, "a Bullet level needs at least one shot (m_bulletLimit)");
  if (level.gameMode() == game::ShootingGameMode::TimeGame && level.timeLimit() < 1)
    report.Fault(at, "a TimeGame level needs a time limit of at least one second (m_timeLimit)");
  if (level.targetDistance() <= 0)
    report.Fault(at, fmt::format("target distance {} must be above 0 (m_targetDistance)", level.targetDistance()));
  const engine::SceneObject* setting = level.targetSetting();
  // A missing object and an object without the component get the same message. What the
  // arrangement contains is left to CheckSetting, which runs where the walk meets that component.
  if (!setting || !setting->GetComponent<game::ShootingTargetSetting>())
    report.Fault(at, "the level names no target arrangement (m_targetSetting)");
  // The range is tested only when wind is on. Equal ends are allowed, and a minimum of at least 0
  // that does not exceed the maximum rules out a negative maximum too.
  if (level.haveWind() && (level.minWindIntensity() < 0 || level.minWindIntensity() > level.maxWindIntensity()))
    report.Fault(at, fmt::format("wind range {}..{} is negative or upside down", level.minWindIntensity(),
                                 level.maxWindIntensity()));
}

// With groups of 3, 0 and 2 levels, group 0 index 2 still has levels after it, because the search
// passes over the empty group 1; group 2 index 1 has none. It goes by levelCount, so a slot
// holding no level counts as well.
bool AnyLevelAfter(const game::GameLevelManager& manager, int group, int index) {
  if (index + 1 < manager.GetGroup(group)->levelCount()) return true;
  for (int g = group + 1; g < manager.groupCount(); ++g)
    if (manager.GetGroup(g)->levelCount() > 0) return true;
  return false;
}

void CheckManager(const game::GameLevelManager& manager, Report& report) {
  // Holds the levels met so far across all groups, compared by address, so a repeat is found even
  // when its two places are in different groups.
  std::set<const game::GameLevel*> listed;
  bool anyOpen = false;
  for (int g = 0; g < manager.groupCount(); ++g) {
    const game::GameLevelGroup* group = manager.GetGroup(g);
    // Completing a group's last level unlocks the first level of the next group only when that
    // group has one: an empty group would lock every level after it for good.
    if (group->levelCount() == 0)
      report.Fault(manager.object(), fmt::format("group {} (\"{}\") holds no levels; every level after it could "
                                                 "never be unlocked",
                                                 g, group->name));
    for (int l = 0; l < group->levelCount(); ++l) {
      const game::GameLevel* level = group->GetLevel(l);
      // The remaining tests all read the level, so an empty slot is reported and skipped; it never
      // enters the listed set.
      if (!level) {
        report.Fault(manager.object(), fmt::format("group {} level {} is empty", g, l));
        continue;
      }
      if (!listed.insert(level).second)
        report.Fault(level->object(), "the level is listed twice; both places would share its saved progress");
      // Positions count from 0: the first level of the second group must carry 1 and 0. A level
      // listed in two places carries only one such pair, so at least one of them is reported here
      // as well.
      if (level->myGroupID() != g || level->levelInGroupID() != l)
        report.Fault(level->object(), fmt::format("listed as group {} level {} but carries m_myGroupID {} and "
                                                  "m_levelInGroupID {} (its progress would be saved as another level's)",
                                                  g, l, level->myGroupID(), level->levelInGroupID()));
      if (level->levelManager() != &manager)
        report.Fault(level->object(), "m_levelManager does not point to the manager that lists the level");
      // The unlock flag alone is not enough: a level that also has an unlock premise does not
      // count as open. One open level anywhere in the manager satisfies the rule.
      if (level->m_isUnlock && !level->unlockPremise()) anyOpen = true;
      // A won battle books its score but unlocks nothing, so the chain would stop at it.
      if (level->gameMode() == game::ShootingGameMode::Battle && AnyLevelAfter(manager, g, l))
        report.Fault(level->object(), "a Battle level in a group unlocks nothing when it is won; the levels after "
                                      "it could never be unlocked");
    }
  }
  // A manager with no listed level is left out, since there is nothing that could be open.
  if (!listed.empty() && !anyOpen)
    report.Fault(manager.object(), "no level is open from the start (m_isUnlock); a new player could play nothing");
}

void CheckTarget(const game::ShootingTarget& target, Report& report) {
  // The rules below concern rings and their radius, so other target types pass without a check.
  if (target.targetType != game::ShootingTargetType::Ring) return;
  const engine::SceneObject& at = target.object();
  if (target.ringDatas.empty()) report.Fault(at, "a ring target without rings scores nothing");
  // Written as a negation so that a NaN radius is reported too; a test for <= 0 would let it
  // through.
  if (!(target.targetRadius > 0)) report.Fault(at, fmt::format("targetRadius {} must be above 0", target.targetRadius));
  for (const auto& ring : target.ringDatas)
    if (ring.showRing && (ring.ring < 1 || ring.ring > 32))
      report.Fault(at, fmt::format("ring value {} is shown but the digit atlas holds only 1 to 32", ring.ring));
}

void CheckSetting(const game::ShootingTargetSetting& setting, Report& report) {
  if (setting.type != game::ShootingTargetSetting::TargetSettingType::SpawnTarget) return;
  // The two messages exclude each other. An empty list, or one with only empty entries, gets the
  // first; a list with one template and one empty entry gets the second.
  const bool any = std::any_of(setting.spawnTarget.begin(), setting.spawnTarget.end(),
                               [](const auto& t) { return t.get() != nullptr; });
  if (!any) report.Fault(setting.object(), "a SpawnTarget arrangement needs at least one target template (spawnTarget)");
  else if (std::any_of(setting.spawnTarget.begin(), setting.spawnTarget.end(), [](const auto& t) { return !t.get(); }))
    report.Fault(setting.object(), "spawnTarget lists an empty entry");
}

}  // namespace

std::vector<std::string> CheckContent(const engine::SceneObject& root, const std::string& file) {
  Report report(file);
  // The tests are independent, not an else chain, because one object may carry several of these
  // components. Messages come out in the order of the walk.
  root.Walk(true, [&](const engine::SceneObject& object) {
    if (const auto* level = object.GetComponent<game::GameLevel>()) CheckLevel(*level, report);
    if (const auto* manager = object.GetComponent<game::GameLevelManager>()) CheckManager(*manager, report);
    if (const auto* target = object.GetComponent<game::ShootingTarget>()) CheckTarget(*target, report);
    if (const auto* setting = object.GetComponent<game::ShootingTargetSetting>()) CheckSetting(*setting, report);
    return true;
  });
  return report.Take();
}

}  // namespace validate_assets
