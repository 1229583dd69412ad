// The canvas's picture-region mode: drawing, moving, reshaping, deleting and restoring the
// picture regions, with a history of their own.
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "views/modules/book/BookGeometryCanvas.h"

namespace {

// A full list is still valid: picturesValid accepts exactly 64 regions, while pictureMouseRelease
// appends just below 64, so a rectangle drawn with 64 present is dropped.
constexpr int kPictureLimit = 64;
constexpr int kPictureUndoLimit = 32;
// Measured in widget pixels, not photo pixels, because pictureMousePress maps the corners to the
// widget before taking the distance. The grab area therefore feels the same at any zoom.
constexpr double kPictureCornerReach = 12;
// In photo pixels, since the drawn rectangle is built from image points; it applies to new
// regions, not to reshaped ones.
constexpr double kMinimumPictureSide = 8;

const QColor kSelectedPictureColour(255, 185, 45);
const QColor kPictureColour(255, 130, 55);
const QColor kPictureFill(255, 150, 50, 25);

QPen pictureRegionPen(const QColor& colour) {
  return QPen(colour, 2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
}

// The corners run around the perimeter. Listing them row by row would make the sides cross, and
// picturesValid would refuse the shape.
QPolygonF rectangleRegion(const QRectF& rect) {
  return QPolygonF({rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()});
}

}  // namespace

// Accepts a list in which each region has four finite corners inside the photo, is strictly convex
// and covers at least 16 square pixels. An empty list is valid, so removing the last picture is a
// proper state.
bool BookGeometryCanvas::picturesValid(const QList<QPolygonF>& regions) const {
  if (regions.size() > kPictureLimit) return false;
  // Corners are limited to pixel indices: in a photo 100 wide the largest x is 99.
  const double maxX = image_.width() - 1.0, maxY = image_.height() - 1.0;
  for (const QPolygonF& region : regions) {
    if (region.size() != 4) return false;
    const auto at = [&region](int i) { return region[i % 4]; };
    double previousTurn = 0;
    double doubledArea = 0;
    for (int i = 0; i < 4; ++i) {
      const QPointF p = at(i), q = at(i + 1), r = at(i + 2);
      if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || p.x() < 0 || p.x() > maxX ||
          p.y() < 0 || p.y() > maxY) {
        return false;
      }
      // The cross product of two successive sides gives the direction of the turn at q. For the
      // square (0,0), (10,0), (10,10), (0,10) the first turn is 10*10 - 0*0 = 100, and the others
      // have the same sign. A value near zero means collinear or coinciding corners; a change of
      // sign means a dent or crossing sides.
      const double turn = (q.x() - p.x()) * (r.y() - q.y()) - (q.y() - p.y()) * (r.x() - q.x());
      if (std::abs(turn) < 0.001) return false;
      if (i > 0 && previousTurn != 0 && turn * previousTurn < 0) return false;
      previousTurn = turn;
      // Shoelace sum, which ends as twice the signed area: 200 for a 10 by 10 square. The limit of
      // 32 below therefore stands for 16 square pixels, and the absolute value lets either winding
      // pass.
      doubledArea += p.x() * q.y() - p.y() * q.x();
    }
    if (std::abs(doubledArea) < 32) return false;
  }
  return true;
}

BookGeometryCanvas::PictureSnapshot BookGeometryCanvas::pictureSnapshot() const {
  return {pictureRegions_, pictureRegionsKnown_, pictureRegionsManual_};
}

// The selection is not part of a snapshot. An index kept across this call could point at another
// region or past the end, so pictureKeyPress clears it afterwards.
void BookGeometryCanvas::applyPictureSnapshot(const PictureSnapshot& snapshot) {
  pictureRegions_ = snapshot.regions;
  pictureRegionsKnown_ = snapshot.known;
  pictureRegionsManual_ = snapshot.manual;
}

// Call this before changing the regions or their flags, because it records the state as it stands.
// The redo states are dropped since they would continue from a list that the new edit replaces.
void BookGeometryCanvas::pushPictureUndo() {
  if (pictureUndo_.size() >= kPictureUndoLimit) pictureUndo_.erase(pictureUndo_.begin());
  pictureUndo_.push_back(pictureSnapshot());
  pictureRedo_.clear();
}

void BookGeometryCanvas::setPictureMode(bool on) {
  pictureMode_ = on;
  selectedPicture_ = -1;
  setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
  update();
  // The switch comes from a combo box that holds the focus; without this, Delete and Ctrl+Z would
  // not reach the canvas.
  setFocus();
}

void BookGeometryCanvas::removeSelectedPicture() {
  // With nothing selected it returns before the undo push, so a stray Delete adds no empty step
  // and keeps the redo states.
  if (selectedPicture_ < 0 || selectedPicture_ >= pictureRegions_.size()) return;
  pushPictureUndo();
  pictureRegions_.removeAt(selectedPicture_);
  selectedPicture_ = -1;
  pictureRegionsKnown_ = true;
  pictureRegionsManual_ = true;
  update();
  notifyChanged();
}

void BookGeometryCanvas::restoreAutomaticPictures() {
  pushPictureUndo();
  pictureRegions_ = automaticPictureRegions_;
  selectedPicture_ = -1;
  pictureRegionsKnown_ = true;
  // The list equals the automatic one again, so it no longer counts as the user's work. Undo
  // brings the earlier regions back together with their manual flag.
  pictureRegionsManual_ = false;
  update();
  notifyChanged();
}

void BookGeometryCanvas::pictureMousePress(QMouseEvent* event) {
  const QPointF position = event->localPos();
  dragStartPoint_ = dragCurrentPoint_ = toImagePoint(position);
  pictureMoved_ = false;
  // The state at the press serves twice: moves are computed from it, and the release either stores
  // it as the undo step or falls back to it.
  dragStartPictures_ = pictureSnapshot();
  selectedCorner_ = -1;
  // Corners of the selected region are tried before any region is hit-tested, because their reach
  // extends outside the polygon, where a press would otherwise start a new region. If several
  // corners are in reach, the one with the highest index wins.
  if (selectedPicture_ >= 0 && selectedPicture_ < pictureRegions_.size()) {
    const QTransform transform = imageTransform();
    const QPolygonF& region = pictureRegions_[selectedPicture_];
    for (int i = 0; i < std::min(4, region.size()); ++i) {
      const QPointF d = transform.map(region[i]) - position;
      if (std::hypot(d.x(), d.y()) < kPictureCornerReach) selectedCorner_ = i;
    }
  }
  if (selectedCorner_ < 0) {
    selectedPicture_ = -1;
    // Runs backwards because paintPictures draws later regions over earlier ones: where two
    // overlap, the one seen on top is picked.
    for (int i = pictureRegions_.size() - 1; i >= 0; --i) {
      if (pictureRegions_[i].containsPoint(dragStartPoint_, Qt::OddEvenFill)) {
        selectedPicture_ = i;
        break;
      }
    }
  }
  creatingPicture_ = selectedPicture_ < 0;
  pictureDragActive_ = true;
  update();
  event->accept();
}

void BookGeometryCanvas::pictureMouseMove(QMouseEvent* event) {
  dragCurrentPoint_ = toImagePoint(event->localPos());
  pictureMoved_ = true;
  if (!creatingPicture_) {
    // Each move starts again from the region as it was at the press. Adding offset to offset would
    // let the border clamp shift the region away from the pointer for good.
    QPolygonF region = dragStartPictures_.regions.value(selectedPicture_);
    if (selectedCorner_ >= 0 && selectedCorner_ < region.size()) {
      // The corner may pass through shapes that are not allowed; picturesValid judges the result
      // at the release.
      region[selectedCorner_] = dragCurrentPoint_;
    } else {
      // The whole region follows the pointer but stops at the photo's border.
      const QRectF bounds = region.boundingRect();
      const QPointF offset = dragCurrentPoint_ - dragStartPoint_;
      // In a photo 100 wide, a region from x 30 to 80 can move by -30 to +19, so its right side
      // stops at 99. Clamping the offset rather than the points keeps the shape intact.
      const double dx = qBound(-bounds.left(), offset.x(), image_.width() - 1.0 - bounds.right());
      const double dy = qBound(-bounds.top(), offset.y(), image_.height() - 1.0 - bounds.bottom());
      region.translate(dx, dy);
    }
    if (selectedPicture_ >= 0 && selectedPicture_ < pictureRegions_.size()) {
      pictureRegions_[selectedPicture_] = region;
    }
  }
  update();
  notifyChanged();
  event->accept();
}

void BookGeometryCanvas::pictureMouseRelease(QMouseEvent* event) {
  if (creatingPicture_ && pictureMoved_ && pictureRegions_.size() < kPictureLimit) {
    const QRectF rect = QRectF(dragStartPoint_, dragCurrentPoint_).normalized();
    if (rect.width() >= kMinimumPictureSide && rect.height() >= kMinimumPictureSide) {
      pictureRegions_.append(rectangleRegion(rect));
      selectedPicture_ = pictureRegions_.size() - 1;
    }
  }
  // The gesture counts as a whole: an invalid, unmoved or unchanged result puts the regions back
  // as they were at the press and leaves the flags and both histories untouched.
  if (picturesValid(pictureRegions_) && pictureMoved_ &&
      pictureRegions_ != dragStartPictures_.regions) {
    // Not pushPictureUndo, which would record the regions the drag has already altered.
    pictureUndo_.push_back(dragStartPictures_);
    pictureRedo_.clear();
    pictureRegionsKnown_ = true;
    pictureRegionsManual_ = true;
  } else {
    pictureRegions_ = dragStartPictures_.regions;
    // A region added by the gesture is gone again.
    if (selectedPicture_ >= pictureRegions_.size()) selectedPicture_ = -1;
  }
  pictureDragActive_ = false;
  creatingPicture_ = false;
  update();
  notifyChanged();
  event->accept();
}

// Returns false, with the event not accepted, for keys it does not use. Delete without a selection
// and undo with an empty history still count as handled.
bool BookGeometryCanvas::pictureKeyPress(QKeyEvent* event) {
  const bool undo = event->matches(QKeySequence::Undo);
  const bool redo = isRedoKey(event);
  if (event->key() == Qt::Key_Delete) {
    removeSelectedPicture();
  } else if (undo || redo) {
    std::vector<PictureSnapshot>& from = undo ? pictureUndo_ : pictureRedo_;
    std::vector<PictureSnapshot>& to = undo ? pictureRedo_ : pictureUndo_;
    if (!from.empty()) {
      // The current state must go onto the opposite stack before it is overwritten, or the step
      // could not be reversed.
      to.push_back(pictureSnapshot());
      applyPictureSnapshot(from.back());
      from.pop_back();
      selectedPicture_ = -1;
      update();
      notifyChanged();
    }
  } else {
    return false;
  }
  event->accept();
  return true;
}

void BookGeometryCanvas::paintPictures(QPainter& painter, const QTransform& transform) const {
  for (int i = 0; i < pictureRegions_.size(); ++i) {
    const bool selected = i == selectedPicture_;
    const QPen pen = pictureRegionPen(selected ? kSelectedPictureColour : kPictureColour);
    // Points are mapped first and drawn in widget units, so the pen width and the 8-pixel corner
    // squares do not grow with the zoom.
    const QPolygonF mapped = transform.map(pictureRegions_[i]);
    painter.setPen(pen);
    painter.setBrush(kPictureFill);
    painter.drawPolygon(mapped, Qt::OddEvenFill);
    if (selected && pictureMode_) {
      painter.setBrush(Qt::white);
      for (const QPointF& corner : mapped) {
        painter.drawRect(QRectF(corner - QPointF(4, 4), QSizeF(8, 8)));
      }
    }
  }
  // A region being drawn joins the list at the release, so until then it is shown from the two
  // drag points. Normalizing allows a drag up or to the left.
  if (pictureDragActive_ && creatingPicture_) {
    painter.setPen(pictureRegionPen(kSelectedPictureColour));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(transform.mapRect(QRectF(dragStartPoint_, dragCurrentPoint_).normalized()));
  }
}
