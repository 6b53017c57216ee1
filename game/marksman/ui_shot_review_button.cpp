/*
 * Shows or hides the review button on each enable and gives it a click handler that looks ShotLog
 * up afresh, so a click without a log does nothing.
 */
#include "game/marksman/ui_shot_review_button.h"

#include "engine/scene/scene_object.h"
#include "game/marksman/shot_log.h"

namespace game {

void UI_ShotReviewButton::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("button", button);
}

void UI_ShotReviewButton::OnEnable() {
  GUI_Button* b = button.get();
  if (!b) return;
  const ShotLog* log = ShotLog::instance();
  b->gameObject()->SetActive(log && log->reviewOffered());
  b->SetNewListener([](engine::SceneObject*) {
    if (ShotLog* current = ShotLog::instance()) current->OpenReview();
  });
}

}  // namespace game
