/*
 * Turns the shown page by an angle held in one transformation, which the handles, the wheel, the
 * shortcut keys and the options panel change. User input in the view is clamped, applied to the
 * transformation and then pushed to the base view. An angle coming from the panel is applied
 * without a signal, which keeps the two from answering each other endlessly. Painting and dragging
 * share one circle computed from the viewport, so the handles are grabbed where they are drawn.
 */
#include "deskew/ImageView.h"

#include <QAction>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/IconProvider.h"

namespace deskew {

namespace {

constexpr double kDeskewViewMaxAngle = 45.0;
constexpr double kDeskewGridStep = 20.0;

double clampDeskewAngle(double degrees) {
  return std::clamp(degrees, -kDeskewViewMaxAngle, kDeskewViewMaxAngle);
}

}  // namespace

ImageView::ImageView(const QImage& image, const QImage& downscaledImage,
                     const ImageTransformation& xform)
    : ImageViewBase(image, downscaledImage,
                    ImagePresentation(xform.transform(), xform.resultingPreCropArea())),
      m_handlePixmap(IconProvider::getInstance().getIcon("aqua-sphere").pixmap(16, 16)),
      m_dragHandler(*this),
      m_zoomHandler(*this),
      m_xform(xform) {
  setAttribute(Qt::WA_MouseTracking);
  interactionState().setDefaultStatusTip(
      tr("Use Ctrl+Wheel to rotate or Ctrl+Shift+Wheel for finer rotation."));

  const QString tip = tr("Drag this handle to rotate the image.");
  // With a pixmap 16 wide, half the width is 8, so the radius is 15 and the handle can be grabbed
  // a little outside its picture.
  const double hitRadius = std::max(15.0, 0.5 * m_handlePixmap.width());
  for (int i = 0; i < 2; ++i) {
    m_handles[i].setHitAreaRadius(hitRadius);
    m_handles[i].setPositionCallback([this, i] { return handlePosition(i); });
    m_handles[i].setMoveRequestCallback([this, i](const QPointF& position, Qt::KeyboardModifiers) {
      handleMoveRequest(i, position);
    });
    m_handles[i].setDragFinishedDelegate([this](const QPointF&) { dragFinished(); });
    m_handleInteractors[i].setProximityStatusTip(tip);
    m_handleInteractors[i].setObject(&m_handles[i]);
    makeLastFollower(m_handleInteractors[i]);
  }
  m_zoomHandler.setFocus(ZoomHandler::CENTER);

  // The handle interactors were chained to this view's own handler above, so adding that handler
  // first puts them ahead of page dragging and zooming.
  rootInteractionHandler().makeLastFollower(*this);
  rootInteractionHandler().makeLastFollower(m_dragHandler);
  rootInteractionHandler().makeLastFollower(m_zoomHandler);

  auto* rotateLeft = new QAction(this);
  rotateLeft->setShortcut(QKeySequence(","));
  connect(rotateLeft, &QAction::triggered, this, &ImageView::doRotateLeft);
  addAction(rotateLeft);
  auto* rotateRight = new QAction(this);
  rotateRight->setShortcut(QKeySequence("."));
  connect(rotateRight, &QAction::triggered, this, &ImageView::doRotateRight);
  addAction(rotateRight);
}

void ImageView::manualDeskewAngleSetExternally(double degrees) {
  if (m_xform.postRotation() == degrees) return;
  m_xform.setSkewAngle(degrees);
  updateTransform(presentation());
}

void ImageView::doRotateLeft() { rotateBy(-0.1); }

void ImageView::doRotateRight() { rotateBy(0.1); }

void ImageView::rotateBy(double degrees) {
  // Stops at the limit as the wheel and the handles do: the panel could not show more.
  const double angle = clampDeskewAngle(m_xform.postRotation() + degrees);
  if (angle != m_xform.postRotation()) {
    m_xform.setSkewAngle(angle);
    updateTransform(presentation());
  }
  // Reported even when the limit left the angle unchanged; the connected panel then still switches
  // to manual.
  emit manualDeskewAngleSet(m_xform.postRotation());
}

void ImageView::setAngle(double degrees) {
  m_xform.setSkewAngle(degrees);
  updateTransformPreservingScale(presentation());
}

ImagePresentation ImageView::presentation() const {
  return ImagePresentation(m_xform.transform(), m_xform.resultingPreCropArea());
}

QRectF ImageView::rotationCircleRect() const {
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const double dx = scrollBar + 0.5 * m_handlePixmap.width();
  const double dy = scrollBar + 0.5 * m_handlePixmap.height();
  const QRectF area = maxViewportRect().adjusted(dx, dy, -dx, -dy);
  // The handles reach 45 degrees at most, so the circle needs a height of only sin 45 times its
  // width. An area of 1000 by 500 gives a width of 500 / 0.707 = 707 and a radius of about 354,
  // whose handles rise 250 at the limit and just fit. The full square may be taller than the
  // viewport.
  QSizeF size(1.0, std::sin(M_PI / 4));
  size.scale(area.size(), Qt::KeepAspectRatio);
  QRectF square(QPointF(), QSizeF(size.width(), size.width()));
  square.moveCenter(area.center());
  return square;
}

QPointF ImageView::handlePosition(int index) const {
  const QRectF circle = rotationCircleRect();
  const double r = 0.5 * circle.width();
  const QTransform& rotation = m_xform.postRotateTransform();
  // With y pointing down, a positive angle lowers the right handle, index 1, and raises the left
  // one, index 0.
  const QPointF along(r * rotation.m11(), r * rotation.m12());  // r (cos a, sin a)
  return index == 0 ? circle.center() - along : circle.center() + along;
}

void ImageView::handleMoveRequest(int index, const QPointF& position) {
  const QRectF circle = rotationCircleRect();
  const double r = 0.5 * circle.width();
  if (!(r > 0)) return;  // A viewport too small for the circle gives no angle.
  // Only the height of the pointer counts. With r = 200, the right handle dragged 100 below the
  // centre gives asin(0.5) = 30 degrees, and the left one at that height gives -30. The clamp
  // keeps asin within its domain when the pointer leaves the circle.
  const double dy = std::clamp(position.y() - circle.center().y(), -r, r);
  double angle = std::asin(dy / r) * 180.0 / M_PI;
  if (index == 0) angle = -angle;
  angle = clampDeskewAngle(angle);
  if (angle == m_xform.postRotation()) return;
  setAngle(angle);
}

void ImageView::dragFinished() { emit manualDeskewAngleSet(m_xform.postRotation()); }

void ImageView::onWheel(QWheelEvent* event, InteractionState& interaction) {
  if (interaction.captured()) return;
  double step;
  if (event->modifiers() == Qt::ControlModifier) {
    step = 0.1;
  } else if (event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
    step = 0.05;
  } else {
    return;
  }
  event->accept();
  // A standard wheel notch is 120 units, so with Ctrl a delta of +120 turns the page by -0.1
  // degree, and a fine wheel sending 30 units turns it by a quarter of that.
  const double angle =
      clampDeskewAngle(m_xform.postRotation() - event->angleDelta().y() * step / 120.0);
  if (angle == m_xform.postRotation()) return;
  setAngle(angle);
  emit manualDeskewAngleSet(m_xform.postRotation());
}

void ImageView::onPaint(QPainter& painter, const InteractionState&) {
  // Drops the image transformation, so that the grid, the circle and the handles are drawn in
  // widget coordinates and do not turn with the page.
  painter.setWorldTransform(QTransform());
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QRectF viewportRect = maxViewportRect();
  const double w = viewportRect.width();
  const double h = viewportRect.height();
  // The added half puts the line on a pixel centre: a height of 100 gives 50.5.
  const double cy = std::floor(0.5 * h) + 0.5;
  const double cx = std::floor(0.5 * w) + 0.5;

  std::vector<QLineF> grid;
  for (double y = cy - kDeskewGridStep; y > 0; y -= kDeskewGridStep) {
    grid.emplace_back(0.5, y, w - 0.5, y);
  }
  for (double y = cy + kDeskewGridStep; y < h; y += kDeskewGridStep) {
    grid.emplace_back(0.5, y, w - 0.5, y);
  }
  for (double x = cx - kDeskewGridStep; x > 0; x -= kDeskewGridStep) {
    grid.emplace_back(x, 0.5, x, h - 0.5);
  }
  for (double x = cx + kDeskewGridStep; x < w; x += kDeskewGridStep) {
    grid.emplace_back(x, 0.5, x, h - 0.5);
  }
  QPen pen(QColor(0, 0, 209, 90));
  pen.setCosmetic(true);
  pen.setWidth(1);
  painter.setPen(pen);
  painter.drawLines(grid.data(), int(grid.size()));

  pen.setColor(QColor(0, 0, 209, 255));
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(QLineF(0.5, cy, w - 0.5, cy));
  painter.drawLine(QLineF(cx, 0.5, cx, h - 0.5));

  painter.setRenderHint(QPainter::Antialiasing, true);
  pen.setWidthF(1.5);
  painter.setPen(pen);
  const QRectF circle = rotationCircleRect();
  // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: the right arc
  // covers -45 to 45 and the left one 135 to 225, the range the handles can reach.
  painter.drawArc(circle, -45 * 16, 90 * 16);
  painter.drawArc(circle, 135 * 16, 90 * 16);

  for (int i = 0; i < 2; ++i) {
    QRectF box(QPointF(), QSizeF(m_handlePixmap.size()));
    box.moveCenter(handlePosition(i));
    painter.drawPixmap(box.topLeft(), m_handlePixmap);
  }
}

}  // namespace deskew
