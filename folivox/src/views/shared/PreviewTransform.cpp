/*
 * Holds the zoom and pan of a frame shown centred in a widget and derives the image-to-widget
 * matrix from them. The setters change their value and run update(), which recomputes the fit
 * scale, bounds zoom and pan, rebuilds the matrix and reports what changed. The fit scale is also
 * the lowest zoom. Until both frame and widget have a size, update() leaves everything as it is.
 */
#include "views/shared/PreviewTransform.h"

#include <QtGlobal>
#include <algorithm>

namespace {

// Qt's fuzzy comparison for each edge (values near zero compared by their difference).
bool fuzzyEqual(qreal a, qreal b) {
  return qFuzzyIsNull(a) && qFuzzyIsNull(b) ? true : qFuzzyCompare(a, b);
}

bool fuzzyEqual(const QRectF& a, const QRectF& b) {
  return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y()) && fuzzyEqual(a.width(), b.width()) &&
         fuzzyEqual(a.height(), b.height());
}

}  // namespace

PreviewTransform::Changes& PreviewTransform::Changes::operator|=(const Changes& other) {
  zoom = zoom || other.zoom;
  minZoom = minZoom || other.minZoom;
  transform = transform || other.transform;
  return *this;
}

// QTransform applies the last call first: the frame's centre goes to the origin, is scaled, then
// moves to the widget's centre plus pan. With an 800 x 600 widget, a 400 x 200 frame, zoom 2 and
// no pan, image point (0, 0) lands at (0, 100).
QTransform PreviewTransform::buildTransform(float zoom, const QPointF& pan) const {
  QTransform t;
  t.translate(widgetSize_.width() * 0.5 + pan.x(), widgetSize_.height() * 0.5 + pan.y());
  t.scale(zoom, zoom);
  t.translate(-frameSize_.width() * 0.5, -frameSize_.height() * 0.5);
  return t;
}

// Half the overflow on each axis: 1000 pixels in a 600 wide widget may move 200 either way. An
// axis that fits gets 0 and stays centred.
QPointF PreviewTransform::panLimitsAt(float zoom) const {
  if (!hasFrame() || widgetSize_.width() < 1 || widgetSize_.height() < 1) return {};
  return {std::max(0.0, (frameSize_.width() * zoom - widgetSize_.width()) * 0.5),
          std::max(0.0, (frameSize_.height() * zoom - widgetSize_.height()) * 0.5)};
}

bool PreviewTransform::canPan() const {
  const QPointF limits = panLimits();
  return limits.x() > 0.5 || limits.y() > 0.5;
}

PreviewTransform::Changes PreviewTransform::update() {
  Changes changes;
  if (!hasFrame() || widgetSize_.width() <= 0 || widgetSize_.height() <= 0) return changes;
  const bool fits =
      frameSize_.width() <= widgetSize_.width() && frameSize_.height() <= widgetSize_.height();
  // Small frames are never enlarged to fit.
  const float fit = fits ? 1.0f
                         : std::min(static_cast<float>(widgetSize_.width() / frameSize_.width()),
                                    static_cast<float>(widgetSize_.height() / frameSize_.height()));
  // Saved before any change, since being at fit is judged against the previous fit scale. If fit
  // moves from 0.4 to 0.5, a zoom of 0.4 follows to 0.5 but a zoom of 1 stays.
  const float oldZoom = zoom_;
  const float oldMinZoom = minZoom_;
  const bool fitChanged = !qFuzzyCompare(fit, minZoom_);
  if (fitChanged) {
    minZoom_ = fit;
    changes.minZoom = true;
  }
  // A user at fit stays at fit when the fit scale moves.
  if (zoom_ < minZoom_ || (fitChanged && qFuzzyCompare(oldZoom, oldMinZoom))) {
    zoom_ = minZoom_;
    pan_ = {};
  } else if (zoom_ > kMaxZoom) {
    zoom_ = kMaxZoom;
  }
  changes.zoom = !qFuzzyCompare(zoom_, oldZoom);
  // The limits depend on the zoom, so the pan is clamped only after the zoom is settled.
  const QPointF limits = panLimitsAt(zoom_);
  pan_ = {std::clamp(pan_.x(), -limits.x(), limits.x()),
          std::clamp(pan_.y(), -limits.y(), limits.y())};
  const QTransform transform = buildTransform(zoom_, pan_);
  const QRectF rect = transform.mapRect(QRectF(QPointF(0, 0), QSizeF(frameSize_)));
  // The matrix alone can miss a new frame size: 1000 x 600 panned by 200 in a 600 x 600 widget at
  // zoom 1 has the same matrix as an unpanned 600 x 600 frame.
  changes.transform = transform != transform_ || !fuzzyEqual(rect, imageRect_);
  transform_ = transform;
  imageRect_ = rect;
  return changes;
}

PreviewTransform::Changes PreviewTransform::setFrameSize(const QSize& size) {
  if (size.isEmpty()) return clearFrame();
  // A frame of the same size keeps the user's zoom and pan.
  const bool sizeChanged = size != frameSize_;
  frameSize_ = size;
  if (sizeChanged) {
    pan_ = {};
    zoom_ = 0.0f;  // below any fit scale: update() snaps it to fit
  }
  Changes changes = update();
  changes.zoom = changes.zoom && zoom_ != 0.0f;
  return changes;
}

PreviewTransform::Changes PreviewTransform::setWidgetSize(const QSizeF& size) {
  widgetSize_ = size;
  return update();
}

PreviewTransform::Changes PreviewTransform::clearFrame() {
  Changes changes;
  // The zoom fields are kept, but the next frame differs from this invalid size and so starts at
  // fit.
  frameSize_ = QSize();
  pan_ = {};
  changes.transform = !imageRect_.isEmpty() || !transform_.isIdentity();
  imageRect_ = QRectF();
  transform_ = QTransform();
  return changes;
}

float PreviewTransform::boundedZoom(float zoom) const {
  float target = std::clamp(zoom, minZoom_, kMaxZoom);
  // Steps of 0.1 drift in float arithmetic; a step that reaches a bound lands on it exactly.
  if (qFuzzyCompare(target, kMaxZoom)) target = kMaxZoom;
  if (qFuzzyCompare(target, minZoom_)) target = minZoom_;
  return target;
}

// A target on a bound must match exactly, so that a zoom a rounding error away is still moved onto
// it.
bool PreviewTransform::isCurrentZoom(float target) const {
  if (target == zoom_) return true;
  const bool bound = target == kMaxZoom || target == minZoom_;
  return !bound && qFuzzyCompare(target, zoom_);
}

// The pan is in widget pixels and is clamped but not rescaled, so a panned view shifts its centre
// point; zoomAt() holds a chosen point instead.
PreviewTransform::Changes PreviewTransform::setZoom(float zoom) {
  const float target = boundedZoom(zoom);
  if (isCurrentZoom(target)) return {};
  zoom_ = target;
  Changes changes = update();
  // update() already saw the new zoom as its old value, so the change has to be flagged here.
  changes.zoom = true;
  return changes;
}

PreviewTransform::Changes PreviewTransform::zoomAt(float zoom, const QPointF& anchor) {
  if (!hasFrame()) return {};
  const float target = boundedZoom(zoom);
  if (isCurrentZoom(target)) return {};
  // Read while transform_ still has the old zoom. In a 600 wide widget with a 1000 wide frame at
  // zoom 1, anchor x 400 is image x 600; zoom 2 would put it at 500, so the pan gets -100.
  // Clamping in update() may still shift it near the edges.
  const QPointF anchorImage = mapToImage(anchor);
  zoom_ = target;
  pan_ += anchor - buildTransform(target, pan_).map(anchorImage);
  Changes changes = update();
  changes.zoom = true;
  return changes;
}

PreviewTransform::Changes PreviewTransform::fitToWindow() {
  const float oldZoom = zoom_;
  zoom_ = minZoom_;
  pan_ = {};
  Changes changes = update();
  changes.zoom = changes.zoom || !qFuzzyCompare(oldZoom, zoom_);
  return changes;
}

PreviewTransform::Changes PreviewTransform::panBy(const QPointF& delta) {
  if (!canPan() || delta.isNull()) return {};
  pan_ += delta;
  return update();
}

PreviewTransform::Changes PreviewTransform::setPanOffset(const QPointF& offset) {
  // Without a frame or widget size the offset is stored unclamped until an update() that has both.
  pan_ = offset;
  return update();
}

PreviewTransform::Changes PreviewTransform::resetPan() {
  pan_ = {};
  return update();
}

// Without a frame the matrix is the identity, so the position comes back unchanged.
QPointF PreviewTransform::mapToImage(const QPointF& widgetPos) const {
  bool invertible = false;
  const QTransform inverse = transform_.inverted(&invertible);
  return invertible ? inverse.map(widgetPos) : QPointF();
}

bool PreviewTransform::containsImagePoint(const QPointF& p) const {
  // The far edges count as inside, so x may equal the width although the last pixel index is one
  // less.
  return hasFrame() && p.x() >= 0 && p.y() >= 0 && p.x() <= frameSize_.width() &&
         p.y() <= frameSize_.height();
}
