/*
 * Checks a Bezier path built from point components: the raw formulas, the sampled length, the
 * mapping of a parameter onto segments, the handles of each point type and the line drawn along
 * the path. The fixture puts the curve's object at (5, 0, 0), so a local point (1, 0, 0) is
 * expected at (6, 0, 0) and a mix-up of local and world space shows. Tests place their points
 * first, then refresh the curve and read its length or positions. The last tests change what a
 * warmed-up curve depends on and compare its answers with a fresh measurement.
 */
#include "engine/render/line_renderer.h"
#include "game/anim/vok_bezier_curve.h"
#include "tests/game/anim/anim_fixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace game::testing {
namespace {

// The tolerance applies to each component, not to the distance, so a failure names the axis that
// is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class BezierTest : public AnimTest {
 protected:
  BezierTest() {
    holder = world.CreateObject("path");
    holder->transform().SetLocalPosition({5, 0, 0});
    curve = holder->AddComponent<Vok_BezierCurve>();
  }
  // Corner points at the given local positions (straight segments).
  void Corners(const std::vector<glm::vec3>& locals) {
    for (glm::vec3 p : locals) {
      Vok_BezierPoint* point = curve->AddPoint();
      point->SetType(PointType::None);
      point->transform().SetLocalPosition(p);
    }
    // Refreshed once after the last point is placed, so the length comes from these positions and
    // not from the places AddPoint chose.
    curve->IsChange();
  }

  engine::SceneObject* holder = nullptr;
  Vok_BezierCurve* curve = nullptr;
};

TEST(BezierToolsTest, FormsMatchTheirPolynomials) {
  const glm::vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 1};
  // The values below 0 and above 1 show that the formulas extrapolate instead of clamping. The
  // quadratic at t = 1.5 has u = -0.5 and weights 0.25, -1.5 and 2.25, which gives (5.25, 1.5, 0).
  for (float t : {-0.5f, 0.0f, 0.3f, 1.0f, 1.5f}) {
    SCOPED_TRACE(t);
    const float u = 1 - t;
    ExpectNear(Vok_BezierCurveTools::GetBezierCurvePoint(p0, p1, t), u * p0 + t * p1);
    ExpectNear(Vok_BezierCurveTools::GetBezierCurvePoint(p0, p1, p2, t), u * u * p0 + 2 * t * u * p1 + t * t * p2);
    ExpectNear(Vok_BezierCurveTools::GetBezierCurvePoint(p0, p1, p2, p3, t),
               u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3);
  }
}

TEST_F(BezierTest, NewCurveIsEmptyAndAnswersWithItsOwnPosition) {
  EXPECT_EQ(curve->pointCount(), 0);
  EXPECT_FLOAT_EQ(curve->curveLenght(), 0.0f);
  // With no points there is no segment to evaluate, so whatever the parameter, the answer is the
  // object's world position.
  for (float t : {-1.0f, 0.0f, 0.5f, 2.0f}) ExpectNear(curve->GetPointInCurve(t), {5, 0, 0});
  EXPECT_EQ(curve->GetPoint(0), nullptr);
}

TEST_F(BezierTest, AddedPointsContinueStraightOnAndAreNamedInOrder) {
  for (int i = 0; i < 4; ++i) curve->AddPoint();
  for (int i = 0; i < 4; ++i) {
    Vok_BezierPoint* p = curve->GetPoint(i);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject()->name(), "Point" + std::to_string(i));
    EXPECT_EQ(p->gameObject()->parent(), holder);
    // The first point sits at the local origin and the second one unit up; later ones repeat the
    // last step.
    EXPECT_EQ(p->transform().localPosition(), glm::vec3(0, i, 0));
    EXPECT_EQ(p->curve(), curve);
  }
  // A bent last step is continued as it is.
  curve->GetPoint(3)->transform().SetLocalPosition({1, 3, 0});
  // The last step went from (0, 2, 0) to (1, 3, 0), so (1, 1, 0) is added once more.
  EXPECT_EQ(curve->AddPoint()->transform().localPosition(), glm::vec3(2, 4, 0));
}

TEST_F(BezierTest, LengthIsAPolylineOfSamplePiecesPerSegment) {
  // A quarter circle-like cubic; its sampled length converges to the true arc length from below.
  Vok_BezierPoint* a = curve->AddPoint();
  Vok_BezierPoint* b = curve->AddPoint();
  // Broken keeps the two handles of a point independent. The segment uses the outgoing handle of a
  // and the incoming one of b, giving the inner control points (0.55, 0, 0) and (1, 0.45, 0).
  a->m_type = b->m_type = PointType::Broken;
  a->transform().SetLocalPosition({0, 0, 0});
  b->transform().SetLocalPosition({1, 1, 0});
  a->m_handles02 = {0.55f, 0, 0};
  b->m_handles01 = {0, -0.55f, 0};
  // Recomputes the length from the public segment function, so the curve's own sum is checked
  // against a separate one. The cast to float matters: integer division would give 0 for each
  // piece but the last.
  auto polyline = [&](int pieces) {
    float length = 0;
    glm::vec3 prev = curve->GetPoint(a, b, 0);
    for (int i = 1; i <= pieces; ++i) {
      const glm::vec3 q = curve->GetPoint(a, b, float(i) / pieces);
      length += glm::distance(prev, q);
      prev = q;
    }
    return length;
  };
  // The types, handles and positions above were written without a curve method, so the refresh is
  // asked for explicitly; the same goes for the new sample count below.
  curve->IsChange();
  EXPECT_NEAR(curve->curveLenght(), polyline(30), 1e-5f);
  curve->sample = 2;
  curve->IsChange();
  EXPECT_NEAR(curve->curveLenght(), polyline(2), 1e-5f);
  EXPECT_LT(polyline(2), polyline(30));
  // A segment with a missing end counts as zero length instead of failing.
  EXPECT_FLOAT_EQ(curve->GetCurveLenght(a, nullptr), 0.0f);
}

TEST_F(BezierTest, ParameterIsSpacedByArcLengthBetweenAnchors) {
  Corners({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}});  // segments of length 1 and 3
  EXPECT_NEAR(curve->curveLenght(), 4.0f, 1e-4f);
  ExpectNear(curve->GetPointInCurve(0.25f), {6, 0, 0});  // the first anchor after a quarter
  // Inside a segment the plain Bezier parameter: corners give 3s² − 2s³ along the line.
  const float s = 0.5f / 0.75f;
  ExpectNear(curve->GetPointInCurve(0.75f), {6, 3 * (3 * s * s - 2 * s * s * s), 0});
}

TEST_F(BezierTest, OpenAndClosedPathsTreatParametersOutsideTheRange) {
  Corners({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  struct Case {
    bool closed;
    float t;
    float same;  // the parameter that must give the same position (NAN: check `at`)
    glm::vec3 at;
  };
  // An open path clamps to its ends. A closed one wraps by whole turns, so -1.25 becomes 0.75, and
  // the whole numbers 1 and 2 land on the first point again.
  const Case cases[] = {
      {false, -0.5f, NAN, {5, 0, 0}},  {false, 1.5f, NAN, {7, 2, 0}}, {false, 1.0f, NAN, {7, 2, 0}},
      {true, 1.5f, 0.5f, {}},          {true, -0.25f, 0.75f, {}},     {true, -1.25f, 0.75f, {}},
      {true, 2.0f, NAN, {5, 0, 0}},    {true, 1.0f, NAN, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.closed ? "closed " : "open ") << c.t);
    curve->SetIsClose(c.closed);
    // NAN compares unequal even to itself, so the marker has to be tested with isnan.
    if (std::isnan(c.same)) ExpectNear(curve->GetPointInCurve(c.t), c.at);
    else ExpectNear(curve->GetPointInCurve(c.t), curve->GetPointInCurve(c.same));
  }
}

TEST_F(BezierTest, ClosedPathOfTwoPointsRunsThereAndBack) {
  Corners({{0, 0, 0}, {0, 2, 0}});
  EXPECT_NEAR(curve->curveLenght(), 2.0f, 1e-4f);
  curve->SetIsClose(true);
  // Closing adds the segment from the last point back to the first, which doubles the length here.
  // SetIsClose refreshes it without a call to IsChange.
  EXPECT_NEAR(curve->curveLenght(), 4.0f, 1e-4f);
  ExpectNear(curve->GetPointInCurve(0.5f), {5, 2, 0});
  ExpectNear(curve->GetPointInCurve(0.25f), {5, 1, 0});
  // Three quarters is the middle of the way back, the same place as one quarter on the way out.
  ExpectNear(curve->GetPointInCurve(0.75f), {5, 1, 0});
  EXPECT_EQ(curve->GetNextPoint(1), curve->GetPoint(0));
  EXPECT_EQ(curve->GetPrePoint(0), curve->GetPoint(1));
  curve->SetIsClose(false);
  EXPECT_EQ(curve->GetNextPoint(1), nullptr);
  EXPECT_EQ(curve->GetPrePoint(0), nullptr);
}

TEST_F(BezierTest, PointTypesDecideTheWorldHandles) {
  Vok_BezierPoint* point = curve->AddPoint();
  point->transform().SetLocalPosition({0, 1, 0});
  point->transform().SetLocalScale({2, 2, 2});
  ExpectNear(point->worldHandles01(), {4.8f, 1, 0});  // (-0.1, 0, 0) scaled by 2 from (5, 1, 0)
  ExpectNear(point->worldHandles02(), {5.2f, 1, 0});

  point->SetType(PointType::None);
  // None puts both world handles on the point, but the stored offsets survive: m_handles02 is
  // still (0.1, 0, 0) further down.
  ExpectNear(point->worldHandles01(), {5, 1, 0});
  ExpectNear(point->worldHandles02(), {5, 1, 0});

  point->SetType(PointType::Broken);
  point->SetWorldHandles01({5, 2, 0});
  // World to local undoes position and scale: (5, 2, 0) - (5, 1, 0) = (0, 1, 0), halved by the
  // scale of 2.
  ExpectNear(point->m_handles01, {0, 0.5f, 0});
  point->OnValidate();
  ExpectNear(point->m_handles02, {0.1f, 0, 0});  // broken handles are independent

  point->SetType(PointType::Smooth);
  point->OnValidate();
  // Smooth makes the second handle the mirror image of the first, replacing the independent value
  // kept until now.
  ExpectNear(point->m_handles02, {0, -0.5f, 0});
}

TEST_F(BezierTest, EditsThroughPropertiesRefreshTheLength) {
  Corners({{0, 0, 0}, {0, 1, 0}});
  Vok_BezierPoint* b = curve->GetPoint(1);
  b->SetType(PointType::Broken);
  b->SetWorldHandles01({5, 0, 0});  // pulled back onto the first point: still length 1
  // The field is read instead of curveLenght(), so the check passes only if the setters stored the
  // new length themselves.
  EXPECT_NEAR(curve->m_lenght, 1.0f, 1e-4f);
  b->SetWorldHandles01({7, 1, 0});
  // The handle pulls the curve about 0.89 sideways at t = 2/3 and back again, so the sideways
  // travel alone is near 1.78.
  EXPECT_GT(curve->m_lenght, 1.5f);

  const float before = curve->curveLenght();
  curve->RemovePointAt(5);  // out of range: list kept, length refreshed
  EXPECT_EQ(curve->pointCount(), 2);
  EXPECT_FLOAT_EQ(curve->m_lenght, before);
  curve->RemovePointAt(1);
  EXPECT_EQ(curve->pointCount(), 1);
  EXPECT_NE(holder->FindChild("Point1"), nullptr) << "the object stays";
  EXPECT_FLOAT_EQ(curve->m_lenght, before) << "fewer than two points leave the length as it was";
}

TEST_F(BezierTest, LineVerticesFollowPointDistanceAndShortPathsLeaveTheLine) {
  Corners({{0, 0, 0}, {0, 1, 0}});
  engine::SceneObject* lineObject = world.CreateObject("line");
  auto* line = lineObject->AddComponent<engine::LineRenderer>();
  auto* drawer = lineObject->AddComponent<Vok_BezierCurveLineRender>();
  drawer->bezierCurve = curve;
  drawer->DrawLine();
  // One unit of path in steps of 0.1 gives ten steps, and the start vertex makes eleven.
  ASSERT_EQ(line->positionCount(), 11u);
  for (int i = 0; i <= 10; ++i) ExpectNear(line->positions[i], curve->GetPointInCurve(i / 10.0f));

  drawer->pointDistance = 2.0f;  // longer than the path: the line keeps its points
  drawer->DrawLine();
  EXPECT_EQ(line->positionCount(), 11u);

  drawer->pointDistance = 0.5f;
  world.Step(0.1f);
  EXPECT_EQ(line->positionCount(), 11u) << "redrawn only when the object moves";
  lineObject->transform().SetLocalPosition({0, 0, 1});
  world.Step(0.1f);
  // Moving the line's object triggers the redraw with the spacing set earlier: 1 / 0.5 = 2 steps,
  // so 3 vertices.
  EXPECT_EQ(line->positionCount(), 3u);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// GetPointInCurve measured afresh from the public segment functions, for comparison with the
// cached answer.
glm::vec3 MeasuredAfresh(Vok_BezierCurve& curve, float t) {
  const int count = curve.pointCount();
  // A closed curve has one more segment than an open one, from the last point to the first.
  const int segments = curve.isClose() ? count : count - 1;
  const float total = curve.curveLenght();
  float acc = 0;
  for (int i = 0; i < segments; ++i) {
    const Vok_BezierPoint* a = curve.GetPoint(i);
    const Vok_BezierPoint* b = curve.GetPoint(i + 1 < count ? i + 1 : 0);
    const float share = curve.GetCurveLenght(a, b) / total;
    // Maps t into the segment's own 0 to 1 range. Both bounds are inclusive, so a parameter
    // exactly on an anchor is answered by the earlier segment.
    if (acc <= t && t <= acc + share) return curve.GetPoint(a, b, (t - acc) / share);
    acc += share;
  }
  return curve.transform().position();
}

TEST_F(BezierTest, CachedSegmentsFollowEveryChangeTheyDependOn) {
  engine::SceneObject* outer = world.CreateObject("outer");
  holder->SetParent(outer);
  for (int i = 0; i < 4; ++i) curve->AddPoint();
  struct Case {
    const char* why;
    void (*change)(engine::SceneObject& outer, Vok_BezierCurve& curve);
  };
  // The changes pile up, since nothing is reset between cases. The order matters: the swap needs
  // index 3, so it must come before the removal that leaves three points.
  const Case cases[] = {
      {"a point's object moved, without IsChange",
       [](engine::SceneObject&, Vok_BezierCurve& c) { c.GetPoint(1)->transform().SetLocalPosition({2, 1, 0}); }},
      {"the curve's parent turned",
       [](engine::SceneObject& o, Vok_BezierCurve&) { o.transform().SetLocalEulerAngles({0, 30, 10}); }},
      {"a handle written directly",
       [](engine::SceneObject&, Vok_BezierCurve& c) { c.GetPoint(2)->m_handles02 = {0, 0, 3}; }},
      {"a point's type written directly",
       [](engine::SceneObject&, Vok_BezierCurve& c) { c.GetPoint(2)->m_type = PointType::None; }},
      {"fewer samples", [](engine::SceneObject&, Vok_BezierCurve& c) { c.sample = 3; }},
      {"closed", [](engine::SceneObject&, Vok_BezierCurve& c) { c.m_isClose = true; }},
      {"two points swapped in the list",
       [](engine::SceneObject&, Vok_BezierCurve& c) { std::swap(c.m_bezierPoints[0], c.m_bezierPoints[3]); }},
      {"a point removed", [](engine::SceneObject&, Vok_BezierCurve& c) { c.RemovePointAt(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    (void)curve->GetPointInCurve(0.4f);  // fills the cache
    c.change(*outer, *curve);
    // Compared without tolerance, so even a slightly outdated segment fails.
    for (float t : {0.1f, 0.35f, 0.6f, 0.9f}) EXPECT_EQ(curve->GetPointInCurve(t), MeasuredAfresh(*curve, t)) << t;
  }
}

TEST_F(BezierTest, AMissingPointAnswersWithTheCurvesOwnPositionFromThere) {
  Corners({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  ExpectNear(curve->GetPointInCurve(0.75f), {6.5f, 0, 0});
  world.DestroyNow(curve->GetPoint(1)->gameObject());
  // Destroying the object does not close the gap in the path. A straight run from the first to the
  // third point would answer 6.69 here.
  ExpectNear(curve->GetPointInCurve(0.75f), {5, 0, 0});
}

}  // namespace
}  // namespace game::testing
