// Why a shot missed: shots with a known aim, wind and target travel, judged on a face 50 units
// ahead, and the line that names the largest cause, in English and in Chinese.
#include "game/core/fire_solution.h"
#include "game/marksman/miss_reason.h"
#include "game/marksman/shot_geometry.h"
#include "tests/game/foundation/language_table_scope.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace game::testing {
namespace {

using marksman::MissCause;

// The range as the game lays it out: the eye near the origin, a face 50 units down the z axis.
const marksman::TargetFace kFace{{0, 1.4f, 50}, {1, 0, 0}, {0, 1, 0}};
const glm::vec3 kEye{0, 1.37f, -0.16f};

// The forward direction that meets the face `offset` (right, up) from its centre.
glm::vec3 LookingAt(glm::vec2 offset) {
  return glm::normalize(kFace.centre + glm::vec3(offset, 0) - kEye);
}

struct ShotCase {
  const char* name;
  glm::vec2 aimOffset;      // where the unbent line of sight meets the face
  glm::vec3 windDirection;  // unit, x-y plane; zero for none
  float windIntensity;      // units at 200
  float resistance;         // percent
  glm::vec3 travel;         // the target's own displacement
  MissCause cause;
  const char* line;
};

class MissReasonCases : public ::testing::TestWithParam<ShotCase> {
 protected:
  LanguageTableScope language{"language\nKey\tCN\n"};
};

TEST_P(MissReasonCases, TheLargestCauseIsNamedWithItsSizeAndDirection) {
  const ShotCase& c = GetParam();
  const glm::vec3 forward = LookingAt(c.aimOffset);
  std::optional<ShootingWind> wind;
  if (c.windIntensity > 0) wind = ShootingWind{c.windDirection, c.windIntensity};
  const glm::vec3 aim = fire_solution::AimVector(forward, wind, c.resistance);
  const marksman::ShotCauses causes = marksman::CausesOnFace(kFace, kEye, forward, aim, c.travel);
  EXPECT_NEAR(causes.aim.x, c.aimOffset.x, 1e-3f);
  EXPECT_NEAR(causes.aim.y, c.aimOffset.y, 1e-3f);
  const marksman::MissReason reason = marksman::LargestCause(causes);
  EXPECT_EQ(reason.cause, c.cause);
  EXPECT_EQ(marksman::MissLine(reason), c.line);
}

// At 50.16 units a push of w at 200 units moves the shot w × 50.16 / 200 ≈ 0.25 w on the face.
INSTANTIATE_TEST_SUITE_P(
    Shots, MissReasonCases,
    ::testing::Values(
        ShotCase{"WindLeft", {0.05f, 0}, {-1, 0, 0}, 1.6f, 0, {0, 0, 0}, MissCause::Wind, "Wind pushed it 0.4 m left"},
        ShotCase{"WindHalvedByTheBullet", {0, 0}, {0, 1, 0}, 1.6f, 50, {0, 0, 0}, MissCause::Wind,
                 "Wind pushed it 0.2 m up"},
        ShotCase{"WindDiagonal", {0, 0}, {0.7071f, -0.7071f, 0}, 2.4f, 0, {0, 0, 0}, MissCause::Wind,
                 "Wind pushed it 0.6 m down and right"},
        ShotCase{"AimBeatsALightWind", {-0.3f, 0.31f}, {1, 0, 0}, 0.4f, 0, {0, 0, 0}, MissCause::Aim,
                 "Aim was 0.4 m off, up and left"},
        ShotCase{"AimLow", {0.02f, -0.07f}, {0, 0, 0}, 0, 0, {0, 0, 0}, MissCause::Aim, "Aim was 0.07 m off, down"},
        ShotCase{"ResistanceCancelsTheWind", {0.27f, 0}, {-1, 0, 0}, 3, 100, {0, 0, 0}, MissCause::Aim,
                 "Aim was 0.3 m off, right"},
        ShotCase{"TargetTravelAlongTheFace", {0.1f, 0}, {0, 0, 0}, 0, 0, {-0.5f, 0, 0.2f}, MissCause::Travel,
                 "Target moved 0.5 m left as you fired"},
        ShotCase{"TravelSmallerThanTheWind", {0, 0}, {1, 0, 0}, 4, 0, {0, -0.4f, 0}, MissCause::Wind,
                 "Wind pushed it 1.0 m right"},
        ShotCase{"DeadCentreNeedsNoLine", {0, 0}, {0, 0, 0}, 0, 0, {0, 0, 0.3f}, MissCause::None, ""}),
    [](const ::testing::TestParamInfo<ShotCase>& param) { return std::string(param.param.name); });

TEST(MissReasonGeometry, AFaceBehindTheEyeOrSeenEdgeOnExplainsNothing) {
  const glm::vec3 back(0, 0, -1);
  EXPECT_FALSE(marksman::MeetFace(kFace, kEye, back).has_value());
  EXPECT_FALSE(marksman::MeetFace(kFace, kEye, glm::vec3(1, 0, 0)).has_value());
  const marksman::ShotCauses causes = marksman::CausesOnFace(kFace, kEye, back, back * 200.0f, glm::vec3(0));
  EXPECT_EQ(marksman::LargestCause(causes).cause, MissCause::None);
}

TEST(MissReasonText, PatternsTakeTheirValuesInAnyOrderAndLeaveOtherBracesAlone) {
  EXPECT_EQ(marksman::FillPattern("{1} by {0}", "0.4", "left"), "left by 0.4");
  EXPECT_EQ(marksman::FillPattern("{0}{0} {2} {", "a", "b"), "aa {2} {");
  EXPECT_EQ(marksman::MetresText(0.449f), "0.4");
  EXPECT_EQ(marksman::MetresText(0.094f), "0.09");
  EXPECT_EQ(marksman::MetresText(1.25f), "1.2");
}

// The shipped language table's rows for the line.
std::string ShippedTable() {
  std::ifstream file(std::string(LONGSHOT_SOURCE_ASSETS) + "/refdata/language.txt");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(MissReasonText, TheLineReadsInChineseFromTheShippedTable) {
  LanguageTableScope language{ShippedTable()};
  RefLanguage::curLang = engine::SystemLanguage::ChineseSimplified;
  const marksman::MissReason wind{MissCause::Wind, 0.4f, {-1, 0}};
  EXPECT_EQ(marksman::MissLine(wind), "风把子弹向左吹偏了 0.4 米");
  const marksman::MissReason aim{MissCause::Aim, 0.3f, {0.7071f, 0.7071f}};
  EXPECT_EQ(marksman::MissLine(aim), "瞄准偏右上 0.3 米");
  RefLanguage::curLang = engine::SystemLanguage::English;
  EXPECT_EQ(marksman::MissLine(wind), "Wind pushed it 0.4 m left");
}

}  // namespace
}  // namespace game::testing
