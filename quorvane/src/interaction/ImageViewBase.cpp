/*
 * Maps an image through a virtual space into a widget and paints it, with scroll bars and
 * interaction handlers on top. The mapping follows from the zoom and two focal points:
 * updateWidgetTransform puts m_imageFocalPoint under m_widgetFocalPoint, so code that changes one
 * of them must rebuild the mapping or keep the pair consistent with it. Painting uses a reduced
 * pixmap until the view has been still for a moment, then a copy rescaled in the background for
 * that exact transform. Input events go to the root interaction handler, and the shared
 * interaction state then supplies the status tip, the cursor and repaint requests.
 */
#include "interaction/ImageViewBase.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGLFormat>
#include <QGLWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/ApplicationSettings.h"
#include "core/BackgroundExecutor.h"
#include "core/Dpi.h"
#include "core/FindInObjectTree.h"
#include "imaging/Transform.h"
#include "interaction/ImageViewHqTransformTask.h"
#include "interaction/ImageViewInfoListener.h"
#include "interaction/ListenerSearch.h"

namespace {

// Used for both the rescale timer and the cursor report timer.
constexpr int kImageViewStillMsec = 150;
// Resolution of the copy a view paints from while it moves.
constexpr int kImageViewDisplayDpi = 200;

// Handlers work on pixel centres.
QPointF imageViewPixelCentre(const QPoint& pos) { return QPointF(pos) + QPointF(0.5, 0.5); }

// The tolerance is relative but never below 1e-12: coordinates near 2000 may differ by 2e-9. This
// keeps rounding noise from counting as a change of layout.
bool imageViewRectsFuzzyEqual(const QRectF& a, const QRectF& b) {
  const auto same = [](double x, double y) {
    return std::abs(x - y) <= 1e-12 * std::max({1.0, std::abs(x), std::abs(y)});
  };
  return same(a.left(), b.left()) && same(a.top(), b.top()) && same(a.right(), b.right()) &&
         same(a.bottom(), b.bottom());
}

QPainterPath imageViewPolygonPath(const QPolygonF& polygon) {
  QPainterPath path;
  path.addPolygon(polygon);
  return path;
}

// Halves go upward.
int imageViewRoundHalfUp(double v) { return int(std::floor(v + 0.5)); }

}  // namespace

// Updates the scroll bars once, when the outermost of nested changes of the mapping ends.
class ImageViewBase::TransformChangeWatcher {
 public:
  // Takes a snapshot of the mapping before the guarded work and counts itself as active.
  explicit TransformChangeWatcher(ImageViewBase& owner)
      : m_owner(owner),
        m_imageToVirtual(owner.m_imageToVirtual),
        m_virtualToWidget(owner.m_virtualToWidget),
        m_virtualDisplayArea(owner.m_virtualDisplayArea) {
    ++m_owner.m_transformChangeWatchersActive;
  }
  ~TransformChangeWatcher() {
    // Inner watchers stop here. The outermost one compares against the oldest snapshot, so steps
    // that cancel out cause no update.
    if (--m_owner.m_transformChangeWatchersActive != 0) return;
    if (m_imageToVirtual != m_owner.m_imageToVirtual ||
        m_virtualToWidget != m_owner.m_virtualToWidget ||
        !imageViewRectsFuzzyEqual(m_virtualDisplayArea, m_owner.m_virtualDisplayArea)) {
      m_owner.updateScrollBars();
    }
  }

 private:
  ImageViewBase& m_owner;
  QTransform m_imageToVirtual;
  QTransform m_virtualToWidget;
  QRectF m_virtualDisplayArea;
};

// Puts the widget focal point back, with the image point now under it as the focal one, so the
// picture stays where the guarded work left it.
class ImageViewBase::FocalPointRestorer {
 public:
  // Declare it after a TransformChangeWatcher: locals are destroyed in reverse, so the focal
  // points are back in place before the scroll bars are updated.
  explicit FocalPointRestorer(ImageViewBase& owner)
      : m_owner(owner), m_widgetFocalPoint(owner.m_widgetFocalPoint) {}
  ~FocalPointRestorer() {
    m_owner.m_widgetFocalPoint = m_widgetFocalPoint;
    m_owner.m_imageFocalPoint = m_owner.widgetToImage().map(m_widgetFocalPoint);
  }

 private:
  ImageViewBase& m_owner;
  QPointF m_widgetFocalPoint;
};

ImageViewBase::ImageViewBase(const QImage& image, const ImageOrPixmap& downscaledImage,
                             const ImagePresentation& presentation, const Margins& margins)
    : QAbstractScrollArea(nullptr),
      m_image(image),
      m_virtualImageCropArea(presentation.cropArea()),
      m_virtualDisplayArea(presentation.displayArea()),
      m_imageToVirtual(presentation.transform()),
      m_virtualToImage(presentation.transform().inverted()),
      m_lastMaximumViewportSize(maximumViewportSize()),
      m_margins(margins),
      m_infoProvider(Dpi(DotsPerMeter(image))) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  if (ApplicationSettings::getInstance().isOpenGlEnabled() && isOpenGlSupported()) {
    QGLFormat format;
    format.setSampleBuffers(true);
    format.setStencil(true);
    format.setAlpha(true);
    format.setRgba(true);
    // setViewport replaces the viewport widget, so the focus policy and mouse tracking below have
    // to be set after it.
    format.setDepth(false);
    format.setDirectRendering(false);
    setViewport(new QGLWidget(format));
  }
  setFrameShape(QFrame::NoFrame);
  viewport()->setFocusPolicy(Qt::WheelFocus);

  m_pixmap = downscaledImage.isNull() ? QPixmap::fromImage(createDownscaledImage(image))
                                      : downscaledImage.toPixmap();
  // A null pixmap has zero width and height, which would be divisors here. The axes get separate
  // factors because the reduced sizes are rounded separately; 6000 pixels reduced to 2000 give a
  // factor of 3.
  if (!m_pixmap.isNull()) {
    m_pixmapToImage = QTransform::fromScale(double(image.width()) / m_pixmap.width(),
                                            double(image.height()) / m_pixmap.height());
  }

  // Starts with the centre of the display area under the centre of the largest possible viewport.
  // Both points must be set before the first mapping is built below.
  m_widgetFocalPoint = maxViewportRect().center();
  m_imageFocalPoint = m_virtualToImage.map(m_virtualDisplayArea.center());

  m_hqTimer.setSingleShot(true);
  m_hqTimer.setInterval(kImageViewStillMsec);
  connect(&m_hqTimer, &QTimer::timeout, this, &ImageViewBase::initiateBuildingHqVersion);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  m_cursorTimer.setSingleShot(true);
  m_cursorTimer.setInterval(kImageViewStillMsec);
  connect(&m_cursorTimer, &QTimer::timeout, this, &ImageViewBase::reportCursorPos);
  updatePhysSize();

  updateWidgetTransformAndFixFocalPoint(CENTER_IF_FITS);

  m_interactionState.setDefaultStatusTip(
      tr("Use the mouse wheel or +/- to zoom.  When zoomed, dragging is possible."));
  setViewportStatusTip(m_interactionState.statusTip());

  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
    // updateScrollBars does nothing while a slider is held, so the skipped update is made up for
    // on release.
    connect(bar, &QScrollBar::sliderReleased, this, &ImageViewBase::updateScrollBars);
    connect(bar, &QScrollBar::valueChanged, this, &ImageViewBase::reactToScrollBars);
  }
}

ImageViewBase::~ImageViewBase() {
  // The running rescale finds the view gone through its guarded pointer; no need to wait.
  cancelHqTask();
}

BackgroundExecutor& ImageViewBase::backgroundExecutor() {
  // Never destroyed: a rescale may still be running when the last view goes.
  static BackgroundExecutor* const executor = new BackgroundExecutor;
  return *executor;
}

QImage ImageViewBase::createDownscaledImage(const QImage& image) {
  // Without a resolution there is nothing to reduce to.
  if (image.isNull() || image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0) {
    return image;
  }
  // At 600 dpi a width of 6000 pixels becomes about 2000. The 64-bit product avoids int overflow,
  // and the bounds keep each side between 1 pixel and its original length, so an image is never
  // enlarged.
  const DotsPerMeter target{Dpi(kImageViewDisplayDpi, kImageViewDisplayDpi)};
  const int w = std::max(
      1, std::min(image.width(),
                  int(qint64(image.width()) * target.horizontal() / image.dotsPerMeterX())));
  const int h = std::max(
      1, std::min(image.height(),
                  int(qint64(image.height()) * target.vertical() / image.dotsPerMeterY())));
  // A small gain is not worth a resampled copy: the image is kept unless both sides shrink by a
  // factor of at least 1.2, which at a 200 dpi target means roughly 240 dpi or more.
  if (w * 1.2 > image.width() || h * 1.2 > image.height()) {
    return image;
  }
  return imageproc::transform(
      image, QTransform::fromScale(double(w) / image.width(), double(h) / image.height()),
      QRect(0, 0, w, h), imageproc::OutsideFill(imageproc::OutsideFill::Color, 0xffffffff));
}

// A requested surface format is just a wish, so a trial context is created and its actual format
// is checked for multisampling and alpha.
bool ImageViewBase::isOpenGlSupported() {
  QSurfaceFormat format;
  format.setSamples(2);
  format.setAlphaBufferSize(8);
  QOpenGLContext context;
  context.setFormat(format);
  if (!context.create()) return false;
  const QSurfaceFormat actual = context.format();
  return actual.samples() >= 2 && actual.hasAlpha();
}

QRectF ImageViewBase::shrinkByMargins(const QRectF& rect) const {
  const QRectF shrunk =
      rect.adjusted(m_margins.left(), m_margins.top(), -m_margins.right(), -m_margins.bottom());
  // Margins larger than the rectangle collapse it to its centre point, so callers still get a
  // usable centre with zero size.
  if (shrunk.isEmpty()) return QRectF(rect.center(), QSizeF(0, 0));
  return shrunk;
}

// Based on the viewport size without scroll bars, so the fit at zoom 1 does not change as bars
// come and go.
QRectF ImageViewBase::maxViewportRect() const {
  return shrinkByMargins(QRectF(QPointF(0, 0), QSizeF(maximumViewportSize())));
}

QRectF ImageViewBase::usableViewportRect() const {
  return shrinkByMargins(QRectF(viewport()->rect()));
}

QRectF ImageViewBase::getOccupiedWidgetRect() const {
  return m_virtualToWidget.mapRect(m_virtualDisplayArea).intersected(usableViewportRect());
}

void ImageViewBase::updateWidgetTransform() {
  TransformChangeWatcher watcher(*this);
  const QPointF virtualFocal = m_imageToVirtual.map(m_imageFocalPoint);
  const QSizeF fitted =
      m_virtualDisplayArea.size().scaled(maxViewportRect().size(), Qt::KeepAspectRatio);
  const double sx = m_virtualDisplayArea.width() > 0
                        ? fitted.width() / m_virtualDisplayArea.width() * m_zoom
                        : m_zoom;
  const double sy = m_virtualDisplayArea.height() > 0
                        ? fitted.height() / m_virtualDisplayArea.height() * m_zoom
                        : m_zoom;
  // QTransform products apply from left to right: the focal point moves to the origin, is scaled
  // there, and then moves to its place in the widget.
  m_virtualToWidget = QTransform::fromTranslate(-virtualFocal.x(), -virtualFocal.y()) *
                      QTransform::fromScale(sx, sy) *
                      QTransform::fromTranslate(m_widgetFocalPoint.x(), m_widgetFocalPoint.y());
  m_widgetToVirtual = m_virtualToWidget.inverted();
}

void ImageViewBase::updateWidgetTransformAndFixFocalPoint(FocalPointMode mode) {
  TransformChangeWatcher watcher(*this);
  updateWidgetTransform();
  // The ideal point is derived from the current mapping, hence the rebuild before it. The second
  // rebuild then shifts the picture by the difference between the points.
  const QPointF ideal = idealWidgetFocalPoint(mode);
  if (ideal != m_widgetFocalPoint) {
    m_widgetFocalPoint = ideal;
    updateWidgetTransform();
  }
}

// Gives the widget focal point that would remove needless gaps beside the picture, without moving
// anything. The two axes are handled independently.
QPointF ImageViewBase::idealWidgetFocalPoint(FocalPointMode mode) const {
  const QRectF v = maxViewportRect();
  const QRectF p = m_virtualToWidget.mapRect(m_virtualDisplayArea);
  // low and high are the gaps at the two ends, negative where the picture sticks out. Gaps of 10
  // and 30 are centred by a shift of +10. With -30 and 10 the shift is +10, which closes the gap;
  // with -5 and 10 it is +5, so that no new gap opens on the other side.
  const auto closeGap = [mode](double low, double high) {
    if (mode == CENTER_IF_FITS && low + high >= 0) return (low + high) / 2 - low;
    if (low < 0 && high > 0) return std::min(std::abs(low), std::abs(high));
    if (high < 0 && low > 0) return -std::min(std::abs(low), std::abs(high));
    return 0.0;
  };
  QPointF focal = m_widgetFocalPoint;
  focal.rx() += closeGap(p.left() - v.left(), v.right() - p.right());
  focal.ry() += closeGap(p.top() - v.top(), v.bottom() - p.bottom());
  return focal;
}

// The image focal point is left alone, so the picture moves along with the widget point.
void ImageViewBase::setNewWidgetFocalPoint(const QPointF& widgetPoint) {
  m_widgetFocalPoint = widgetPoint;
  updateWidgetTransform();
  viewport()->update();
}

void ImageViewBase::setWidgetFocalPoint(const QPointF& widgetPoint) {
  if (qFuzzyCompare(widgetPoint.x(), m_widgetFocalPoint.x()) &&
      qFuzzyCompare(widgetPoint.y(), m_widgetFocalPoint.y())) {
    return;
  }
  setNewWidgetFocalPoint(widgetPoint);
}

// Takes the image point now under the new position as its partner. The current mapping already
// satisfies the new pair, so no rebuild is needed.
void ImageViewBase::setWidgetFocalPointWithoutMoving(const QPointF& widgetPoint) {
  m_widgetFocalPoint = widgetPoint;
  m_imageFocalPoint = widgetToImage().map(widgetPoint);
}

// Moves the focal point as far towards the request as the picture's edges allow. The request is
// applied first because the ideal position has to be judged from there; the result is then
// corrected if needed. The watcher spans both moves, so the scroll bars update once.
void ImageViewBase::adjustAndSetWidgetFocalPoint(const QPointF& widgetPoint) {
  TransformChangeWatcher watcher(*this);
  const QPointF origin = m_widgetFocalPoint;
  if (widgetPoint != origin) setNewWidgetFocalPoint(widgetPoint);
  const QPointF ideal = idealWidgetFocalPoint(CENTER_IF_FITS);
  // Works per axis. A requested move of +50 with an ideal of +20 is cut to +20, a request of +10
  // with the same ideal stays +10, and one of -5 against +3 gives 0.
  const auto allowedMove = [](double requested, double idealMove) {
    if (requested * idealMove < 0) return 0.0;
    if (std::abs(requested) > std::abs(idealMove)) return idealMove;
    return requested;
  };
  const QPointF adjusted =
      origin + QPointF(allowedMove(widgetPoint.x() - origin.x(), ideal.x() - origin.x()),
                       allowedMove(widgetPoint.y() - origin.y(), ideal.y() - origin.y()));
  if (adjusted != widgetPoint) setNewWidgetFocalPoint(adjusted);
}

// Takes one step of at most pixelLength towards the ideal position. The last step lands on it
// exactly, so repeated calls end at the equality test above the move.
void ImageViewBase::moveTowardsIdealPosition(double pixelLength) {
  if (pixelLength <= 0) return;
  const QPointF ideal = idealWidgetFocalPoint(CENTER_IF_FITS);
  if (ideal == m_widgetFocalPoint) return;
  const QPointF towards = ideal - m_widgetFocalPoint;
  const double distance = std::hypot(towards.x(), towards.y());
  if (pixelLength >= distance) {
    setNewWidgetFocalPoint(ideal);
  } else {
    setNewWidgetFocalPoint(m_widgetFocalPoint + towards * (pixelLength / distance));
  }
}

void ImageViewBase::setZoomLevel(double zoom) {
  if (m_zoom == zoom) return;
  // The focal points stay as they are, so the image point under the widget focal point keeps its
  // place on screen.
  m_zoom = zoom;
  updateWidgetTransform();
  viewport()->update();
}

void ImageViewBase::centreFocalPointOnViewport() {
  m_widgetFocalPoint = maxViewportRect().center();
  m_imageFocalPoint = widgetToImage().map(m_widgetFocalPoint);
}

void ImageViewBase::installPresentation(const ImagePresentation& presentation) {
  // Must come before the new transforms are stored: it looks up the image point at the viewport
  // centre through the old mapping. That point then stays at the centre under the new
  // presentation.
  centreFocalPointOnViewport();
  m_imageToVirtual = presentation.transform();
  m_virtualToImage = m_imageToVirtual.inverted();
  m_virtualImageCropArea = presentation.cropArea();
  m_virtualDisplayArea = presentation.displayArea();
}

void ImageViewBase::updateTransform(const ImagePresentation& presentation) {
  TransformChangeWatcher watcher(*this);
  FocalPointRestorer restorer(*this);
  installPresentation(presentation);
  updateWidgetTransform();
  viewport()->update();
  updatePhysSize();
}

// Like updateTransform, but also shifts the picture to its ideal position for the given mode.
void ImageViewBase::updateTransformAndFixFocalPoint(const ImagePresentation& presentation,
                                                    FocalPointMode mode) {
  TransformChangeWatcher watcher(*this);
  FocalPointRestorer restorer(*this);
  installPresentation(presentation);
  updateWidgetTransformAndFixFocalPoint(mode);
  viewport()->update();
  updatePhysSize();
}

// Installs a presentation while keeping the size of an image pixel on screen. A new display area
// changes the fitted scale, and the zoom is adjusted to make up for it.
void ImageViewBase::updateTransformPreservingScale(const ImagePresentation& presentation) {
  TransformChangeWatcher watcher(*this);
  FocalPointRestorer restorer(*this);
  const QLineF unit(0, 0, 1, 1);
  const double oldLength = imageToWidget().map(unit).length();
  installPresentation(presentation);
  updateWidgetTransform();
  const double newLength = imageToWidget().map(unit).length();
  // If the unit diagonal measures 0.5 before and 0.25 after, the zoom doubles. A zero length would
  // make the division meaningless, so the zoom is then kept.
  if (newLength > 0) m_zoom *= oldLength / newLength;
  updateWidgetTransform();
  viewport()->update();
  updatePhysSize();
}

// Sets range, value and page step of both bars from the picture's position, and m_scrollTransform
// for the way back from bar values to a picture centre.
void ImageViewBase::updateScrollBars() {
  // Changing the range under a held slider would disturb the user's drag.
  if (horizontalScrollBar()->isSliderDown() || verticalScrollBar()->isSliderDown()) return;
  // Setting the bars emits valueChanged, and showing or hiding them resizes the viewport. The
  // counters keep both from feeding back into the mapping.
  ++m_ignoreScrollEvents;
  ++m_ignoreResizeEvents;
  const QRectF picture = m_virtualToWidget.mapRect(m_virtualDisplayArea);
  const QPointF c = picture.center();
  const QPointF vc = maxViewportRect().center();
  QRectF v = maxViewportRect();
  // The first pass assumes no bars. If laying them out reduces the usable area, the second pass
  // recomputes with that area.
  for (int pass = 0; pass < 2; ++pass) {
    // These are the limits for the picture's centre. With a viewport from 0 to 100 and a picture
    // 300 wide centred at 50, they are -50 and 150: the right and left edges aligned. Including
    // the current centre keeps a picture dragged beyond its edges within range.
    const double xmin = std::min({c.x(), vc.x(), v.right() - picture.width() / 2});
    const double xmax = std::max({c.x(), vc.x(), v.left() + picture.width() / 2});
    const double ymin = std::min({c.y(), vc.y(), v.bottom() - picture.height() / 2});
    const double ymax = std::max({c.y(), vc.y(), v.top() + picture.height() / 2});
    // In the example above hmax is 199. For a picture that fits and is centred the limits coincide
    // and hmax is -1, which setRange turns into an empty range.
    const int hmax = int(std::ceil(xmax - xmin)) - 1;
    const int vmax = int(std::ceil(ymax - ymin)) - 1;
    const double hFactor = hmax != 0 ? (xmax - xmin) / -hmax : 1.0;
    const double vFactor = vmax != 0 ? (ymax - ymin) / -vmax : 1.0;
    // The scale is negative because a growing bar value moves the picture back: in the example
    // value 0 gives centre 150 and 199 gives -50.
    m_scrollTransform = QTransform(hFactor, 0, 0, vFactor, xmax, ymax);
    const double hk = xmax != xmin ? -hmax / (xmax - xmin) : 1.0;
    const double vk = ymax != ymin ? -vmax / (ymax - ymin) : 1.0;
    horizontalScrollBar()->setRange(0, hmax);
    verticalScrollBar()->setRange(0, vmax);
    horizontalScrollBar()->setValue(imageViewRoundHalfUp(hk * (c.x() - xmax)));
    verticalScrollBar()->setValue(imageViewRoundHalfUp(vk * (c.y() - ymax)));
    horizontalScrollBar()->setPageStep(qRound(v.width()));
    verticalScrollBar()->setPageStep(qRound(v.height()));
    // Makes the scroll area lay its bars out now.
    setHorizontalScrollBarPolicy(horizontalScrollBarPolicy());
    const QRectF usable = usableViewportRect();
    if (imageViewRectsFuzzyEqual(usable, v)) break;
    v = usable;
  }
  --m_ignoreResizeEvents;
  --m_ignoreScrollEvents;
}

// Applies a scroll made by the user. The display area's centre serves as focal point for one
// rebuild, placed where the bars say; afterwards the old widget focal point returns, paired with
// the image point now under it.
void ImageViewBase::reactToScrollBars() {
  if (m_ignoreScrollEvents > 0) return;
  TransformChangeWatcher watcher(*this);
  const QPointF c =
      m_scrollTransform.map(QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()));
  const QPointF previous = m_widgetFocalPoint;
  m_imageFocalPoint = m_virtualToImage.map(m_virtualDisplayArea.center());
  m_widgetFocalPoint = c;
  updateWidgetTransform();
  m_widgetFocalPoint = previous;
  m_imageFocalPoint = widgetToImage().map(previous);
  viewport()->update();
}

void ImageViewBase::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (m_ignoreResizeEvents > 0) return;
  ++m_ignoreScrollEvents;
  // The area available without bars has changed, so the picture is fitted anew around the viewport
  // centre. Otherwise just the bars came or went, and the branch below keeps the picture's scale
  // and place.
  if (maximumViewportSize() != m_lastMaximumViewportSize) {
    m_lastMaximumViewportSize = maximumViewportSize();
    m_widgetFocalPoint = maxViewportRect().center();
    updateWidgetTransform();
  } else {
    TransformChangeWatcher watcher(*this);
    FocalPointRestorer restorer(*this);
    m_widgetFocalPoint = QPointF(0, 0);
    m_imageFocalPoint = widgetToImage().map(QPointF(0, 0));
    updateTransformPreservingScale(
        ImagePresentation(m_imageToVirtual, m_virtualImageCropArea, m_virtualDisplayArea));
  }
  --m_ignoreScrollEvents;
}

void ImageViewBase::cancelHqTask() {
  // The pointer is dropped as well, so a cancelled task no longer counts as running in armHqTimer.
  if (m_hqTask) {
    m_hqTask->cancel();
    m_hqTask.reset();
  }
}

void ImageViewBase::armHqTimer() {
  const QTransform xform = imageToWidget();
  // A rescale already running for this transform is let finish: repaints (every mouse move in
  // a zone editor) must not cancel it.
  if (m_hqTask && m_hqPixmap.isNull() && !m_hqTimer.isActive() && xform == m_potentialHqXform) {
    return;
  }
  // A changed transform makes a pending rescale useless. With an unchanged one, the call just
  // restarts the wait.
  if (!m_hqTimer.isActive() || xform != m_potentialHqXform) {
    cancelHqTask();
    m_potentialHqXform = xform;
  }
  // Restarting an active timer sets it back to the full interval, so the rescale waits for a pause
  // in repainting.
  m_hqTimer.start();
}

// The rescaled copy counts only for the same image content, identified by its cache key, and for
// exactly the same transform.
bool ImageViewBase::validateHqPixmap() const {
  return !m_hqPixmap.isNull() && m_image.cacheKey() == m_hqSourceId && m_hqXform == imageToWidget();
}

void ImageViewBase::initiateBuildingHqVersion() {
  if (validateHqPixmap()) return;
  m_hqPixmap = QPixmap();
  cancelHqTask();
  const QTransform xform = imageToWidget();
  m_hqTask = std::make_shared<HqTransformTask>(this, m_image, xform, viewport()->size());
  backgroundExecutor().enqueueTask(m_hqTask);
  // Recorded before the result exists. The pixmap was cleared above, so validateHqPixmap stays
  // false until a new one is set.
  m_hqXform = xform;
  m_hqSourceId = m_image.cacheKey();
}

void ImageViewBase::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  // The viewport is painted as opaque, so every pixel has to be filled here, including those
  // beside the picture.
  painter.fillRect(viewport()->rect(), palette().color(backgroundRole()));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Smoothing pays only while a virtual pixel is small on screen.
  painter.setRenderHint(QPainter::SmoothPixmapTransform,
                        widthMM() * m_virtualToWidget.m11() / std::max(1, width()) < 0.5);
  // The rescaled copy is already in widget pixels: it is drawn without a transform or smoothing,
  // and the crop area is mapped to the widget for clipping.
  if (validateHqPixmap()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipPath(imageViewPolygonPath(m_virtualToWidget.map(m_virtualImageCropArea)));
    painter.drawPixmap(m_hqPixmapPos, m_hqPixmap);
  } else {
    armHqTimer();
    if (!m_pixmap.isNull()) {
      const QTransform pixmapToVirtual = m_pixmapToImage * m_imageToVirtual;
      // The clip path and the drawn rectangle below are in pixmap coordinates, since the painter
      // applies this transform to both.
      painter.setWorldTransform(pixmapToVirtual * m_virtualToWidget);
      painter.setClipPath(
          imageViewPolygonPath(pixmapToVirtual.inverted().map(m_virtualImageCropArea)));
      // Limits drawing to the part of the pixmap that can reach the viewport, which matters at
      // high zoom.
      const QRectF visible = painter.worldTransform()
                                 .inverted()
                                 .mapRect(QRectF(painter.viewport()))
                                 .intersected(QRectF(m_pixmap.rect()));
      painter.drawPixmap(visible, m_pixmap, visible);
    }
  }
  painter.restore();
  // Handlers paint in virtual coordinates, without the picture's clip, which restore() has just
  // removed.
  painter.setWorldTransform(m_virtualToWidget);

  m_interactionState.resetProximity();
  // The mapping may have moved under a resting cursor, so proximity is measured again from the
  // current cursor position. During a captured interaction it is left unmeasured.
  if (!m_interactionState.captured()) {
    m_rootInteractionHandler.proximityUpdate(
        QPointF(viewport()->mapFromGlobal(QCursor::pos())) + QPointF(0.5, 0.5), m_interactionState);
    updateStatusTipAndCursor();
  }
  m_rootInteractionHandler.paint(painter, m_interactionState);
  redrawIfRequested();
}

void ImageViewBase::redrawIfRequested() {
  if (m_interactionState.redrawRequested()) {
    // Cleared before the repaint is scheduled, so a request made during that repaint is seen as a
    // new one.
    m_interactionState.setRedrawRequested(false);
    viewport()->update();
  }
}

// The sequence is shared by the mouse button and move events: refresh proximity, let the handlers
// act on it, then show the resulting tip and cursor.
void ImageViewBase::mousePressEvent(QMouseEvent* event) {
  m_interactionState.resetProximity();
  if (!m_interactionState.captured()) {
    m_rootInteractionHandler.proximityUpdate(imageViewPixelCentre(event->pos()),
                                             m_interactionState);
  }
  // Events arrive accepted. Clearing the flag lets handlers mark the event as taken; accept()
  // afterwards keeps it from going on to the parent widget in either case.
  event->ignore();
  m_rootInteractionHandler.mousePressEvent(event, m_interactionState);
  event->accept();
  updateStatusTipAndCursor();
  redrawIfRequested();
}

void ImageViewBase::mouseReleaseEvent(QMouseEvent* event) {
  m_interactionState.resetProximity();
  if (!m_interactionState.captured()) {
    m_rootInteractionHandler.proximityUpdate(imageViewPixelCentre(event->pos()),
                                             m_interactionState);
  }
  event->ignore();
  m_rootInteractionHandler.mouseReleaseEvent(event, m_interactionState);
  event->accept();
  updateStatusTipAndCursor();
  redrawIfRequested();
}

void ImageViewBase::mouseDoubleClickEvent(QMouseEvent* event) {
  m_interactionState.resetProximity();
  if (!m_interactionState.captured()) {
    m_rootInteractionHandler.proximityUpdate(imageViewPixelCentre(event->pos()),
                                             m_interactionState);
  }
  event->ignore();
  m_rootInteractionHandler.mouseDoubleClickEvent(event, m_interactionState);
  event->accept();
  updateStatusTipAndCursor();
  redrawIfRequested();
}

void ImageViewBase::mouseMoveEvent(QMouseEvent* event) {
  m_interactionState.resetProximity();
  if (!m_interactionState.captured()) {
    m_rootInteractionHandler.proximityUpdate(imageViewPixelCentre(event->pos()),
                                             m_interactionState);
  }
  event->ignore();
  m_rootInteractionHandler.mouseMoveEvent(event, m_interactionState);
  event->accept();
  updateStatusTipAndCursor();
  redrawIfRequested();
  // Uses the plain widget position, not the pixel centre given to the handlers.
  updateCursorPos(event->localPos());
}

void ImageViewBase::wheelEvent(QWheelEvent* event) {
  event->ignore();
  m_rootInteractionHandler.wheelEvent(event, m_interactionState);
  event->accept();
  updateStatusTipAndCursor();
  redrawIfRequested();
}

void ImageViewBase::contextMenuEvent(QContextMenuEvent* event) {
  event->ignore();
  m_rootInteractionHandler.contextMenuEvent(event, m_interactionState);
  event->accept();
  updateStatusTipAndCursor();
  redrawIfRequested();
}

// Unlike mouse events, keys are not accepted afterwards, so a key no handler takes goes on to the
// parent widget.
void ImageViewBase::keyPressEvent(QKeyEvent* event) {
  event->ignore();
  m_rootInteractionHandler.keyPressEvent(event, m_interactionState);
  updateStatusTipAndCursor();
  redrawIfRequested();
}

void ImageViewBase::keyReleaseEvent(QKeyEvent* event) {
  event->ignore();
  m_rootInteractionHandler.keyReleaseEvent(event, m_interactionState);
  updateStatusTipAndCursor();
  redrawIfRequested();
}

void ImageViewBase::enterEvent(QEvent* event) {
  // Lets the keyboard work on the view under the cursor without a click.
  viewport()->setFocus(Qt::OtherFocusReason);
  QAbstractScrollArea::enterEvent(event);
}

void ImageViewBase::leaveEvent(QEvent* event) {
  // (0, 0) marks the absence of a cursor; reportCursorPos passes it on unmapped.
  updateCursorPos(QPointF(0, 0));
  QAbstractScrollArea::leaveEvent(event);
}

// Listeners are attached just while the view is shown, so a hidden view does not write to the
// status bar; hideEvent detaches them.
void ImageViewBase::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  if (auto* listener = findInObjectTree<ImageViewInfoListener>(existingStatusBar(this))) {
    m_infoProvider.addListener(listener);
  }
}

void ImageViewBase::hideEvent(QHideEvent* event) {
  m_infoProvider.removeAllListeners();
  QAbstractScrollArea::hideEvent(event);
}

void ImageViewBase::updateStatusTipAndCursor() {
  setViewportStatusTip(m_interactionState.statusTip());
  viewport()->setCursor(m_interactionState.cursor());
}

void ImageViewBase::setViewportStatusTip(const QString& tip) {
  if (viewport()->statusTip() == tip) return;
  viewport()->setStatusTip(tip);
  // Setting the tip does not change what the status bar shows while the cursor is already inside,
  // so an event is posted. The event queue takes ownership of it.
  if (viewport()->underMouse()) {
    QCoreApplication::postEvent(viewport(), new QStatusTipEvent(tip));
  }
}

void ImageViewBase::updateCursorPos(const QPointF& widgetPos) {
  if (widgetPos == m_cursorPos) return;
  m_cursorPos = widgetPos;
  // A running timer is not restarted, so during steady movement the position is still reported
  // about every 150 ms, using the latest value.
  if (!m_cursorTimer.isActive()) m_cursorTimer.start();
}

void ImageViewBase::reportCursorPos() {
  if (m_cursorPos == QPointF(0, 0)) {
    m_infoProvider.setMousePos(QPointF(0, 0));
    return;
  }
  // Reported relative to the top left corner of the crop area's bounds, in virtual units.
  m_infoProvider.setMousePos(m_widgetToVirtual.map(m_cursorPos) -
                             m_virtualImageCropArea.boundingRect().topLeft());
}

// Called after each change of presentation, since the reported size is that of the crop area's
// bounds, not of the image.
void ImageViewBase::updatePhysSize() {
  m_infoProvider.setPhysSize(m_virtualImageCropArea.boundingRect().size());
}
