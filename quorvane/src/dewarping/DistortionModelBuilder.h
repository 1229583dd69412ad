#pragma once

#include <QLineF>
#include <QPointF>
#include <deque>
#include <exception>
#include <utility>
#include <vector>

#include "dewarping/DistortionModel.h"
#include "math/XSpline.h"

class DebugImages;
class QImage;
class QTransform;

namespace dewarping {

// Makes a distortion model from curved horizontal lines of a page (traced text lines, page
// edges) and the two vertical bounds of the text area: every curve is clipped to the bounds
// and fitted with a spline reaching both, and the top and bottom pair whose mapping makes all
// curves straightest becomes the model. Filled by the finders, then asked once.
class DistortionModelBuilder {
 public:
  explicit DistortionModelBuilder(const QPointF& downDirection);

  // The text-line finder passes the left bound first.
  void setVerticalBounds(const QLineF& bound1, const QLineF& bound2);
  std::pair<QLineF, QLineF> verticalBounds() const { return {m_bound1, m_bound2}; }

  // A polyline of fewer than two points is ignored; others are stored running rightwards.
  void addCurve(const std::vector<QPointF>& polyline);

  // Moves directions, bounds and curves into another coordinate system.
  void transform(const QTransform& xf);

  // Not valid when no model could be built. Debug images only with both pointers set.
  DistortionModel buildModel(DebugImages* dbg = nullptr, const QImage* background = nullptr) const;

  const std::deque<std::vector<QPointF>>& curves() const { return m_curves; }

  class BadCurve : public std::exception {
   public:
    const char* what() const noexcept override { return "Bad curve"; }
  };

  struct PreparedCurve {
    std::vector<QPointF> trimmedPolyline;
    std::vector<QPointF> extendedPolyline;
    XSpline extendedSpline;
    double order = 0.0;
  };

  // The polyline cut where it crosses the bounds; an end that does not reach a bound stays.
  static std::vector<QPointF> clipToBounds(const std::vector<QPointF>& polyline,
                                           const QLineF& frontBound, const QLineF& backBound);

  // The candidate pairs (top index, bottom index) tried among n curves sorted top to bottom.
  static std::vector<std::pair<int, int>> systematicPairs(int n);
  static std::vector<std::pair<int, int>> randomPairs(int n);

 private:
  class PairScorer;

  PreparedCurve prepareCurve(const std::vector<QPointF>& polyline) const;
  static XSpline fitExtendedSpline(const std::vector<QPointF>& polyline,
                                   const std::pair<QLineF, QLineF>& bounds);

  QPointF m_downDirection;
  QPointF m_rightDirection;
  QLineF m_bound1;
  QLineF m_bound2;
  std::deque<std::vector<QPointF>> m_curves;
};

}  // namespace dewarping
