#include "viewmodels/shared/SelectionViewModel.h"

#include <QDebug>
#include <QLineF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

double distance(const QPointF& a, const QPointF& b) { return QLineF(a, b).length(); }

// The corners of `rect` in the order top-left, top-right, bottom-right, bottom-left.
QPolygonF cornersOf(const QRectF& rect) {
  return QPolygonF(
      QVector<QPointF>{rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()});
}

}  // namespace

SelectionViewModel::SelectionViewModel(QObject* parent)
    : BaseViewModel(parent), imageSize_(-1, -1) {
  qRegisterMetaType<SelectionRegion>("SelectionRegion");
  qRegisterMetaType<SelectionRegion::Type>("SelectionRegion::Type");
}

bool SelectionViewModel::hasSelection() const {
  return region_.type != SelectionRegion::None && region_.polygon.size() > 2;
}

void SelectionViewModel::setSelectionType(SelectionRegion::Type type) {
  if (type == region_.type) return;
  region_.polygon.clear();
  region_.type = type;
  activeCorner_ = -1;
  emit selectionTypeChanged();
  emit selectionChanged();
}

void SelectionViewModel::resetEditing() {
  activeCorner_ = -1;
  activeEdge_ = -1;
  dragging_ = false;
  dragMode_ = DragMode::None;
}

QPointF SelectionViewModel::clampToImage(const QPointF& point) const {
  if (imageSize_.isEmpty()) return point;
  return QPointF(std::clamp(point.x(), 0.0, double(imageSize_.width())),
                 std::clamp(point.y(), 0.0, double(imageSize_.height())));
}

int SelectionViewModel::cornerAt(const QPointF& imagePos, double radius) const {
  const QPolygonF& points = region_.polygon;
  if (points.size() < 3) return -1;
  int best = -1;
  double bestDistance = radius;
  for (int i = 0; i < points.size(); ++i) {
    const double d = distance(points[i], imagePos);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

int SelectionViewModel::edgeAt(const QPointF& imagePos, double radius) const {
  const QPolygonF& points = region_.polygon;
  const int n = points.size();
  if (n < 3) return -1;
  int best = -1;
  double bestDistance = radius;
  for (int i = 0; i < n; ++i) {
    const QPointF a = points[i];
    const QPointF b = points[(i + 1) % n];
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    double d;
    if (lengthSquared == 0.0) {
      d = distance(imagePos, a);
    } else {
      const double t = std::clamp(QPointF::dotProduct(imagePos - a, ab) / lengthSquared, 0.0, 1.0);
      d = distance(imagePos, a + t * ab);
    }
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

SelectionViewModel::CursorType SelectionViewModel::detectCursor(const QPointF& imagePos,
                                                                double hitRadius) const {
  const QPolygonF& points = region_.polygon;
  qDebug() << "detectCursor called - polygon size:" << points.size() << "imagePos:" << imagePos
           << "hitRadius:" << hitRadius;
  if (points.size() < 3) {
    qDebug() << "  Returning CursorArrow due to small polygon";
    return CursorArrow;
  }
  const int corner = cornerAt(imagePos, hitRadius);
  qDebug() << "  Corner detection result:" << corner;
  if (corner >= 0) {
    static constexpr CursorType kQuadCorners[] = {CursorTopLeft, CursorTopRight, CursorBottomRight,
                                                  CursorBottomLeft};
    const CursorType cursor = points.size() == 4 ? kQuadCorners[corner] : CursorTopLeft;
    qDebug() << "  Returning corner cursor:" << cursor;
    return cursor;
  }
  const int edge = edgeAt(imagePos, hitRadius);
  qDebug() << "  Edge detection result:" << edge;
  if (edge >= 0) {
    const QPointF a = points[edge];
    const QPointF b = points[(edge + 1) % points.size()];
    double angle = std::abs(std::atan2(b.y() - a.y(), b.x() - a.x()));
    while (angle > M_PI) angle -= M_PI;
    const CursorType cursor =
        angle < M_PI / 4 || angle > 3 * M_PI / 4 ? CursorHorizontalEdge : CursorVerticalEdge;
    qDebug() << "  Returning edge cursor:" << cursor;
    return cursor;
  }
  if (points.containsPoint(imagePos, Qt::OddEvenFill)) {
    qDebug() << "  Returning CursorHandOpen - inside selection";
    return CursorHandOpen;
  }
  return CursorArrow;
}

bool SelectionViewModel::beginCornerDrag(const QPointF& imagePos, double hitRadius) {
  const int corner = cornerAt(imagePos, hitRadius);
  if (corner < 0) return false;
  activeCorner_ = corner;
  activeEdge_ = -1;
  dragMode_ = DragMode::Resize;
  dragging_ = true;
  dragAnchor_ = imagePos;
  emit activeCornerChanged();
  return true;
}

bool SelectionViewModel::beginEdgeDrag(const QPointF& imagePos, double hitRadius) {
  const int edge = edgeAt(imagePos, hitRadius);
  if (edge < 0) return false;
  activeEdge_ = edge;
  activeCorner_ = -1;
  dragMode_ = DragMode::Resize;
  dragging_ = true;
  dragAnchor_ = imagePos;
  return true;
}

bool SelectionViewModel::beginMove(const QPointF& imagePos) {
  if (region_.polygon.size() != 4 || !region_.polygon.containsPoint(imagePos, Qt::OddEvenFill))
    return false;
  dragMode_ = DragMode::Move;
  dragging_ = true;
  dragAnchor_ = imagePos;
  emit dragModeChanged();
  return true;
}

void SelectionViewModel::moveSelection(const QPointF& imagePos) {
  if (dragMode_ != DragMode::Move || !dragging_) return;
  const QPointF delta = imagePos - dragAnchor_;
  dragAnchor_ = imagePos;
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

void SelectionViewModel::dragCorner(const QPointF& imagePos) {
  QPolygonF& points = region_.polygon;
  if (activeCorner_ < 0 || activeCorner_ >= points.size()) return;
  const QPointF q = clampToImage(imagePos);
  points[activeCorner_] = q;
  if (region_.type == SelectionRegion::Rectangle && points.size() == 4) {
    // The neighbours follow so that the rectangle stays axis-parallel: the neighbour across a
    // horizontal edge shares the y, the one across a vertical edge the x.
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
      case 3:
        points[0].setX(q.x());
        points[2].setY(q.y());
        break;
    }
  }
  emit selectionChanged();
}

void SelectionViewModel::dragEdge(const QPointF& imagePos) {
  QPolygonF& points = region_.polygon;
  const int n = points.size();
  if (activeEdge_ < 0 || activeEdge_ >= n) return;
  const QPointF q = clampToImage(imagePos);
  const int e = activeEdge_;
  const int f = (e + 1) % n;
  QPointF shift = q - dragAnchor_;
  if (region_.type == SelectionRegion::Rectangle && n == 4) {
    // Only the part of the pointer movement across the edge counts: the rectangle keeps shape.
    const double angle = std::atan2(points[f].y() - points[e].y(), points[f].x() - points[e].x());
    const QPointF normal(-std::sin(angle), std::cos(angle));
    shift = QPointF::dotProduct(shift, normal) * normal;
  }
  points[e] += shift;
  points[f] += shift;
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

void SelectionViewModel::clearSelection() {
  region_.polygon.clear();
  resetEditing();
  emit selectionChanged();
  emit activeCornerChanged();
}

void SelectionViewModel::createDefaultRectangle(const QPointF& center, double width,
                                                double height) {
  if (region_.type != SelectionRegion::Rectangle) return;
  region_.polygon =
      cornersOf(QRectF(center.x() - width / 2, center.y() - height / 2, width, height));
  resetEditing();
  emit selectionChanged();
  emit activeCornerChanged();
}

void SelectionViewModel::createCenteredSelection(SelectionRegion::Type type,
                                                 const QSize& imageSize) {
  if (imageSize.isEmpty() || type == SelectionRegion::None) return;
  region_.polygon = cornersOf(QRectF(0.1 * imageSize.width(), 0.1 * imageSize.height(),
                                     0.8 * imageSize.width(), 0.8 * imageSize.height()));
  region_.type = type;
  resetEditing();
  emit selectionChanged();
}

void SelectionViewModel::setSelection(const SelectionRegion& region) {
  region_ = region;
  resetEditing();
  emit selectionChanged();
}

void SelectionViewModel::normalizeCorners() {
  QPolygonF& points = region_.polygon;
  if (points.size() != 4) return;
  QPointF centre;
  for (const QPointF& point : points) centre += point;
  centre /= 4.0;
  std::vector<std::pair<double, QPointF>> byAngle;
  for (const QPointF& point : points)
    byAngle.emplace_back(std::atan2(point.y() - centre.y(), point.x() - centre.x()), point);
  std::stable_sort(byAngle.begin(), byAngle.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // With y pointing down the top-left corner lies nearest the angle -3π/4.
  int start = 0;
  double startDistance = 0;
  for (int i = 0; i < 4; ++i) {
    double d = std::abs(byAngle[i].first + 3 * M_PI / 4);
    if (d > M_PI) d = 2 * M_PI - d;
    if (i == 0 || d < startDistance) {
      start = i;
      startDistance = d;
    }
  }
  for (int i = 0; i < 4; ++i) points[i] = byAngle[(start + i) % 4].second;
}

void SelectionViewModel::setRubberBand(const QPointF& corner) {
  region_.polygon = cornersOf(QRectF(dragAnchor_, clampToImage(corner)).normalized());
}

void SelectionViewModel::beginSelection(const QPointF& imagePos) {
  if (region_.type == SelectionRegion::None) return;
  const QPointF q = clampToImage(imagePos);
  dragging_ = true;
  dragAnchor_ = q;
  if (region_.type == SelectionRegion::Rectangle) {
    region_.polygon = QPolygonF(QVector<QPointF>{q, q, q, q});
  } else if (region_.polygon.size() < 4) {
    region_.polygon.append(q);
    if (region_.polygon.size() == 4) {
      normalizeCorners();
      emit selectionCompleted(region_);
    }
  }
  emit selectionChanged();
}

void SelectionViewModel::updateSelection(const QPointF& imagePos) {
  if (!dragging_ || region_.type != SelectionRegion::Rectangle || region_.polygon.size() != 4)
    return;
  setRubberBand(imagePos);
  emit selectionChanged();
}

void SelectionViewModel::endSelection(const QPointF& imagePos) {
  if (!dragging_) return;
  const bool rectangle = region_.type == SelectionRegion::Rectangle;
  if (rectangle && region_.polygon.size() == 4) {
    setRubberBand(imagePos);
    emit selectionChanged();
  }
  dragging_ = false;
  if (!rectangle || region_.polygon.size() <= 2) return;
  // A band this thin is a click or a slip, not a selection.
  const QRectF bounds = region_.polygon.boundingRect();
  if (bounds.width() <= 10 || bounds.height() <= 10) {
    region_.polygon.clear();
    emit selectionChanged();
  } else {
    emit selectionCompleted(region_);
  }
}
