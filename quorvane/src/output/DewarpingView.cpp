/*
 * Lets the user bend the top and bottom curves of a page's distortion model over the source image,
 * with a live grid of the result. The constructor turns the model's curves into two splines in
 * image coordinates; a change in a spline goes through curveChanged() into m_distortionModel and a
 * repaint, and the end of a drag goes through curveReleased() out as distortionModelChanged().
 * onPaint() takes the grid and the veils from the model but the control points from the splines,
 * so the two have to be kept in step.
 */
#include "output/DewarpingView.h"

#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "dewarping/CylindricalMapper.h"
#include "math/XSpline.h"
#include "math/spfit/FitConstraints.h"
#include "math/spfit/Fitter.h"
#include "math/spfit/PolylineModelShape.h"
#include "math/spfit/WeightRamp.h"

namespace output {

namespace {

constexpr int kGridLines = 30;

}  // namespace

DewarpingView::DewarpingView(const QImage& image, const ImageOrPixmap& downscaledImage,
                             const QTransform& imageToVirtual, const QPolygonF& virtualDisplayArea,
                             const QRectF& virtualContentRect, const PageId& pageId,
                             const DewarpingOptions& options,
                             const dewarping::DistortionModel& model,
                             const DepthPerception& depthPerception)
    : ImageViewBase(
          image, downscaledImage,
          ImagePresentation(imageToVirtual, virtualDisplayArea, virtualDisplayArea.boundingRect())),
      m_pageId(pageId),
      m_virtDisplayArea(virtualDisplayArea),
      m_dewarpingOptions(options),
      m_distortionModel(model),
      m_depthPerception(depthPerception),
      m_topSpline(*this),
      m_bottomSpline(*this),
      m_dragHandler(*this),
      m_zoomHandler(*this) {
  setMouseTracking(true);
  const QPolygonF corners = virtualToImage().map(QPolygonF(virtualContentRect));
  // A rectangle's polygon runs top left, top right, bottom right, bottom left, so 0 to 1 and 3 to
  // 2 both go left to right. outsideArea() and paintOutline() join front to front and back to
  // back, which needs both curves to run the same way.
  const XSpline top = initialSpline(model.topCurve(), corners[0], corners[1]);
  const XSpline bottom = initialSpline(model.bottomCurve(), corners[3], corners[2]);
  int curveIdx = 0;
  for (InteractiveXSpline* handler : {&m_topSpline, &m_bottomSpline}) {
    handler->setStorageTransform([this](const QPointF& p) { return imageToWidgetPoint(p); },
                                 [this](const QPointF& p) { return widgetToImagePoint(p); });
    handler->setModifiedCallback([this, curveIdx] { curveChanged(curveIdx); });
    handler->setDragFinishedCallback([this] { curveReleased(); });
    InteractionHandler::makeLastFollower(*handler);
    ++curveIdx;
  }
  m_topSpline.setSpline(top);
  m_bottomSpline.setSpline(bottom);
  // The model may have come with bare polylines or no curves at all; taking them back from the
  // splines makes model() and the grid agree with what is edited.
  m_distortionModel.setTopCurve(dewarping::Curve(m_topSpline.spline()));
  m_distortionModel.setBottomCurve(dewarping::Curve(m_bottomSpline.spline()));

  rootInteractionHandler().makeLastFollower(*this);
  rootInteractionHandler().makeLastFollower(m_dragHandler);
  rootInteractionHandler().makeLastFollower(m_zoomHandler);

  auto* deleteShortcut = new QShortcut(QKeySequence(Qt::Key_D), this);
  deleteShortcut->setContext(Qt::WindowShortcut);
  connect(deleteShortcut, &QShortcut::activated, this, [this] {
    m_topSpline.deleteHoveredControlPoint();
    m_bottomSpline.deleteHoveredControlPoint();
  });
}

DewarpingView::~DewarpingView() = default;

XSpline DewarpingView::makeStraightSpline(const QPointF& from, const QPointF& to) const {
  XSpline spline;
  spline.appendControlPoint(from, 0);
  // Auto mode adds three inner points to bend by: from x = 0 to x = 100 the points lie at 0, 25,
  // 50, 75 and 100. Other modes get the two ends only.
  if (m_dewarpingOptions.dewarpingMode() == DewarpingOptions::Auto) {
    const QLineF line(from, to);
    for (double t : {0.25, 0.5, 0.75}) spline.appendControlPoint(line.pointAt(t), 1);
  }
  spline.appendControlPoint(to, 0);
  return spline;
}

XSpline DewarpingView::initialSpline(const dewarping::Curve& curve, const QPointF& from,
                                     const QPointF& to) const {
  // In order of preference: the curve's own spline unchanged, a spline fitted to its polyline, a
  // straight one between the given corners. Fewer than two points define no curve, hence both size
  // tests.
  if (curve.xspline().numControlPoints() >= 2) return curve.xspline();
  const std::vector<QPointF>& polyline = curve.polyline();
  if (polyline.size() < 2) return makeStraightSpline(from, to);
  XSpline spline = makeStraightSpline(polyline.front(), polyline.back());
  fitSplineToPolyline(spline, polyline);
  return spline;
}

// Each round pulls the spline towards the polyline, against an internal force among the control
// points, and solves for a step. The polyline must not be empty, as its ends are read at once.
void DewarpingView::fitSplineToPolyline(XSpline& spline, const std::vector<QPointF>& polyline) {
  spfit::Fitter fitter(spline);
  const spfit::PolylineModelShape shape(polyline);
  spfit::FitConstraints constraints(spline);
  constraints.constrainSplinePoint(0.0, polyline.front());
  constraints.constrainSplinePoint(1.0, polyline.back());
  fitter.setConstraints(constraints);
  fitter.setSamplingParams({0.2, 10.0});
  spfit::WeightRamp ramp(0.8);
  ramp.setTarget(0.1);
  // The ramp goes from 0.8 to 0.1 in 19 steps, so it arrives in the last of the 20 rounds: stiff
  // at first, then freer to follow the polyline.
  ramp.setIterationsToTarget(19);
  for (int round = 0; round < 20; ++round) {
    fitter.addAttractionForces(shape, 0.0, 1.0);
    fitter.addInternalForce(spline.controlPointsAttraction());
    const spfit::FitResult result =
        fitter.optimize(ramp.internalForceWeight(fitter.internalForce(), fitter.externalForce()));
    // A step that leaves control points running backwards is taken back and ends the fit; one that
    // merely gains under 0.5 percent also ends it but is kept.
    if (spline.hasBackwardControlPoints()) {
      fitter.undoLastStep();
      break;
    }
    if (result.improvementPercent() < 0.5) break;
    ramp.nextIteration();
  }
}

void DewarpingView::depthPerceptionChanged(double value) {
  m_depthPerception.setValue(value);
  viewport()->update();
}

void DewarpingView::curveChanged(int curveIdx) {
  // The indexes come from the constructor's loop. Nothing is emitted here; listeners hear of the
  // edit when the drag ends.
  if (curveIdx == 0) {
    m_distortionModel.setTopCurve(dewarping::Curve(m_topSpline.spline()));
  } else {
    m_distortionModel.setBottomCurve(dewarping::Curve(m_bottomSpline.spline()));
  }
  viewport()->update();
}

void DewarpingView::curveReleased() {
  const DewarpingOptions::Mode mode = m_dewarpingOptions.dewarpingMode();
  // Changed before the signal, so that a receiver reading options() already finds Manual. Off
  // stays Off.
  if (mode == DewarpingOptions::Auto || mode == DewarpingOptions::Marginal) {
    m_dewarpingOptions.setDewarpingMode(DewarpingOptions::Manual);
  }
  emit distortionModelChanged(m_distortionModel);
}

void DewarpingView::onPaint(QPainter& painter, const InteractionState& interaction) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 150));
  // Veils what lies left and right of the page. outsideArea() gives virtual coordinates, so this
  // comes before the switch to image coordinates.
  for (int side : {0, 1}) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(outsideArea(side));
    painter.drawPath(path);
  }
  painter.setWorldTransform(imageToVirtual() * painter.worldTransform());
  QPen pen(Qt::blue);
  pen.setCosmetic(true);
  pen.setWidthF(1.2);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  if (m_distortionModel.isValid()) {
    paintGrid(painter);
  } else {
    paintOutline(painter);
  }
  paintControlPoints(painter, interaction, m_topSpline);
  paintControlPoints(painter, interaction, m_bottomSpline);
}

void DewarpingView::paintGrid(QPainter& painter) const {
  try {
    const dewarping::CylindricalMapper mapper(m_distortionModel.topCurve().polyline(),
                                              m_distortionModel.bottomCurve().polyline(),
                                              m_depthPerception.value());
    dewarping::CylindricalMapper::Hints hints;
    std::vector<QPolygonF> rows(kGridLines);
    for (int i = 0; i < kGridLines; ++i) {
      // The parameters i / 29 run from 0 to 1 inclusive, so the first and last lines fall on the
      // page's sides. Row j collects one point from each generatrix and can be drawn only after
      // the loop.
      const dewarping::GeneratrixLine g = mapper.mapGeneratrix(i / double(kGridLines - 1), hints);
      painter.drawLine(g.line.pointAt(g.yToLineParam(0)), g.line.pointAt(g.yToLineParam(1)));
      for (int j = 0; j < kGridLines; ++j) {
        rows[j] << g.line.pointAt(g.yToLineParam(j / double(kGridLines - 1)));
      }
    }
    for (const QPolygonF& row : rows) painter.drawPolyline(row);
  } catch (const std::runtime_error&) {
    // When the mapping fails, the outline keeps the curves visible while they are bent back into
    // shape.
    paintOutline(painter);
  }
}

void DewarpingView::paintOutline(QPainter& painter) const {
  const std::vector<QPointF>& top = m_distortionModel.topCurve().polyline();
  const std::vector<QPointF>& bottom = m_distortionModel.bottomCurve().polyline();
  if (top.empty() || bottom.empty()) return;
  painter.drawLine(top.front(), bottom.front());
  painter.drawLine(top.back(), bottom.back());
  painter.drawPolyline(top.data(), int(top.size()));
  painter.drawPolyline(bottom.data(), int(bottom.size()));
}

void DewarpingView::paintControlPoints(QPainter& painter, const InteractionState& interaction,
                                       const InteractiveXSpline& handler) const {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  // The points are mapped to widget coordinates by hand, so the painter's own transform has to go;
  // restore() brings it back for the next call.
  painter.setWorldTransform(QTransform());
  QPen pen(Qt::red);
  pen.setCosmetic(true);
  pen.setWidth(4);
  painter.setPen(pen);
  const XSpline& spline = handler.spline();
  for (int i = 0; i < spline.numControlPoints(); ++i) {
    painter.drawPoint(imageToWidgetPoint(spline.controlPointPosition(i)));
  }
  QPointF hovered;
  if (handler.curveIsProximityLeader(interaction, &hovered)) {
    pen.setColor(QColor(0, 255, 255));
    painter.setPen(pen);
    painter.drawPoint(hovered);
  }
  painter.restore();
}

QPolygonF DewarpingView::outsideArea(int side) const {
  const std::vector<QPointF>& top = m_distortionModel.topCurve().polyline();
  const std::vector<QPointF>& bottom = m_distortionModel.bottomCurve().polyline();
  if (top.empty() || bottom.empty()) return QPolygonF();
  const QLineF edge = imageToVirtual().map(side == 0 ? QLineF(top.front(), bottom.front())
                                                     : QLineF(top.back(), bottom.back()));
  // Without a length the edge has no direction, and along() would divide by zero.
  if (edge.length() == 0) return QPolygonF();
  // Outwards from the page: to the left of the left edge, to the right of the right one.
  const QLineF normal = side == 1 ? QLineF(edge.p1(), edge.p1() + QPointF(edge.dy(), -edge.dx()))
                                  : QLineF(edge.p2(), edge.p2() + QPointF(-edge.dy(), edge.dx()));
  const auto along = [](const QLineF& line, const QPointF& p) {
    const QPointF d = line.p2() - line.p1();
    return QPointF::dotProduct(p - line.p1(), d) / QPointF::dotProduct(d, d);
  };
  // Positions are counted in edge lengths, and the box goes one length past the extremes. For a
  // left edge from (10, 0) to (10, 100) and a display area of 200 by 100 at the origin, the normal
  // is (-100, 0), t spans 0 to 1 and nMax is 0.1. The box then covers x -100 to 10 and y -100 to
  // 200, and the intersection is the strip x 0 to 10.
  double tMin = INFINITY, tMax = -INFINITY, nMax = -INFINITY;
  for (const QPointF& p : m_virtDisplayArea) {
    tMin = std::min(tMin, along(edge, p));
    tMax = std::max(tMax, along(edge, p));
    nMax = std::max(nMax, along(normal, p));
  }
  const QPointF n = normal.p2() - normal.p1();
  QPolygonF box;
  box << edge.pointAt(tMin - 1) << edge.pointAt(tMax + 1) << edge.pointAt(tMax + 1) + (nMax + 1) * n
      << edge.pointAt(tMin - 1) + (nMax + 1) * n;
  return m_virtDisplayArea.intersected(box);
}

}  // namespace output
