/*
 * Hands the component types of the aiming aids to the engine's registry by template argument, so a
 * new component in this group needs both its header included here and a Register line of its own
 * in the function.
 */
#include "game/marksman/register.h"

#include "engine/scene/scene_loader.h"
#include "game/marksman/hold_breath.h"
#include "game/marksman/shot_log.h"
#include "game/marksman/ui_breath_bar.h"
#include "game/marksman/ui_miss_reason_ui.h"
#include "game/marksman/ui_shot_review_button.h"
#include "game/marksman/ui_shot_review_ui.h"
#include "game/marksman/ui_steady_button.h"

namespace game {

void RegisterMarksmanComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ShotLog>();
  ComponentRegistry::Register<UI_ShotReviewUI>();
  ComponentRegistry::Register<UI_ShotReviewButton>();
  ComponentRegistry::Register<UI_MissReasonUI>();
  ComponentRegistry::Register<HoldBreath>();
  ComponentRegistry::Register<UI_BreathBar>();
  ComponentRegistry::Register<UI_SteadyButton>();
}

}  // namespace game
