/*
 * Shows a photo under an editable page geometry and turns mouse and keyboard input into edits of a
 * session object. Painting and hit testing share one photo-to-widget transform, derived from the
 * widget size, zoom and pan, so handles are grabbed where they are drawn. Undo works on whole
 * cloned sessions: an edit pushes the state before it and clears the redo stack. Picture mode
 * diverts clicks and keys to its own handlers, while panning and zooming work in both modes. Call
 * makeCurrentInitial() once the starting geometry is settled, since the reset target is an empty
 * session until then.
 */
#include "views/modules/book/BookGeometryCanvas.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

constexpr int kCanvasUndoLimit = 32;
constexpr double kCanvasMargin = 20;
constexpr double kHandleReach = 14;
constexpr double kCanvasMaxZoom = 8.0;
// Above this many times the widget's pixels a pre-scaled photo costs more than it saves.
constexpr double kScaledPhotoLimit = 4.0;

const QColor kCanvasBackground(35, 38, 43);
const QColor kPageColours[2] = {QColor(41, 190, 255), QColor(69, 220, 140)};
const QColor kSpineColour(255, 183, 60);
const QColor kCornerFill(0, 125, 205);
const QColor kSpineHandleFill(226, 135, 18);
const QColor kEdgeHandleFill(161, 93, 220);

QPen canvasPen(const QColor& colour, double width) {
  return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

}  // namespace

// The photo is converted to RGB888 because paintPhoto() hands its bytes to OpenCV as three 8-bit
// channels.
BookGeometryCanvas::BookGeometryCanvas(const QImage& photo, const PageSplitResult& geometry,
                                       QWidget* parent)
    : QWidget(parent),
      image_(photo.convertToFormat(QImage::Format_RGB888)),
      session_(BookGeometryEditSession::create(geometry, photo.size())),
      initialSession_(BookGeometryEditSession::createEmpty()),
      preDragSession_(BookGeometryEditSession::createEmpty()),
      pictureRegions_(geometry.pictureRegions),
      automaticPictureRegions_(geometry.automaticPictureRegions),
      pictureRegionsKnown_(geometry.pictureRegionsKnown),
      pictureRegionsManual_(geometry.pictureRegionsManual) {
  setObjectName(QStringLiteral("bookGeometryCanvas"));
  // Qt no longer clears the background with this attribute, so paintEvent() must cover the whole
  // widget, and does so with its first fill.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 180);
  // Delivers move events without a pressed button, which the hover cursor over handles depends on.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

BookGeometryCanvas::~BookGeometryCanvas() = default;

BookGeometryCanvas::PageSplitResult BookGeometryCanvas::result() const {
  PageSplitResult result = session_->result();
  result.automaticPictureRegions = automaticPictureRegions_;
  result.pictureRegions = pictureRegions_;
  result.pictureRegionsKnown = pictureRegionsKnown_;
  result.pictureRegionsManual = pictureRegionsManual_;
  // This can only withdraw validity: a geometry the session already rejects stays invalid even
  // when its picture regions are fine.
  if (!picturesValid(pictureRegions_)) {
    result.valid = false;
    result.message = QObject::tr("图片区域需要位于照片内，四角不能交叉，最多 64 个区域。");
  }
  return result;
}

void BookGeometryCanvas::makeCurrentInitial() {
  initialSession_ = session_->clone();
  // Older states belong to the geometry before the new starting point. The picture regions' own
  // history is left alone.
  undoStack_.clear();
  redoStack_.clear();
}

QRectF BookGeometryCanvas::imageRect() const {
  if (image_.isNull()) return {};
  const double availableWidth = width() - 2 * kCanvasMargin;
  const double availableHeight = height() - 2 * kCanvasMargin;
  // The smaller ratio makes the whole photo fit inside the margins. A 4000x3000 photo in an
  // 840x640 widget has 800x600 available, so fit is 0.2; zoom 1 draws it at (20, 20), zoom 2 draws
  // 1600x1200 at (-380, -280) before panning.
  const double fit = std::min(availableHeight / image_.height(), availableWidth / image_.width());
  const QSizeF drawn = QSizeF(image_.size()) * (fit * zoom_);
  return QRectF(
      QPointF((width() - drawn.width()) / 2 + pan_.x(), (height() - drawn.height()) / 2 + pan_.y()),
      drawn);
}

QTransform BookGeometryCanvas::imageTransform() const {
  const QRectF rect = imageRect();
  QTransform transform = QTransform::fromTranslate(rect.left(), rect.top());
  if (!image_.isNull()) {
    // The scale applies to the photo point before the translation: with a factor of 0.2 and the
    // photo at (20, 20), photo point (1000, 500) lands at (220, 120).
    transform.scale(rect.width() / image_.width(), rect.height() / image_.height());
  }
  return transform;
}

QPointF BookGeometryCanvas::toImagePoint(const QPointF& widgetPoint) const {
  const QPointF p = imageTransform().inverted().map(widgetPoint);
  // Clamped to the last pixel, so dragging a handle outside the photo keeps it on the border.
  // Needs a non-null photo, as the upper bounds would otherwise be -1.
  return QPointF(qBound(0.0, p.x(), image_.width() - 1.0),
                 qBound(0.0, p.y(), image_.height() - 1.0));
}

int BookGeometryCanvas::handleAt(const QPointF& widgetPoint) const {
  const QTransform transform = imageTransform();
  const QPolygonF handles = session_->handles();
  int best = -1;
  double bestDistance = kHandleReach;
  for (int i = 0; i < handles.size(); ++i) {
    // Distances are measured in widget pixels, so a handle is equally easy to grab at every zoom.
    const QPointF d = transform.map(handles[i]) - widgetPoint;
    const double distance = std::hypot(d.x(), d.y());
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

int BookGeometryCanvas::dotHandleCount() const {
  return 4 + (session_->isTwoPage() ? session_->spineControlPoints().size() : 0);
}

bool BookGeometryCanvas::isRedoKey(const QKeyEvent* event) {
  return event->matches(QKeySequence::Redo) ||
         (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier);
}

void BookGeometryCanvas::notifyChanged() {
  if (changedCallback_) changedCallback_();
}

void BookGeometryCanvas::clampPan() {
  const QSizeF drawn = imageRect().size();
  // Half of what exceeds the widget less its margins. 1600 drawn pixels in a width of 840 allow
  // 400 either way, which brings the photo's left edge from -380 to 20 and no further. A photo
  // that fits gets a limit of 0 and is centred again.
  const double limitX = std::max(0.0, (drawn.width() - std::max(1, width() - 40)) * 0.5);
  const double limitY = std::max(0.0, (drawn.height() - std::max(1, height() - 40)) * 0.5);
  pan_ = QPointF(qBound(-limitX, pan_.x(), limitX), qBound(-limitY, pan_.y(), limitY));
}

void BookGeometryCanvas::pushUndo(const BookGeometryEditSession& state) {
  // The oldest state gives way once 32 are stored. The redo stack is not touched, because redo
  // itself uses this function; a new edit has to clear it separately.
  if (undoStack_.size() >= kCanvasUndoLimit) undoStack_.erase(undoStack_.begin());
  undoStack_.push_back(state.clone());
}

void BookGeometryCanvas::mousePressEvent(QMouseEvent* event) {
  setFocus();
  // Tested before the picture mode and the handles, so panning works in both modes and wins over a
  // handle under the pointer.
  if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld_)) {
    panning_ = true;
    lastPanPos_ = event->localPos();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
    return;
  }
  if (pictureMode_) {
    if (event->button() == Qt::LeftButton && imageRect().contains(event->localPos())) {
      pictureMousePress(event);
    } else {
      QWidget::mousePressEvent(event);
    }
    return;
  }
  if (event->button() == Qt::LeftButton && !image_.isNull()) {
    dragHandle_ = handleAt(event->localPos());
    if (dragHandle_ >= 0) {
      // Only remembered here and pushed on release if the handle moved, so a plain click leaves no
      // undo step and a long drag leaves one.
      preDragSession_->assign(*session_);
      handleMoved_ = false;
      setCursor(Qt::ClosedHandCursor);
      event->accept();
      return;
    }
  }
  QWidget::mousePressEvent(event);
}

void BookGeometryCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (panning_) {
    pan_ += event->localPos() - lastPanPos_;
    lastPanPos_ = event->localPos();
    clampPan();
    update();
    event->accept();
    return;
  }
  if (pictureMode_) {
    if (pictureDragActive_) {
      pictureMouseMove(event);
    } else {
      setCursor(Qt::CrossCursor);
      QWidget::mouseMoveEvent(event);
    }
    return;
  }
  if (dragHandle_ >= 0 && !image_.isNull()) {
    session_->moveHandle(dragHandle_, toImagePoint(event->localPos()), true);
    handleMoved_ = true;
    update();
    notifyChanged();
    event->accept();
    return;
  }
  setCursor(handleAt(event->localPos()) >= 0 ? Qt::OpenHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void BookGeometryCanvas::mouseReleaseEvent(QMouseEvent* event) {
  const Qt::MouseButton button = event->button();
  if (panning_ && (button == Qt::LeftButton || button == Qt::MiddleButton)) {
    panning_ = false;
    setCursor(Qt::OpenHandCursor);
    event->accept();
    return;
  }
  if (pictureMode_ && pictureDragActive_ && button == Qt::LeftButton) {
    pictureMouseRelease(event);
    return;
  }
  if (dragHandle_ >= 0 && button == Qt::LeftButton) {
    if (handleMoved_) {
      pushUndo(*preDragSession_);
      redoStack_.clear();
    }
    dragHandle_ = -1;
    handleMoved_ = false;
    setCursor(Qt::OpenHandCursor);
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void BookGeometryCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!pictureMode_ && event->button() == Qt::LeftButton) {
    const int handle = handleAt(event->localPos());
    // Only edge squares can be straightened; -1 for no handle also fails this test, as the count
    // is at least 4. On other handles the base class turns the double click into a normal press,
    // which starts a drag.
    if (handle >= dotHandleCount()) {
      pushUndo(*session_);
      redoStack_.clear();
      session_->straightenEdge(handle);
      // The button is still down, so this keeps further moves and the coming release from acting
      // as a drag.
      dragHandle_ = -1;
      setCursor(Qt::OpenHandCursor);
      update();
      notifyChanged();
      event->accept();
      return;
    }
  }
  QWidget::mouseDoubleClickEvent(event);
}

void BookGeometryCanvas::wheelEvent(QWheelEvent* event) {
  if (image_.isNull() || dragHandle_ >= 0 || pictureDragActive_) {
    event->ignore();
    return;
  }
  setFocus();
  const QPointF pointer = event->position();
  // Taken before the zoom changes: it is the photo point under the pointer.
  const QPointF anchor = imageTransform().inverted().map(pointer);
  // The factor is exponential, so equal turns in and out cancel. One notch of 120 gives about 1.2.
  zoom_ = qBound(1.0, zoom_ * std::pow(1.0015, event->angleDelta().y()), kCanvasMaxZoom);
  // Zooming works about the centre, so the pan makes up for the drift. If the pointer is at x 620
  // and its photo point moves to 820, the pan shifts by -200. clampPan() may then limit this near
  // the borders.
  pan_ += pointer - imageTransform().map(anchor);
  clampPan();
  update();
  event->accept();
}

void BookGeometryCanvas::keyPressEvent(QKeyEvent* event) {
  if (pictureMode_ && pictureKeyPress(event)) return;
  const bool control = event->modifiers().testFlag(Qt::ControlModifier);
  // With an empty stack the key matches no branch and goes to the base class.
  if (event->matches(QKeySequence::Undo) && !undoStack_.empty()) {
    redoStack_.push_back(session_->clone());
    session_ = std::move(undoStack_.back());
    undoStack_.pop_back();
  } else if (isRedoKey(event) && !redoStack_.empty()) {
    pushUndo(*session_);
    session_ = std::move(redoStack_.back());
    redoStack_.pop_back();
  } else if (control && event->key() == Qt::Key_0) {
    zoom_ = 1.0;
    pan_ = QPointF();
  } else if (control && event->key() == Qt::Key_R) {
    // The reset is itself undoable. It installs a clone, so later edits cannot alter the stored
    // starting geometry.
    pushUndo(*session_);
    redoStack_.clear();
    session_ = initialSession_->clone();
  } else if (event->key() == Qt::Key_Space) {
    spaceHeld_ = true;
    setCursor(Qt::OpenHandCursor);
    event->accept();
    return;
  } else {
    QWidget::keyPressEvent(event);
    return;
  }
  update();
  notifyChanged();
  event->accept();
}

void BookGeometryCanvas::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space) {
    QWidget::keyReleaseEvent(event);
    return;
  }
  spaceHeld_ = false;
  // A pan already under way goes on until its mouse button is released, so it keeps its cursor.
  if (!panning_) setCursor(Qt::ArrowCursor);
  event->accept();
}

void BookGeometryCanvas::resizeEvent(QResizeEvent* event) {
  // The limits depend on the widget size, so an old pan may now be out of range.
  clampPan();
  QWidget::resizeEvent(event);
}

void BookGeometryCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kCanvasBackground);
  if (image_.isNull()) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  paintPhoto(painter);
  const QTransform transform = imageTransform();
  paintPages(painter, transform);
  paintPictures(painter, transform);
  if (!pictureMode_) paintHandles(painter, transform);
}

// A drag repaints the whole photo on every move, so the photo is scaled only when the view
// changes: as a whole to the drawn size while that is not much larger than the widget, else
// just its visible part into a widget-sized image.
void BookGeometryCanvas::paintPhoto(QPainter& painter) {
  const QRectF target = imageRect();
  const QSize drawn = target.size().toSize();
  if (drawn.isEmpty()) return;
  // Used when the photo is not enlarged and the result stays within four widget areas. In an
  // 840x640 widget that is 2150400 pixels: 1600x1200 qualifies, 2400x1800 does not. The product is
  // taken in double so that large sizes cannot overflow an int.
  const bool whole =
      drawn.width() <= image_.width() && drawn.height() <= image_.height() &&
      double(drawn.width()) * drawn.height() <= kScaledPhotoLimit * std::max(1, width() * height());
  if (whole) {
    visiblePhoto_ = QImage();
    // Size is the only key, so panning reuses the scaled photo and merely draws it elsewhere.
    if (scaledPhoto_.size() != drawn) {
      // Area averaging keeps text lines and page edges free of aliasing (OpenCV's is many
      // times faster than Qt's smooth scaling of a camera photo).
      QImage scaled(drawn, QImage::Format_RGB888);
      // Both matrices wrap the QImage buffers without copying. QImage pads its rows to 4 bytes,
      // hence the explicit row lengths. As result already has the requested size and type, resize
      // writes straight into scaled.
      const cv::Mat source(image_.height(), image_.width(), CV_8UC3,
                           const_cast<uchar*>(image_.constBits()), image_.bytesPerLine());
      cv::Mat result(scaled.height(), scaled.width(), CV_8UC3, scaled.bits(),
                     scaled.bytesPerLine());
      cv::resize(source, result, result.size(), 0, 0, cv::INTER_AREA);
      scaledPhoto_ = scaled.convertToFormat(QImage::Format_RGB32);
    }
    painter.drawImage(target.topLeft().toPoint(), scaledPhoto_);
    return;
  }
  scaledPhoto_ = QImage();
  // This cache holds a fixed view, so panning, zooming or resizing rebuilds it, while dragging a
  // handle changes neither key.
  if (visiblePhoto_.size() != size() || visiblePhotoRect_ != target) {
    visiblePhoto_ = QImage(size(), QImage::Format_RGB32);
    visiblePhoto_.fill(kCanvasBackground);
    const QRectF visible = target.intersected(QRectF(rect()));
    if (!visible.isEmpty()) {
      QPainter cache(&visiblePhoto_);
      cache.setRenderHint(QPainter::SmoothPixmapTransform);
      // The visible widget area is mapped back to photo pixels, so only that part of the photo is
      // scaled.
      cache.drawImage(visible, image_, imageTransform().inverted().mapRect(visible));
    }
    visiblePhotoRect_ = target;
  }
  painter.drawImage(QPoint(0, 0), visiblePhoto_);
}

void BookGeometryCanvas::paintPages(QPainter& painter, const QTransform& transform) const {
  const int pages = session_->isTwoPage() ? 2 : 1;
  for (int page = 0; page < pages; ++page) {
    QColor fill = kPageColours[page];
    fill.setAlpha(20);
    painter.setPen(canvasPen(kPageColours[page], 2));
    painter.setBrush(fill);
    painter.drawPolygon(transform.map(session_->pageOutline(page)), Qt::OddEvenFill);
  }
  if (session_->isTwoPage()) {
    painter.setPen(canvasPen(kSpineColour, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(transform.map(session_->spinePolyline()));
  }
}

void BookGeometryCanvas::paintHandles(QPainter& painter, const QTransform& transform) const {
  const QPolygonF handles = session_->handles();
  const int dots = dotHandleCount();
  painter.setPen(canvasPen(Qt::white, 1.5));
  for (int i = 0; i < handles.size(); ++i) {
    const QPointF centre = transform.map(handles[i]);
    // Relies on the session's handle order: four corners, then spine points, then edges. Two pages
    // with three spine points give 7 dots, so 0 to 3 are large circles, 4 to 6 small ones and the
    // rest squares.
    if (i < 4) {
      painter.setBrush(kCornerFill);
      painter.drawEllipse(centre, 6, 6);
    } else if (i < dots) {
      painter.setBrush(kSpineHandleFill);
      painter.drawEllipse(centre, 5, 5);
    } else {
      painter.setBrush(kEdgeHandleFill);
      painter.drawRect(QRectF(centre - QPointF(5, 5), QSizeF(10, 10)));
    }
  }
}
