// A group's size and centre, and the breath: how long it holds, how it recovers, and what it does
// to the scope's sway.
#include "game/marksman/breath_model.h"
#include "game/marksman/group_stats.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <vector>

namespace game::testing {
namespace {

using marksman::BreathModel;
using State = BreathModel::State;

// Impacts are offsets from the target's centre, and `mean` is their expected average, from which
// the test also derives the expected distance to the centre.
struct GroupCase {
  const char* name;
  std::vector<glm::vec2> impacts;
  float spread;
  glm::vec2 mean;
};

class GroupCases : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupCases, ExtremeSpreadIsTheWidestPairAndTheCentreTheirMean) {
  const GroupCase& c = GetParam();
  const marksman::GroupStats stats = marksman::MeasureGroup(c.impacts);
  EXPECT_EQ(stats.count, static_cast<int>(c.impacts.size()));
  EXPECT_NEAR(stats.spread, c.spread, 1e-5f);
  EXPECT_NEAR(stats.meanPoint.x, c.mean.x, 1e-5f);
  EXPECT_NEAR(stats.meanPoint.y, c.mean.y, 1e-5f);
  EXPECT_NEAR(stats.meanOffset, glm::length(c.mean), 1e-5f);
}

// The triangle has sides 0.3, 0.4 and 0.5, so its spread is the 0.5 between the second and third
// impacts. An empty group must give zeros rather than divide by its count, and one impact has no
// pair to measure.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupCases,
    ::testing::Values(GroupCase{"None", {}, 0, {0, 0}}, GroupCase{"One", {{0.1f, -0.2f}}, 0, {0.1f, -0.2f}},
                      // The widest pair is not the first two, nor the last two.
                      GroupCase{"Triangle", {{0, 0}, {0.3f, 0}, {0, 0.4f}}, 0.5f, {0.1f, 0.4f / 3}},
                      GroupCase{"AroundTheCentre", {{-0.1f, 0}, {0.1f, 0}, {0, 0.1f}, {0, -0.1f}}, 0.2f, {0, 0}}),
    [](const ::testing::TestParamInfo<GroupCase>& param) { return std::string(param.param.name); });

TEST(GroupFigures, RingsAreRingWidthsAndAGroupNeedsThreeImpacts) {
  EXPECT_FLOAT_EQ(marksman::InRings(0.3f, 0.12f), 2.5f);
  // A ring width of zero gives 0 instead of a division by zero.
  EXPECT_EQ(marksman::InRings(0.3f, 0), 0);
  const std::vector<glm::vec2> two{{0, 0}, {0.1f, 0}};
  const std::vector<glm::vec2> three{{0, 0}, {0.1f, 0}, {0, 0.1f}};
  EXPECT_FALSE(marksman::MeasureGroup(two).countsAsGroup());
  EXPECT_TRUE(marksman::MeasureGroup(three).countsAsGroup());
}

// Steps the model `seconds` at 60 frames per second.
void Breathe(BreathModel& model, bool hold, float seconds) {
  // Adding 0.5 rounds to the nearest frame: 2.05 s becomes 123 steps even if the float product
  // lands just below 123.
  for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) model.Step(hold, 1.0f / 60.0f);
}

TEST(Breath, AHoldDampsTheSwayAndLastsThreeSecondsThenTheShooterGaspsUntilFull) {
  BreathModel model;
  Breathe(model, true, 1.0f);
  EXPECT_EQ(model.state(), State::Holding);
  EXPECT_NEAR(model.breath(), 2.0f / 3.0f, 0.02f);
  EXPECT_LT(model.swayScale(), 0.2f);
  // Together with the first second this makes 3.05 s. The hold ends at 3 s, and the remaining 0.05
  // s of recovery, at half a breath per second, gives about 0.025.
  Breathe(model, true, 2.05f);
  EXPECT_EQ(model.state(), State::Gasping) << "spent after three seconds";
  EXPECT_LT(model.breath(), 0.03f);
  Breathe(model, true, 1.0f);
  EXPECT_GT(model.swayScale(), 1.8f) << "the sway grows while the breath recovers";
  EXPECT_EQ(model.state(), State::Gasping);
  // Brings the recovery to about 2.1 s, just past the two seconds a full refill takes.
  Breathe(model, true, 1.05f);
  EXPECT_EQ(model.state(), State::Ready) << "full again after two seconds";
  EXPECT_EQ(model.breath(), 1.0f);
  Breathe(model, true, 0.5f);
  EXPECT_EQ(model.state(), State::Ready) << "a key still held from the last hold does not start another";
  // Letting go of the key is what allows the next hold to start.
  Breathe(model, false, 0.1f);
  Breathe(model, true, 0.1f);
  EXPECT_EQ(model.state(), State::Holding);
}

TEST(Breath, LettingGoEarlyRecoversCalmlyAndAShortHoldCanFollow) {
  BreathModel model;
  Breathe(model, true, 1.5f);
  // Half the breath is used in 1.5 s, and 0.5 s of recovery returns a quarter, leaving 0.75. That
  // lasts 2.25 s, so the hold survives 2.2 s and is spent by 2.3 s.
  Breathe(model, false, 0.5f);
  EXPECT_EQ(model.state(), State::Ready);
  EXPECT_NEAR(model.breath(), 0.75f, 0.02f);
  EXPECT_NEAR(model.swayTarget(), 1.0f, 0);
  Breathe(model, true, 2.2f);
  EXPECT_EQ(model.state(), State::Holding);
  Breathe(model, true, 0.1f);
  EXPECT_EQ(model.state(), State::Gasping) << "the breath left lasts 0.75 × 3 s";
}

TEST(Breath, APausedFrameChangesNothing) {
  BreathModel model;
  Breathe(model, true, 0.5f);
  const BreathModel before = model;
  model.Step(true, 0);
  // A zero-length frame must not end the hold either, even though the key is reported as released.
  model.Step(false, 0);
  EXPECT_EQ(model.breath(), before.breath());
  EXPECT_EQ(model.swayScale(), before.swayScale());
  EXPECT_EQ(model.state(), before.state());
}

}  // namespace
}  // namespace game::testing
