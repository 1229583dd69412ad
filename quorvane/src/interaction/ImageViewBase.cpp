#include "interaction/ImageViewBase.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/BackgroundExecutor.h"
#include "core/Dpi.h"
#include "imaging/Transform.h"

namespace {

constexpr double kMinZoom = 1.0;
constexpr double kMaxZoom = 12.0;
// Resolution of the copy an image view paints from.
constexpr int kDisplayDpi = 200;

}  // namespace

ImageViewBase::ImageViewBase(const QImage& image, const QImage& downscaledImage,
                             const Margins& margins)
    : m_image(image), m_margins(margins) {
  const QImage display = downscaledImage.isNull() ? createDownscaledImage(image) : downscaledImage;
  if (!display.isNull()) m_downscaledPixmap = QPixmap::fromImage(display);
  setMouseTracking(false);
  setFocusPolicy(Qt::StrongFocus);
}

ImageViewBase::~ImageViewBase() = default;

BackgroundExecutor& ImageViewBase::backgroundExecutor() {
  // Never destroyed: views of pages still loading may outlive every other object.
  static BackgroundExecutor* const executor = new BackgroundExecutor;
  return *executor;
}

QImage ImageViewBase::createDownscaledImage(const QImage& image) {
  if (image.isNull() || image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0) {
    return image;
  }
  const DotsPerMeter target{Dpi(kDisplayDpi, kDisplayDpi)};
  const int w = std::max(
      1, std::min(image.width(),
                  int(qint64(image.width()) * target.horizontal() / image.dotsPerMeterX())));
  const int h = std::max(
      1, std::min(image.height(),
                  int(qint64(image.height()) * target.vertical() / image.dotsPerMeterY())));
  if (w * 1.2 > image.width() || h * 1.2 > image.height()) {
    return image;
  }
  return imageproc::transform(
      image, QTransform::fromScale(double(w) / image.width(), double(h) / image.height()),
      QRect(0, 0, w, h), imageproc::OutsideFill(imageproc::OutsideFill::Color, 0xffffffff));
}

void ImageViewBase::setZoom(double zoom) {
  m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  update();
}

QTransform ImageViewBase::imageToWidget() const {
  const QRectF area = QRectF(rect()).adjusted(m_margins.left(), m_margins.top(), -m_margins.right(),
                                              -m_margins.bottom());
  if (m_image.isNull() || area.isEmpty()) {
    return QTransform();
  }
  const double fit = std::min(area.width() / m_image.width(), area.height() / m_image.height());
  const double scale = fit * m_zoom;
  const QPointF origin =
      area.center() - QPointF(m_image.width() * scale, m_image.height() * scale) / 2 + m_panOffset;
  return QTransform::fromScale(scale, scale) * QTransform::fromTranslate(origin.x(), origin.y());
}

void ImageViewBase::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (m_image.isNull()) {
    return;
  }
  const QTransform toWidget = imageToWidget();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF target = toWidget.mapRect(QRectF(m_image.rect()));
  // The downscaled copy serves while it holds at least as many pixels as the screen shows.
  if (!m_downscaledPixmap.isNull() && m_downscaledPixmap.width() >= target.width()) {
    painter.drawPixmap(target, m_downscaledPixmap, QRectF(m_downscaledPixmap.rect()));
    return;
  }
  if (m_fullPixmap.isNull()) m_fullPixmap = QPixmap::fromImage(m_image);
  painter.drawPixmap(target, m_fullPixmap, QRectF(m_fullPixmap.rect()));
}

void ImageViewBase::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    m_dragging = true;
    m_lastDragPos = event->pos();
    setCursor(Qt::ClosedHandCursor);
  }
}

void ImageViewBase::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging) {
    m_panOffset += event->pos() - m_lastDragPos;
    m_lastDragPos = event->pos();
    update();
  }
}

void ImageViewBase::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_dragging) {
    m_dragging = false;
    unsetCursor();
  }
}

void ImageViewBase::wheelEvent(QWheelEvent* event) {
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0) return;
  // Zoom about the cursor: the image point under it stays under it.
  const QPointF cursor = event->position();
  const QPointF imagePoint = imageToWidget().inverted().map(cursor);
  setZoom(m_zoom * std::pow(1.25, steps));
  m_panOffset += cursor - imageToWidget().map(imagePoint);
  event->accept();
}
