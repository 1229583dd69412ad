/*
 * Builds a dewarping view over a blank white page and checks how it completes the distortion model
 * it is given and what it reports back. The helper shows the view and lets pending events run
 * before handing it over, so the tests can map image points to widget pixels and send mouse input
 * at once. Each test starts from a fresh view, because a drag changes both its model and its mode.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "OutputTestPage.h"
#include "ViewInput.h"
#include "WithTestApplication.h"
#include "math/XSpline.h"
#include "output/DewarpingView.h"

namespace {

// Corners run from (100, 150) to (900, 1250), well inside the 1000 x 1400 page, so a curve laid
// along the page edge instead of the content would not match.
const QRectF kContent(100, 150, 800, 1100);

QImage sourcePage() {
  QImage image(1000, 1400, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

std::unique_ptr<output::DewarpingView> dewarpingView(output::DewarpingOptions::Mode mode,
                                                     const dewarping::DistortionModel& model) {
  // The depth of 2.0 lies strictly between the limits 1.0 and 3.0 tested below, so a clamped
  // result cannot be mistaken for the starting value.
  auto view = std::make_unique<output::DewarpingView>(
      sourcePage(), QImage(), QTransform(), QPolygonF(QRectF(0, 0, 1000, 1400)), kContent,
      kOutputTestPage, output::DewarpingOptions(mode, true), model, output::DepthPerception(2.0));
  view->resize(500, 700);
  view->show();
  QCoreApplication::processEvents();
  return view;
}

// The application base comes first, so it is constructed before any widget and destroyed after the
// test part.
struct WithApp : WithTestApplication, ::testing::Test {};
using OutputDewarpingViewTest = WithApp;

TEST_F(OutputDewarpingViewTest, APageWithoutCurvesGetsStraightOnesAlongItsContent) {
  const struct {
    output::DewarpingOptions::Mode mode;
    int points;
  } cases[] = {{output::DewarpingOptions::Off, 2}, {output::DewarpingOptions::Auto, 5}};
  for (const auto& c : cases) {
    const auto view = dewarpingView(c.mode, dewarping::DistortionModel());
    const XSpline& top = view->model().topCurve().xspline();
    const XSpline& bottom = view->model().bottomCurve().xspline();
    // These stop the test on a wrong count, as the checks below index the last point with c.points
    // - 1.
    ASSERT_EQ(top.numControlPoints(), c.points);
    ASSERT_EQ(bottom.numControlPoints(), c.points);
    EXPECT_EQ(top.controlPointPosition(0), kContent.topLeft());
    EXPECT_EQ(top.controlPointPosition(c.points - 1), kContent.topRight());
    EXPECT_EQ(bottom.controlPointPosition(0), kContent.bottomLeft());
    EXPECT_EQ(bottom.controlPointPosition(c.points - 1), kContent.bottomRight());
    EXPECT_TRUE(view->model().isValid());
  }
}

TEST_F(OutputDewarpingViewTest, ACurveWithOnlyAPolylineIsFittedBetweenItsEnds) {
  std::vector<QPointF> top;
  // A shallow parabola of 21 points from x = 100 to x = 900. Both ends have y = 150 + 0.1 * 100 =
  // 160, ten below the content's top edge, so the end checks tell the polyline's ends from the
  // content corners.
  for (int i = 0; i <= 20; ++i) top.emplace_back(100 + 40 * i, 150 + 0.1 * (i - 10) * (i - 10));
  dewarping::DistortionModel model;
  model.setTopCurve(dewarping::Curve(top));
  const auto view = dewarpingView(output::DewarpingOptions::Manual, model);
  const XSpline& fitted = view->model().topCurve().xspline();
  ASSERT_GE(fitted.numControlPoints(), 2);
  EXPECT_NEAR(fitted.controlPointPosition(0).x(), top.front().x(), 1e-6);
  EXPECT_NEAR(fitted.controlPointPosition(0).y(), top.front().y(), 1e-6);
  const QPointF end = fitted.controlPointPosition(fitted.numControlPoints() - 1);
  EXPECT_NEAR(end.x(), top.back().x(), 1e-6);
  EXPECT_NEAR(end.y(), top.back().y(), 1e-6);
}

TEST_F(OutputDewarpingViewTest, DepthPerceptionIsKeptWithinItsRangeWithoutASignal) {
  const auto view = dewarpingView(output::DewarpingOptions::Auto, dewarping::DistortionModel());
  int emitted = 0;
  QObject::connect(view.get(), &output::DewarpingView::distortionModelChanged, [&] { ++emitted; });
  view->depthPerceptionChanged(5.0);
  EXPECT_EQ(view->depthPerception(), 3.0);
  view->depthPerceptionChanged(0.5);
  EXPECT_EQ(view->depthPerception(), 1.0);
  // Painting at once gives a signal sent from the paint code the chance to be counted as well.
  view->repaint();
  EXPECT_EQ(emitted, 0);
}

TEST_F(OutputDewarpingViewTest, EndingADragInAutoModeEmitsTheModelAndTurnsManual) {
  const auto view = dewarpingView(output::DewarpingOptions::Auto, dewarping::DistortionModel());
  std::vector<dewarping::DistortionModel> emitted;
  QObject::connect(view.get(), &output::DewarpingView::distortionModelChanged,
                   [&](const dewarping::DistortionModel& model) { emitted.push_back(model); });
  // Auto gives five points, so index 2 is the middle one. The position is copied before the drag
  // and stays the reference for the comparison at the end.
  const QPointF inner = view->model().topCurve().xspline().controlPointPosition(2);
  const QPoint at = view_input::pixelAt(view->imageToWidget().map(inner));
  view_input::move(*view, at);
  view_input::press(*view, at);
  view_input::move(*view, at + QPoint(0, 20), Qt::LeftButton);
  view_input::release(*view, at + QPoint(0, 20));
  ASSERT_EQ(emitted.size(), 1u);
  EXPECT_EQ(view->options().dewarpingMode(), output::DewarpingOptions::Manual);
  // The drag is 20 widget pixels, whose length in the image depends on the view's scale, so the
  // check only asks for a clear downward shift.
  EXPECT_GT(emitted[0].topCurve().xspline().controlPointPosition(2).y(), inner.y() + 5);
  EXPECT_EQ(emitted[0].bottomCurve().xspline().numControlPoints(), 5);
}

}  // namespace
