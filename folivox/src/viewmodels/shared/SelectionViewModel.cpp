#include "viewmodels/shared/SelectionViewModel.h"

#include <QLineF>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <vector>

SelectionViewModel::SelectionViewModel(QObject* parent) : BaseViewModel(parent) {
  qRegisterMetaType<SelectionRegion>("SelectionRegion");
}

int SelectionViewModel::cornerAt(const QPointF& p, double radius) const {
  const QPolygonF& points = region_.polygon;
  if (points.size() < 3) return -1;
  int best = -1;
  double bestDistance = radius;
  for (int i = 0; i < points.size(); ++i) {
    const double distance = QLineF(points[i], p).length();
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

int SelectionViewModel::edgeAt(const QPointF& p, double radius) const {
  const QPolygonF& points = region_.polygon;
  const int n = static_cast<int>(points.size());
  if (n < 3) return -1;
  int best = -1;
  double bestDistance = radius;
  for (int i = 0; i < n; ++i) {
    const QPointF a = points[i];
    const QPointF b = points[(i + 1) % n];
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    double distance = QLineF(p, a).length();
    if (lengthSquared > 0) {
      const double t = std::clamp(QPointF::dotProduct(p - a, ab) / lengthSquared, 0.0, 1.0);
      distance = QLineF(p, a + t * ab).length();
    }
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

QPointF SelectionViewModel::clampToImage(const QPointF& p) const {
  if (imageSize_.isEmpty()) return p;
  return {std::clamp(p.x(), 0.0, double(imageSize_.width())),
          std::clamp(p.y(), 0.0, double(imageSize_.height()))};
}

SelectionViewModel::CursorType SelectionViewModel::detectCursor(const QPointF& p,
                                                                double radius) const {
  const QPolygonF& points = region_.polygon;
  if (points.size() < 3) return CursorArrow;
  const int corner = cornerAt(p, radius);
  if (corner >= 0) {
    if (points.size() != 4) return CursorTopLeft;
    static constexpr CursorType kCorners[] = {CursorTopLeft, CursorTopRight, CursorBottomRight,
                                              CursorBottomLeft};
    return kCorners[corner];
  }
  const int edge = edgeAt(p, radius);
  if (edge >= 0) {
    const QPointF d = points[(edge + 1) % points.size()] - points[edge];
    double angle = std::abs(std::atan2(d.y(), d.x()));
    while (angle > M_PI) angle -= M_PI;
    return angle < M_PI / 4 || angle > 3 * M_PI / 4 ? CursorHorizontalEdge : CursorVerticalEdge;
  }
  return points.containsPoint(p, Qt::OddEvenFill) ? CursorHandOpen : CursorArrow;
}

bool SelectionViewModel::beginCornerDrag(const QPointF& p, double radius) {
  const int corner = cornerAt(p, radius);
  if (corner < 0) return false;
  activeCorner_ = corner;
  activeEdge_ = -1;
  dragMode_ = DragMode::Resize;
  dragging_ = true;
  dragAnchor_ = p;
  emit activeCornerChanged();
  return true;
}

bool SelectionViewModel::beginEdgeDrag(const QPointF& p, double radius) {
  const int edge = edgeAt(p, radius);
  if (edge < 0) return false;
  activeEdge_ = edge;
  activeCorner_ = -1;
  dragMode_ = DragMode::Resize;
  dragging_ = true;
  dragAnchor_ = p;
  return true;
}

bool SelectionViewModel::beginMove(const QPointF& p) {
  if (region_.polygon.size() != 4 || !region_.polygon.containsPoint(p, Qt::OddEvenFill)) {
    return false;
  }
  dragMode_ = DragMode::Move;
  dragging_ = true;
  dragAnchor_ = p;
  emit dragModeChanged();
  return true;
}

void SelectionViewModel::moveSelection(const QPointF& p) {
  if (dragMode_ != DragMode::Move || !dragging_) return;
  const QPointF delta = p - dragAnchor_;
  dragAnchor_ = p;
  // Each point is clamped on its own: a selection pushed against the border is squashed.
  for (QPointF& point : region_.polygon) point = clampToImage(point + delta);
  emit selectionChanged();
}

void SelectionViewModel::endMove() {
  if (dragMode_ != DragMode::Move) return;
  dragMode_ = DragMode::None;
  dragging_ = false;
  emit dragModeChanged();
  emit selectionCompleted(region_);
}

void SelectionViewModel::dragCorner(const QPointF& p) {
  QPolygonF& points = region_.polygon;
  if (activeCorner_ < 0 || activeCorner_ >= points.size()) return;
  const QPointF q = clampToImage(p);
  points[activeCorner_] = q;
  if (region_.type == SelectionRegion::Rectangle && points.size() == 4) {
    // The neighbours follow so the rectangle stays axis-parallel.
    switch (activeCorner_) {
      case 0:
        points[1].setY(q.y());
        points[3].setX(q.x());
        break;
      case 1:
        points[0].setY(q.y());
        points[2].setX(q.x());
        break;
      case 2:
        points[1].setX(q.x());
        points[3].setY(q.y());
        break;
      default:
        points[0].setX(q.x());
        points[2].setY(q.y());
        break;
    }
  }
  emit selectionChanged();
}

void SelectionViewModel::dragEdge(const QPointF& p) {
  QPolygonF& points = region_.polygon;
  if (activeEdge_ < 0 || activeEdge_ >= points.size()) return;
  const QPointF q = clampToImage(p);
  const int e = activeEdge_;
  const int f = (e + 1) % points.size();
  if (region_.type == SelectionRegion::Rectangle && points.size() == 4) {
    // Only across the edge itself, so the rectangle keeps its shape.
    const QPointF d = points[f] - points[e];
    const double theta = std::atan2(d.y(), d.x());
    const QPointF normal(-std::sin(theta), std::cos(theta));
    const QPointF shift = QPointF::dotProduct(q - dragAnchor_, normal) * normal;
    points[e] += shift;
    points[f] += shift;
  } else {
    points[e] += q - dragAnchor_;
    points[f] += q - dragAnchor_;
  }
  dragAnchor_ = q;
  emit selectionChanged();
}

void SelectionViewModel::endCornerDrag() {
  if (activeCorner_ < 0) return;
  normalizeCorners();
  resetEditing();
  emit activeCornerChanged();
  emit selectionCompleted(region_);
}

void SelectionViewModel::endEdgeDrag() {
  if (activeEdge_ < 0) return;
  normalizeCorners();
  resetEditing();
  emit selectionCompleted(region_);
}

void SelectionViewModel::normalizeCorners() {
  QPolygonF& points = region_.polygon;
  if (points.size() != 4) return;
  QPointF centre;
  for (const QPointF& p : points) centre += p / 4.0;
  std::vector<std::pair<double, QPointF>> byAngle;
  for (const QPointF& p : points) {
    byAngle.emplace_back(std::atan2(p.y() - centre.y(), p.x() - centre.x()), p);
  }
  std::stable_sort(byAngle.begin(), byAngle.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t start = 0;
  double bestDistance = 1e9;
  for (size_t i = 0; i < byAngle.size(); ++i) {
    double distance = std::abs(byAngle[i].first + 3 * M_PI / 4);
    if (distance > M_PI) distance = 2 * M_PI - distance;
    if (distance < bestDistance) {
      bestDistance = distance;
      start = i;
    }
  }
  for (size_t i = 0; i < byAngle.size(); ++i) {
    points[static_cast<int>(i)] = byAngle[(start + i) % byAngle.size()].second;
  }
}

void SelectionViewModel::resetEditing() {
  activeCorner_ = -1;
  activeEdge_ = -1;
  dragging_ = false;
  dragMode_ = DragMode::None;
}

void SelectionViewModel::createCenteredSelection(SelectionRegion::Type type, const QSize& size) {
  if (size.isEmpty() || type == SelectionRegion::None) return;
  const QRectF r(0.1 * size.width(), 0.1 * size.height(), 0.8 * size.width(), 0.8 * size.height());
  region_.type = type;
  region_.polygon =
      QPolygonF(QVector<QPointF>{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
  resetEditing();
  emit selectionChanged();
}

void SelectionViewModel::setSelection(const SelectionRegion& region) {
  region_ = region;
  resetEditing();
  emit selectionChanged();
}
