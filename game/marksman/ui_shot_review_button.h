// UI_ShotReviewButton: the end screens' way into the shot review.
//
// Sits on an empty holder on each end screen (template UI/ShotReviewButton). Whenever the holder
// comes into view (OnEnable, as its end screen opens) it shows its `button` exactly when the
// ShotLog offers a review; a click opens the review page over the screen. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/ui/widgets/gui_button.h"

namespace game {

class UI_ShotReviewButton : public engine::Component {
  LONGSHOT_COMPONENT(UI_ShotReviewButton)

 public:
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<GUI_Button> button;

 protected:
  void OnEnable() override;
};

}  // namespace game
