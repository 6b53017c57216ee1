// The battle ladder: stages (ranks) a player climbs with battle wins, in groups authored in the
// menu scene (BattleStage records held by the BattleStageManager component).
//
// The ladder is fixed scene data. GetStage walks every group in order and every stage within
// it, each stage needing `starCount` wins; the very last stage of the ladder takes every win count
// beyond it. Returned pointers stay valid while the manager's lists are unchanged.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/foundation/vok_multi_language.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class BattleStage {
 public:
  class Stage {
   public:
    std::int32_t stageID() const { return m_stageID; }
    std::int32_t id() const { return m_id; }
    // Wins needed to pass; 0 marks an open-ended stage.
    std::int32_t starCount() const { return m_starCount; }
    const std::shared_ptr<engine::Sprite>& icon() const { return m_icon; }

    void Fields(engine::FieldVisitor& v) {
      v.Field("m_stageID", m_stageID);
      v.Field("m_id", m_id);
      v.Field("m_starCount", m_starCount);
      v.Field("m_icon", m_icon);
    }

    std::int32_t m_stageID = 0;
    std::int32_t m_id = 0;
    std::int32_t m_starCount = 0;
    std::shared_ptr<engine::Sprite> m_icon;
  };

  int stageCount() const { return static_cast<int>(m_stages.size()); }
  // Null for an index outside the list.
  const Stage* GetStage(int index) const;

  void Fields(engine::FieldVisitor& v) {
    v.Field("m_name", m_name);
    v.Field("m_stages", m_stages);
  }

  Vok_MultiLanguage m_name;
  std::vector<Stage> m_stages;
};

class BattleStageManager : public engine::Component {
  LONGSHOT_COMPONENT(BattleStageManager)

 public:
  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    v.Field("m_battleStages", m_battleStages);
  }

  // The stage a player with `winCount` battle wins stands on, with the wins already made inside
  // it in `startCount`. Null (startCount untouched) for a ladder without stages.
  const BattleStage::Stage* GetStage(int winCount, int& startCount) const;
  // The group holding a stage of this ladder (null for any other), and the stage's place in it.
  const BattleStage* GroupOf(const BattleStage::Stage* stage, int& indexInGroup) const;

  std::vector<BattleStage> m_battleStages;
};

}  // namespace game
