// UI_ShotReviewUI: the shot review page of the end screens — the target face with every impact
// of the game numbered in shot order (the last one highlighted), the group's size and centre,
// the level's best group, and the wind of each shot.
//
// Template UI/ShotReview: the page starts hidden. Open(log) fills it from the ShotLog and shows
// it over the end screen; the back button (or the back key: Escape, Android's back) hides it again. The face is the review's drawn target:
// one copy of ringTemplate per ring, outermost first, in the ring's colour, faceSize canvas
// units across for the target's radius; impacts are copies of markTemplate (a disc with its shot
// number) at their offset on that scale, kept within the face's square. The wind list holds one
// copy of rowTemplate per shot (its text, and children "Arrow" turned like the in-game wind arrow
// and "Wind" with the strength), in two columns of kRowsPerColumn; the latest kMaxRows shots are
// listed. Copies of a previous Open are removed first. Texts are localised through the language
// table. Canvas units; world units (metres) in the texts. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/marksman/shot_log.h"
#include "game/ui/widgets/gui_button.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class UI_ShotReviewUI : public engine::Component {
  LONGSHOT_COMPONENT(UI_ShotReviewUI)

 public:
  static constexpr int kRowsPerColumn = 8;
  static constexpr int kMaxRows = 2 * kRowsPerColumn;
  static constexpr float kFaceShare = 0.46f;   // the face's radius in shares of faceSize

  static constexpr std::string_view kGroupLine = "Group {0} m ({1} rings)";
  static constexpr std::string_view kCentreLine = "Centre of group {0} m {1}";
  static constexpr std::string_view kCentredLine = "Centre of group on the bull";
  static constexpr std::string_view kBestLine = "Best group {0} m";
  static constexpr std::string_view kNewBestLine = "New best group!";
  static constexpr std::string_view kNoGroupLine = "No hits on a ring target";
  static constexpr std::string_view kFewShotsLine = "Three hits make a group";
  static constexpr std::string_view kNoWind = "No wind";

  void Fields(engine::FieldVisitor& v) override;

  void Open(const ShotLog& log);
  void Close();

  // The canvas position of a face offset (world units) on a face of `radius` drawn `faceSize`
  // across, kept inside the face's square.
  static glm::vec2 FacePosition(glm::vec2 offset, float radius, float faceSize);

  engine::Ref<engine::RectTransform> face;
  engine::Ref<engine::SceneObject> ringTemplate;
  engine::Ref<engine::SceneObject> markTemplate;
  engine::Ref<engine::SceneObject> rowTemplate;
  engine::Ref<engine::RectTransform> windList;
  engine::Ref<engine::Text> groupText;
  engine::Ref<engine::Text> centreText;
  engine::Ref<engine::Text> bestText;
  engine::Ref<GUI_Button> backButton;
  float faceSize = 600;
  float markSize = 46;
  float lastMarkSize = 62;
  engine::Color markColor = engine::Color::Black();
  engine::Color lastMarkColor = engine::Color::White();
  glm::vec2 rowStep{440, -64};

 protected:
  void Update() override;

 private:
  void ClearCopies();
  engine::SceneObject* Copy(const engine::Ref<engine::SceneObject>& original, engine::RectTransform* parent);
  void DrawFace(const ShotLog::Review& review);
  void WriteFigures(const ShotLog::Review& review, const ShotLog& log);
  void ListWinds(const ShotLog& log);

  std::vector<engine::Ref<engine::SceneObject>> copies_;
};

}  // namespace game
