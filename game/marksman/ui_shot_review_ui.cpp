/*
 * Builds the review page from a ShotLog each time it is opened. Open removes the copies of the
 * last visit, takes one Review from the log and hands it to DrawFace and WriteFigures, while
 * ListWinds reads the raw shots. Rings, marks and rows are all made through Copy, which records
 * them in copies_ so that the next Open can remove them. Close only hides the page, so its
 * contents stay until then.
 */
#include "game/marksman/ui_shot_review_ui.h"

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/foundation/ref_language.h"
#include "game/marksman/miss_reason.h"
#include "game/progress/game_level.h"
#include "game/targets/shooting_target.h"
#include "game/ui/screens/ui_game_ui.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {
namespace {

using marksman::FillPattern;
using marksman::MetresText;

std::string Tr(std::string_view key) { return RefLanguage::GetValue(key); }

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->SetText(text);
}

const GameLevel* CurrentLevel() {
  const GameController* game = GameController::instance();
  return game ? game->gamingData().gameLevel.get() : nullptr;
}

}  // namespace

void UI_ShotReviewUI::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("face", face);
  v.Field("ringTemplate", ringTemplate);
  v.Field("markTemplate", markTemplate);
  v.Field("rowTemplate", rowTemplate);
  v.Field("windList", windList);
  v.Field("groupText", groupText);
  v.Field("centreText", centreText);
  v.Field("bestText", bestText);
  v.Field("backButton", backButton);
  v.Field("faceSize", faceSize);
  v.Field("markSize", markSize);
  v.Field("lastMarkSize", lastMarkSize);
  v.Field("markColor", markColor);
  v.Field("lastMarkColor", lastMarkColor);
  v.Field("rowStep", rowStep);
}

// Maps an impact at `radius` to kFaceShare * faceSize from the centre. With faceSize 600 and
// radius 0.5 the scale is 600 * 0.46 / 0.5 = 552, so an offset of 0.25 lands at 138. The clamp
// works on each axis alone and stops at 300, which puts a wide shot on the square's edge. The
// negated test turns away NaN as well as zero and negative radii before the division.
glm::vec2 UI_ShotReviewUI::FacePosition(glm::vec2 offset, float radius, float faceSize) {
  if (!(radius > 0)) return glm::vec2(0);
  const float half = faceSize * 0.5f;
  const glm::vec2 p = offset * (faceSize * kFaceShare / radius);
  return glm::clamp(p, glm::vec2(-half), glm::vec2(half));
}

void UI_ShotReviewUI::Open(const ShotLog& log) {
  gameObject()->SetActive(true);
  if (GUI_Button* back = backButton.get()) back->SetNewListener([this](engine::SceneObject*) { Close(); });
  ClearCopies();
  const ShotLog::Review review = log.MakeReview();
  DrawFace(review);
  WriteFigures(review, log);
  ListWinds(log);
}

void UI_ShotReviewUI::Close() { gameObject()->SetActive(false); }

void UI_ShotReviewUI::Update() {
  if (world()->input().keyPressed(engine::Key::Back)) Close();
}

void UI_ShotReviewUI::ClearCopies() {
  for (const engine::Ref<engine::SceneObject>& copy : copies_)
    if (engine::SceneObject* o = copy.get()) {
      // Hidden first, so that an old copy cannot show beside the new ones even if it outlives this
      // call.
      o->SetActive(false);
      world()->Destroy(o);
    }
  copies_.clear();
}

// Anything cloned for the page must come through here, or ClearCopies will not find it and it will
// pile up with each Open. Returns null when the template or the parent is unset; the callers then
// leave their loops, since the next copy would fail in the same way.
engine::SceneObject* UI_ShotReviewUI::Copy(const engine::Ref<engine::SceneObject>& original,
                                           engine::RectTransform* parent) {
  const engine::SceneObject* source = original.get();
  if (!source || !parent) return nullptr;
  engine::SceneObject* copy = world()->Instantiate(*source, parent->gameObject());
  copy->SetActive(true);
  copies_.emplace_back(copy);
  return copy;
}

void UI_ShotReviewUI::DrawFace(const ShotLog::Review& review) {
  engine::RectTransform* area = face.get();
  const ShootingTarget* target = review.face.get();
  if (!area) return;
  // Rings from the outside in, so each inner disc lies over the one around it.
  const int rings = target ? target->ringCount() : 0;
  for (int i = rings - 1; i >= 0; --i) {
    engine::SceneObject* ring = Copy(ringTemplate, area);
    if (!ring) break;
    // Ring i reaches (i + 1) / rings of the way out. With 10 rings and faceSize 600, ring 0 is
    // 55.2 across and ring 9 is 552, twice the 276 that FacePosition gives an impact at the full
    // radius, so discs and marks share one scale.
    const float across = faceSize * 2 * kFaceShare * static_cast<float>(i + 1) / static_cast<float>(rings);
    if (engine::RectTransform* rect = engine::RectOf(*ring)) {
      rect->SetAnchoredPosition(glm::vec2(0));
      rect->SetSizeDelta(glm::vec2(across));
    }
    if (auto* image = ring->GetComponent<engine::Image>()) image->SetColor(target->GetRingData(i)->color);
  }
  // Marks are copied after the rings into the same parent so that they lie over the discs. Without
  // a target there are no rings, but the marks are still drawn.
  const std::size_t count = review.points.size();
  for (std::size_t i = 0; i < count; ++i) {
    engine::SceneObject* mark = Copy(markTemplate, area);
    if (!mark) break;
    const bool last = i + 1 == count;
    if (engine::RectTransform* rect = engine::RectOf(*mark)) {
      rect->SetAnchoredPosition(FacePosition(review.points[i], review.faceRadius, faceSize));
      rect->SetSizeDelta(glm::vec2(last ? lastMarkSize : markSize));
    }
    if (auto* image = mark->GetComponent<engine::Image>()) image->SetColor(last ? lastMarkColor : markColor);
    if (auto* number = mark->GetComponentInChildren<engine::Text>()) {
      // pointShots runs parallel to points and must hold an entry for each of them. The number
      // comes from there, not from i, because a point's index need not be its shot's number.
      number->SetText(std::to_string(review.pointShots[i]));
      if (last) number->SetColor(engine::Color::Black());
    }
  }
}

void UI_ShotReviewUI::WriteFigures(const ShotLog::Review& review, const ShotLog& log) {
  const marksman::GroupStats& stats = review.stats;
  if (stats.count == 0) {
    Write(groupText, Tr(kNoGroupLine));
    Write(centreText, "");
  } else {
    if (stats.count < 2) {
      Write(groupText, Tr(kFewShotsLine));
    } else {
      const float rings = marksman::InRings(stats.spread, review.ringWidth);
      Write(groupText, FillPattern(Tr(kGroupLine), MetresText(stats.spread), fmt::format("{:.1f}", rings)));
    }
    const std::string_view way = marksman::DirectionWord(stats.meanPoint);
    // An offset under 0.005 counts as centred. So does an empty direction word, as the other line
    // would have a gap where the direction goes.
    if (stats.meanOffset < 0.005f || way.empty())
      Write(centreText, Tr(kCentredLine));
    else
      Write(centreText, FillPattern(Tr(kCentreLine), MetresText(stats.meanOffset), Tr(way)));
  }
  // Stays empty when there is neither a new best nor a stored one; writing it anyway wipes the
  // text of an earlier Open.
  std::string best;
  if (log.newBestGroup()) {
    best = Tr(kNewBestLine);
  } else if (const GameLevel* level = CurrentLevel()) {
    if (const std::optional<float> stored = ShotLog::BestGroup(*level))
      best = FillPattern(Tr(kBestLine), MetresText(*stored), "");
  }
  Write(bestText, best);
}

void UI_ShotReviewUI::ListWinds(const ShotLog& log) {
  engine::RectTransform* list = windList.get();
  if (!list) return;
  const std::vector<ShotLog::Shot>& shots = log.shots();
  // The sizes are unsigned, so the subtraction is made only when it cannot wrap. With 20 shots
  // `first` is 4, and shots 4 to 19 fill slots 0 to 15.
  const std::size_t first = shots.size() > kMaxRows ? shots.size() - kMaxRows : 0;
  for (std::size_t i = first; i < shots.size(); ++i) {
    const ShotLog::Shot& shot = shots[i];
    engine::SceneObject* row = Copy(rowTemplate, list);
    if (!row) break;
    // Slots run down a column before starting the next. Slot 10 is column 1, row 2, which the
    // default rowStep places at (440, -128).
    const int slot = static_cast<int>(i - first);
    if (engine::RectTransform* rect = engine::RectOf(*row))
      rect->SetAnchoredPosition({rowStep.x * static_cast<float>(slot / kRowsPerColumn),
                                 rowStep.y * static_cast<float>(slot % kRowsPerColumn)});
    if (auto* label = row->GetComponent<engine::Text>())
      label->SetText(fmt::format("{}   {}", shot.number, UI_GameUI::HitScoreText(shot.score)));
    engine::SceneObject* arrow = row->FindChild("Arrow");
    if (arrow) arrow->SetActive(shot.hadWind);
    if (arrow && shot.hadWind) arrow->transform().SetLocalEulerAngles({0, 0, UI_GameUI::WindArrowAngle(shot.windDirection)});
    if (engine::SceneObject* wind = row->FindChild("Wind"))
      if (auto* label = wind->GetComponent<engine::Text>())
        label->SetText(shot.hadWind ? fmt::format("{:.2f}", shot.windIntensity) : Tr(kNoWind));
  }
}

}  // namespace game
