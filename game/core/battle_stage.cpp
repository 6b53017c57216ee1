#include "game/core/battle_stage.h"

#include <limits>

namespace game {

const BattleStage::Stage* BattleStage::GetStage(int index) const {
  if (index < 0 || index >= stageCount()) return nullptr;
  return &m_stages[static_cast<std::size_t>(index)];
}

const BattleStage::Stage* BattleStageManager::GetStage(int winCount, int& startCount) const {
  // The stage that takes the wins beyond the ladder: the last one of the last group that has any.
  const BattleStage::Stage* last = nullptr;
  for (auto group = m_battleStages.rbegin(); group != m_battleStages.rend() && !last; ++group)
    if (!group->m_stages.empty()) last = &group->m_stages.back();
  if (!last) return nullptr;

  std::int64_t sum = 0;  // wide: authored counts may add up past int32
  for (const BattleStage& group : m_battleStages) {
    for (const BattleStage::Stage& stage : group.m_stages) {
      if ((sum <= winCount && winCount < sum + stage.m_starCount) || &stage == last) {
        const std::int64_t inside = winCount - sum;
        startCount = static_cast<int>(inside < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min() : inside);
        return &stage;
      }
      sum += stage.m_starCount;
    }
  }
  return nullptr;
}

const BattleStage* BattleStageManager::GroupOf(const BattleStage::Stage* stage, int& indexInGroup) const {
  for (const BattleStage& group : m_battleStages)
    for (std::size_t i = 0; i < group.m_stages.size(); ++i)
      if (&group.m_stages[i] == stage) {
        indexInGroup = static_cast<int>(i);
        return &group;
      }
  return nullptr;
}

}  // namespace game
