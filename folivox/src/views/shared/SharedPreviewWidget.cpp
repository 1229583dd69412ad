/*
 * Shows camera frames as a textured quad and paints the overlays on top with QPainter. A frame
 * passes through toUploadLayout into frame_ and the texture, while view_ holds the zoom and pan
 * that both drawing and mouse input use for mapping. Selection, detection and sweep shapes are
 * kept in image coordinates and mapped at paint time, so they follow each view change. Changes to
 * view_ are made first and then sent out through announce. Frames and resizes may arrive before
 * there is a GL context; the upload is then made up for in initializeGL.
 */
#include "views/shared/SharedPreviewWidget.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <array>
#include <cmath>

#include "viewmodels/BaseViewModel.h"
#include "viewmodels/shared/SelectionViewModel.h"
#include "viewmodels/shared/SharedCameraViewModel.h"
#include "views/ThemeManager.h"
#include "views/shared/ScanSweepBand.h"
#include "views/shared/ScanSweepClock.h"

namespace {

// The positions arrive already in clip space, because paintGL applies the view transform on the
// CPU.
const char* const kVertexShader = R"(
    #version 120
    attribute vec2 position;
    attribute vec2 texCoord;
    varying vec2 v_texCoord;
    void main() {
        gl_Position = vec4(position, 0.0, 1.0);
        v_texCoord = texCoord;
    }
)";

const char* const kFragmentShader = R"(
    #version 120
    varying vec2 v_texCoord;
    uniform sampler2D tex;
    void main() {
        gl_FragColor = texture2D(tex, v_texCoord);
    }
)";

// Four vertices of (x, y, u, v).
using QuadVertices = std::array<GLfloat, 16>;
// The corners run bottom left, bottom right, top right, top left. The image's first row is
// uploaded at v = 0, so v is 1 at the bottom and 0 at the top, which keeps the picture upright.
constexpr QuadVertices kFullScreenQuad{-1, -1, 0, 1, 1, -1, 1, 1, 1, 1, 1, 0, -1, 1, 0, 0};

}  // namespace

SharedPreviewWidget::SharedPreviewWidget(QWidget* parent) : QOpenGLWidget(parent) {
  QSurfaceFormat surfaceFormat = format();
  // QPainter's OpenGL engine needs a stencil buffer for clips such as the sweep's path. The format
  // has to be set before the widget creates its context.
  surfaceFormat.setStencilBufferSize(8);
  setFormat(surfaceFormat);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  cameraViewModel_ = SharedCameraViewModel::instance();
  selectionColor_ = ThemeManager::primaryColor();
  selectionColor_.setAlpha(200);

  processingLabel_ = new QLabel(tr("正在处理..."), this);
  processingLabel_->setObjectName(QStringLiteral("scanProcessingStatus"));
  // Presses on the badge reach the preview beneath it.
  processingLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  processingLabel_->setStyleSheet(
      QStringLiteral("color: white; background-color: rgba(24, 32, 44, 210);border-radius: 6px; "
                     "padding: 5px 10px;"));
  processingLabel_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->addWidget(processingLabel_, 0, Qt::AlignTop | Qt::AlignRight);
  processingAnimation_ = new QVariantAnimation(this);
  processingAnimation_->setDuration(ScanSweepClock::kCycleMs);
  processingAnimation_->setStartValue(0.0);
  processingAnimation_->setEndValue(1.0);
  // Loops until it is stopped explicitly.
  processingAnimation_->setLoopCount(-1);
  // The shared clock repaints every sweeping widget in step; the animation only marks the state.
  connect(processingAnimation_, &QVariantAnimation::stateChanged, this,
          [this](QAbstractAnimation::State state) {
            ScanSweepClock::instance()->setWidgetActive(this, state == QAbstractAnimation::Running);
            update();
          });
  connect(cameraViewModel_, &SharedCameraViewModel::frameReceived, this,
          &SharedPreviewWidget::onFrameReceived);
}

SharedPreviewWidget::~SharedPreviewWidget() {
  // Stopped while the widget is still whole, because the state change runs the lambda that takes
  // it off the shared clock.
  processingAnimation_->stop();
  // The buffer, texture and program can only be freed with their context current.
  makeCurrent();
  if (vertexBuffer_ != 0 && context() != nullptr) glDeleteBuffers(1, &vertexBuffer_);
  texture_.reset();
  shaderProgram_.reset();
  doneCurrent();
}

// Called after view_ has changed, so receivers that read the widget back see the new state. The
// percentage is cut, not rounded: a zoom of 0.255 is reported as 25.
void SharedPreviewWidget::announce(const PreviewTransform::Changes& changes) {
  if (changes.minZoom) emit minZoomChanged(view_.minZoom());
  if (changes.zoom) emit zoomChanged(view_.zoom(), static_cast<int>(view_.zoom() * 100.0f));
  if (changes.transform) emit transformChanged(view_.transform());
}

// Returns tightly packed 32-bit pixels, the layout the GL_BGRA upload reads. A frame already in
// such a format is passed on without conversion, and a null one comes back null.
QImage SharedPreviewWidget::toUploadLayout(const QImage& frame) {
  if (frame.isNull()) return frame;
  const bool bgra = frame.format() == QImage::Format_RGB32 ||
                    frame.format() == QImage::Format_ARGB32 ||
                    frame.format() == QImage::Format_ARGB32_Premultiplied;
  QImage image = bgra ? frame : frame.convertToFormat(QImage::Format_RGB32);
  // A frame wrapping foreign memory may pad its rows; a deep copy packs them.
  if (image.bytesPerLine() != image.width() * 4) image = image.copy();
  return image;
}

// A frame of the same size only replaces the pixels and keeps pan, outlines and a running sweep.
// The first frame, or one of a new size, also ends the pan and drops the detection outlines, whose
// coordinates belong to the old frame.
void SharedPreviewWidget::onFrameReceived(const QImage& incoming) {
  if (incoming.isNull()) {
    clearFrame();
    return;
  }
  const QImage frame = toUploadLayout(incoming);
  // Both flags compare with the previous frame, so they must be taken before frame_ is
  // overwritten.
  const bool first = frame_.isNull();
  const bool sizeChanged = !first && frame_.size() != frame.size();
  // The sweep's path was clipped to the old frame.
  if (sizeChanged) stopProcessingAnimation();
  frame_ = frame;
  const double ratio =
      frame.height() == 0 ? 16.0 / 9.0 : static_cast<double>(frame.width()) / frame.height();
  if (first || sizeChanged) {
    qDebug() << "[SharedPreviewWidget] Frame size:" << frame.size() << "oldRatio:" << aspectRatio_
             << "newRatio:" << ratio;
  }
  // Small differences are ignored: going from 1920x1080 to 1920x1084 shifts the ratio by about
  // 0.007 and is not reported, while 1920x1088 shifts it by about 0.013 and is.
  if (std::abs(ratio - aspectRatio_) > 0.01) {
    qDebug() << "[SharedPreviewWidget] Aspect ratio changed:" << aspectRatio_ << "->" << ratio;
    aspectRatio_ = ratio;
    emit aspectRatioChanged(ratio);
  }
  uploadFrameTexture(frame);
  if (first || sizeChanged) {
    endPan();
    clearDetectionPolygon();
    clearDetectionPolygons();
  }
  // The selection model learns the new size before the transform is announced.
  if (selectionViewModel_ != nullptr) selectionViewModel_->setImageSize(frame.size());
  PreviewTransform::Changes changes = view_.setFrameSize(frame.size());
  // What the transform maps to changed with the frame's size, even when the matrix did not:
  // layers in image coordinates (the whiteboard's scene) take the new frame's extent.
  changes.transform |= first || sizeChanged;
  announce(changes);
  // A scan that was waiting behind the badge can change to a sweep now that there is a frame.
  if (first || sizeChanged) updateProcessingIndicator();
  update();
  emit frameUpdated();
}

void SharedPreviewWidget::uploadFrameTexture(const QImage& frame) {
  // Without a context the frame simply stays in frame_, and initializeGL uploads it later.
  if (frame.isNull() || context() == nullptr || !context()->isValid()) return;
  makeCurrent();
  // Allocated storage has a fixed size, so a new size needs a new texture; equal sizes reuse it
  // and only overwrite the pixels.
  if (!texture_ || texture_->width() != frame.width() || texture_->height() != frame.height()) {
    texture_ = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
    texture_->setSize(frame.width(), frame.height(), 1);
    texture_->setFormat(QOpenGLTexture::RGBA8_UNorm);
    texture_->allocateStorage(QOpenGLTexture::BGRA, QOpenGLTexture::UInt8);
    texture_->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
    texture_->setWrapMode(QOpenGLTexture::ClampToEdge);
  }
  texture_->bind();
  // Rows of 32-bit pixels are multiples of four bytes, so this alignment adds no padding: 641
  // pixels take 2564 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width(), frame.height(), GL_BGRA, GL_UNSIGNED_BYTE,
                  frame.constBits());
  texture_->release();
  doneCurrent();
}

void SharedPreviewWidget::initializeGL() {
  // Resolves the GL entry points and so has to come before the first gl call.
  initializeOpenGLFunctions();
  shaderProgram_ = std::make_unique<QOpenGLShaderProgram>();
  qDebug() << "[SharedPreviewWidget] OpenGL version:"
           << reinterpret_cast<const char*>(glGetString(GL_VERSION));
  shaderProgram_->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
  shaderProgram_->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader);
  // Locations take effect at link time, so they are bound before link(); paintGL relies on 0 and
  // 1.
  shaderProgram_->bindAttributeLocation("position", 0);
  shaderProgram_->bindAttributeLocation("texCoord", 1);
  if (!shaderProgram_->link()) {
    qWarning() << "[SharedPreviewWidget] Shader link failed:" << shaderProgram_->log();
  }
  if (vertexBuffer_ == 0) glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Reserves room for the 16 floats that paintGL rewrites for each paint, hence the dynamic usage
  // hint.
  glBufferData(GL_ARRAY_BUFFER, sizeof(kFullScreenQuad), kFullScreenQuad.data(), GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // A frame that arrived before the context existed is shown now.
  uploadFrameTexture(frame_);
}

// The view follows the widget size even without a GL context (the frame and the overlays stay
// mapped correctly); the GL part is the viewport.
void SharedPreviewWidget::resizeEvent(QResizeEvent* event) {
  // Done before the base handler, which can call resizeGL, so the mapping already fits the new
  // size.
  announce(view_.setWidgetSize(QSizeF(event->size())));
  QOpenGLWidget::resizeEvent(event);
}

void SharedPreviewWidget::resizeGL(int w, int h) {
  glViewport(0, 0, qRound(w * devicePixelRatioF()), qRound(h * devicePixelRatioF()));
}

void SharedPreviewWidget::paintGL() {
  // Without a frame or its texture the widget is plain black and the overlays are skipped.
  if (frame_.isNull() || !texture_) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  const QColor background = ThemeManager::bgCardColor();
  glClearColor(background.redF(), background.greenF(), background.blueF(), 1);
  glClear(GL_COLOR_BUFFER_BIT);
  shaderProgram_->bind();
  const QTransform& t = view_.transform();
  const qreal w = frame_.width();
  const qreal h = frame_.height();
  // Same corner order as kFullScreenQuad, so each mapped position meets its texture coordinates.
  const std::array<QPointF, 4> corners{QPointF(0, h), QPointF(w, h), QPointF(w, 0), QPointF(0, 0)};
  QuadVertices vertices = kFullScreenQuad;
  for (size_t i = 0; i < corners.size(); ++i) {
    const QPointF p = t.map(corners[i]);
    // Turns widget pixels into clip space, with y flipped because it grows upwards there. In an
    // 800x600 widget the point (200, 150) becomes (-0.5, 0.5).
    vertices[i * 4] = static_cast<GLfloat>(2.0 * p.x() / width() - 1.0);
    vertices[i * 4 + 1] = static_cast<GLfloat>(1.0 - 2.0 * p.y() / height());
  }
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices.data());
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  const GLsizei stride = 4 * sizeof(GLfloat);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  // Each vertex is 16 bytes, and the texture coordinates start after the two position floats, at
  // byte 8.
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(GLfloat)));
  texture_->bind();
  glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  texture_->release();
  glDisableVertexAttribArray(0);
  glDisableVertexAttribArray(1);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // The program, buffer and attribute arrays are released before QPainter sets up its own GL
  // state.
  shaderProgram_->release();

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintOverlays(painter);
}

void SharedPreviewWidget::setZoom(float zoom) {
  const PreviewTransform::Changes changes = view_.setZoom(zoom);
  // A request that leaves the zoom where it was, for instance beyond a bound already reached,
  // causes no signal or repaint.
  if (!changes.zoom) return;
  update();
  announce(changes);
}

void SharedPreviewWidget::zoomAt(float zoom, const QPointF& anchor) {
  const PreviewTransform::Changes changes = view_.zoomAt(zoom, anchor);
  if (!changes.zoom) return;
  update();
  announce(changes);
}

void SharedPreviewWidget::fitToWindow() {
  const PreviewTransform::Changes changes = view_.fitToWindow();
  // Comes after the view change so that the cursor reflects whether the fitted frame can still be
  // panned.
  endPan();
  update();
  announce(changes);
}

void SharedPreviewWidget::panBy(const QPointF& delta) {
  if (!view_.canPan() || delta.isNull()) return;
  announce(view_.panBy(delta));
  update();
}

void SharedPreviewWidget::resetPan() {
  // A running drag is ended even when the offset happens to be zero.
  if (view_.panOffset().isNull() && !panning_) return;
  const PreviewTransform::Changes changes = view_.resetPan();
  endPan();
  update();
  announce(changes);
}

// Brings the widget back to its empty state; bound view models stay bound, and zoom and fit are
// kept by view_.
void SharedPreviewWidget::clearFrame() {
  stopProcessingAnimation();
  endPan();
  endSelectionDrag();
  const bool hadFrame = !frame_.isNull();
  frame_ = QImage();
  if (texture_) {
    // Freeing the texture deletes a GL object, so the context must be current.
    makeCurrent();
    texture_.reset();
    doneCurrent();
  }
  PreviewTransform::Changes changes = view_.clearFrame();
  // Reports the loss of a frame even if the matrix was already the identity, since listeners also
  // depend on the frame's extent.
  changes.transform |= hadFrame;
  announce(changes);
  // endPan above still saw the old frame and may have set the open hand.
  setCursor(Qt::ArrowCursor);
  detectionPolygon_.clear();
  detectionPolygons_.clear();
  detectionVisible_ = false;
  // Rebuilt after the polygons and the flag are reset, because it reads both.
  rebuildDetectionRegions();
  selectionOutline_.clear();
  update();
}

void SharedPreviewWidget::beginPan(const QPointF& pos, Qt::MouseButton button) {
  // Only one gesture runs at a time, so a pan takes over from a selection drag.
  endSelectionDrag();
  panning_ = true;
  panButton_ = button;
  panPressPos_ = pos;
  // Moves are measured from this offset and the press position, so steps cut off at the pan limits
  // do not add up.
  panStartOffset_ = view_.panOffset();
  setFocus(Qt::MouseFocusReason);
  setCursor(Qt::ClosedHandCursor);
}

// Also called when no pan is running, as a way to refresh the cursor after the view changed.
void SharedPreviewWidget::endPan() {
  panning_ = false;
  panButton_ = Qt::NoButton;
  setCursor(view_.canPan() ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void SharedPreviewWidget::mousePressEvent(QMouseEvent* event) {
  if (frame_.isNull()) return QOpenGLWidget::mousePressEvent(event);
  const QPointF pos = event->localPos();
  const QPointF imagePos = view_.mapToImage(pos);
  // Tested before the selection, so the middle button pans even while editing.
  if (event->button() == Qt::MiddleButton && view_.canPan()) {
    beginPan(pos, Qt::MiddleButton);
    return event->accept();
  }
  if (editingActive()) {
    if (event->button() != Qt::LeftButton) return QOpenGLWidget::mousePressEvent(event);
    // A left press that misses the selection falls through and pans or clicks as usual.
    if (pressSelection(imagePos)) return event->accept();
  }
  if (event->button() == Qt::LeftButton && view_.containsImagePoint(imagePos)) {
    // With something to pan, the left button starts a drag; clicked is emitted only when the frame
    // has no room to move.
    if (view_.canPan()) {
      beginPan(pos, Qt::LeftButton);
    } else {
      emit clicked(imagePos);
    }
    return event->accept();
  }
  QOpenGLWidget::mousePressEvent(event);
}

void SharedPreviewWidget::mouseMoveEvent(QMouseEvent* event) {
  if (frame_.isNull()) return QOpenGLWidget::mouseMoveEvent(event);
  if (panning_) {
    if (event->buttons() & panButton_) {
      // With a start offset of (10, 0), a press at x = 100 and the pointer now at 130, the offset
      // asked for is (40, 0), before the limits apply.
      announce(view_.setPanOffset(panStartOffset_ + (event->localPos() - panPressPos_)));
      update();
      return event->accept();
    }
    // The button is no longer held although no release arrived here, so the pan ends and the move
    // is treated as a hover.
    endPan();
  }
  if (moveSelection(view_.mapToImage(event->localPos()))) return event->accept();
  updateHoverCursor(event->localPos());
  QOpenGLWidget::mouseMoveEvent(event);
}

void SharedPreviewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (frame_.isNull()) return QOpenGLWidget::mouseReleaseEvent(event);
  // Releasing another button leaves the pan running.
  if (panning_ && event->button() == panButton_) {
    endPan();
    updateHoverCursor(event->localPos());
    return event->accept();
  }
  if (event->button() == Qt::LeftButton && releaseSelection()) {
    updateHoverCursor(event->localPos());
    return event->accept();
  }
  QOpenGLWidget::mouseReleaseEvent(event);
}

void SharedPreviewWidget::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (frame_.isNull() || delta == 0) return QOpenGLWidget::wheelEvent(event);
  // Only the direction counts: a large wheel delta still moves the zoom by one step, from 1.0 to
  // 1.1 or 0.9.
  const float step = delta > 0 ? PreviewTransform::kZoomStep : -PreviewTransform::kZoomStep;
  zoomAt(view_.zoom() + step, event->position());
  event->accept();
}

void SharedPreviewWidget::focusOutEvent(QFocusEvent* event) {
  // The matching release may go to another window, so open gestures end here.
  endPan();
  endSelectionDrag();
  QOpenGLWidget::focusOutEvent(event);
}

// Binding a model switches selection on; passing null only detaches and leaves the enabled flag
// and the drawn outline as they are.
void SharedPreviewWidget::bindSelectionViewModel(SelectionViewModel* viewModel) {
  if (selectionViewModel_ != nullptr) disconnect(selectionViewModel_, nullptr, this, nullptr);
  selectionViewModel_ = viewModel;
  if (viewModel == nullptr) return;
  connect(viewModel, &SelectionViewModel::selectionChanged, this,
          &SharedPreviewWidget::onSelectionChanged);
  connect(viewModel, &SelectionViewModel::selectionCompleted, this,
          [this](const SelectionRegion& region) { emit selectionCompleted(region.polygon); });
  // The other methods test this pointer for null before use, so it must not outlive the model.
  connect(viewModel, &QObject::destroyed, this, [this] { selectionViewModel_ = nullptr; });
  // A model bound after the first frame would otherwise not know the image size until the next
  // one.
  if (!frame_.isNull()) viewModel->setImageSize(frame_.size());
  if (!selectionEnabled_) {
    selectionEnabled_ = true;
    setCursor(view_.canPan() ? Qt::OpenHandCursor : Qt::ArrowCursor);
    update();
  }
  qDebug() << "SelectionViewModel bound, selection enabled";
}

void SharedPreviewWidget::onSelectionChanged() {
  // Kept here in image coordinates, so the outline can still be drawn after the model is gone,
  // until it is cleared.
  if (selectionViewModel_ != nullptr) selectionOutline_ = selectionViewModel_->currentPolygon();
  update();
}

void SharedPreviewWidget::clearSelectionOutline() {
  selectionOutline_.clear();
  update();
}

void SharedPreviewWidget::setSelectionEnabled(bool enabled) {
  if (enabled == selectionEnabled_) return;
  // Ended before the flag drops, so the model is not left in the middle of a drag.
  if (!enabled) endSelectionDrag();
  selectionEnabled_ = enabled;
  setCursor(view_.canPan() ? Qt::OpenHandCursor : Qt::ArrowCursor);
  // Detection regions are shown only while selection is off, so the overlays change with the flag.
  update();
}

void SharedPreviewWidget::setInputLocked(bool locked) {
  if (locked == inputLocked_) return;
  // Set before the cursor is refreshed below, which then ignores the selection handles.
  inputLocked_ = locked;
  if (locked && selectionViewModel_ != nullptr) {
    selectionViewModel_->endCornerDrag();
    selectionViewModel_->endEdgeDrag();
    selectionViewModel_->endMove();
    activeCorner_ = -1;
    activeEdge_ = -1;
  }
  // No mouse event is at hand, so the pointer's present position is asked for.
  updateHoverCursor(mapFromGlobal(QCursor::pos()));
}

// The selection handlers dereference the model on the strength of this test; pressSelection has no
// check of its own and needs it to be true beforehand.
bool SharedPreviewWidget::editingActive() const {
  return selectionEnabled_ && !inputLocked_ && selectionViewModel_ != nullptr;
}

bool SharedPreviewWidget::pressSelection(const QPointF& imagePos) {
  // Corners are tried first because they also lie on edges, and edges before the interior;
  // otherwise a press near a corner would grab the edge or move the whole selection.
  if (selectionViewModel_->beginCornerDrag(imagePos, hitRadius())) {
    activeCorner_ = selectionViewModel_->activeCorner();
  } else if (selectionViewModel_->beginEdgeDrag(imagePos, hitRadius())) {
    activeEdge_ = selectionViewModel_->activeEdge();
  } else if (!selectionViewModel_->beginMove(imagePos)) {
    return false;
  }
  setCursor(Qt::ClosedHandCursor);
  return true;
}

bool SharedPreviewWidget::moveSelection(const QPointF& imagePos) {
  if (!editingActive()) return false;
  if (activeCorner_ >= 0) {
    selectionViewModel_->dragCorner(imagePos);
  } else if (activeEdge_ >= 0) {
    // A move has no corner or edge index, so the next branch asks the model for its drag mode
    // instead.
    selectionViewModel_->dragEdge(imagePos);
  } else if (selectionViewModel_->dragMode() == SelectionViewModel::DragMode::Move) {
    selectionViewModel_->moveSelection(imagePos);
  } else {
    // Tells mouseMoveEvent that no drag is running, so it goes on to update the hover cursor.
    return false;
  }
  return true;
}

bool SharedPreviewWidget::releaseSelection() {
  if (!editingActive()) return false;
  if (activeCorner_ >= 0) {
    selectionViewModel_->endCornerDrag();
    activeCorner_ = -1;
  } else if (activeEdge_ >= 0) {
    selectionViewModel_->endEdgeDrag();
    activeEdge_ = -1;
  } else if (selectionViewModel_->dragMode() == SelectionViewModel::DragMode::Move) {
    selectionViewModel_->endMove();
  } else {
    return false;
  }
  return true;
}

// Unlike releaseSelection, this does not depend on editingActive, so a drag can be ended while
// input is locked. With no corner or edge active it calls endMove, even if no move was begun.
void SharedPreviewWidget::endSelectionDrag() {
  if (selectionViewModel_ != nullptr) {
    if (activeCorner_ >= 0) {
      selectionViewModel_->endCornerDrag();
    } else if (activeEdge_ >= 0) {
      selectionViewModel_->endEdgeDrag();
    } else {
      selectionViewModel_->endMove();
    }
  }
  activeCorner_ = -1;
  activeEdge_ = -1;
}

void SharedPreviewWidget::updateHoverCursor(const QPointF& widgetPos) {
  const QPointF imagePos = view_.mapToImage(widgetPos);
  const bool onFrame = view_.containsImagePoint(imagePos);
  if (editingActive() && onFrame) {
    switch (selectionViewModel_->detectCursor(imagePos, hitRadius())) {
      case SelectionViewModel::CursorTopLeft:
      case SelectionViewModel::CursorBottomRight:
        return setCursor(Qt::SizeFDiagCursor);
      case SelectionViewModel::CursorTopRight:
      case SelectionViewModel::CursorBottomLeft:
        return setCursor(Qt::SizeBDiagCursor);
      case SelectionViewModel::CursorHorizontalEdge:
        return setCursor(Qt::SizeHorCursor);
      case SelectionViewModel::CursorVerticalEdge:
        return setCursor(Qt::SizeVerCursor);
      case SelectionViewModel::CursorHandOpen:
        return setCursor(Qt::OpenHandCursor);
      // Leaves the switch, so the pan cursor below decides.
      case SelectionViewModel::CursorArrow:
        break;
    }
  }
  setCursor(view_.canPan() && onFrame ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void SharedPreviewWidget::drawSelectionOutline(QPainter& painter) const {
  if (selectionOutline_.size() < 3) return;
  // Mapping the points instead of scaling the painter keeps the line width and the handles the
  // same size at each zoom.
  const QPolygonF outline = view_.transform().map(selectionOutline_);
  painter.save();
  painter.setPen(QPen(selectionColor_, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(outline, Qt::OddEvenFill);
  // Handles mark what can be dragged, so a disabled selection shows just its outline.
  if (selectionEnabled_) {
    for (int i = 0; i < outline.size(); ++i) {
      const bool active = i == activeCorner_;
      painter.setBrush(active ? selectionColor_.lighter(180) : selectionColor_);
      const double radius = active ? 1.2 * kHandleRadius : kHandleRadius;
      painter.drawEllipse(outline[i], radius, radius);
    }
  }
  painter.restore();
}

// A single polygon replaces a list set earlier; with `visible` off an empty one is stored.
void SharedPreviewWidget::setDetectionPolygon(const QPolygonF& polygon, bool visible) {
  detectionPolygon_ = visible ? polygon : QPolygonF();
  detectionVisible_ = visible;
  detectionPolygons_.clear();
  rebuildDetectionRegions();
  update();
}

// The visibility is part of the comparison, because after clearDetectionPolygon the same list may
// be stored but hidden and must be shown again. The shared-storage test comes first since it
// avoids comparing points.
void SharedPreviewWidget::setDetectionPolygons(const QVector<QPolygonF>& polygons) {
  // Preview detection hands over the same outlines frame after frame; rebuilding the region
  // paths and repainting for them would change nothing on screen.
  if (detectionPolygon_.isEmpty() && detectionVisible_ == !polygons.isEmpty() &&
      (polygons.isSharedWith(detectionPolygons_) || polygons == detectionPolygons_)) {
    return;
  }
  detectionPolygons_ = polygons;
  detectionPolygon_.clear();
  detectionVisible_ = !polygons.isEmpty();
  rebuildDetectionRegions();
  update();
}

void SharedPreviewWidget::clearDetectionPolygon() {
  detectionPolygon_.clear();
  // Hides a stored list as well, without dropping it.
  detectionVisible_ = false;
  rebuildDetectionRegions();
  update();
}

void SharedPreviewWidget::clearDetectionPolygons() {
  detectionPolygons_.clear();
  // A single polygon that is still set stays visible.
  detectionVisible_ = !detectionPolygon_.isEmpty();
  rebuildDetectionRegions();
  update();
}

// Must run after each change to the polygons, the flag or the frame size, since painting uses the
// regions prepared here. A list takes precedence over the single polygon.
void SharedPreviewWidget::rebuildDetectionRegions() {
  QVector<QPolygonF> shown;
  if (detectionVisible_) {
    shown =
        detectionPolygons_.isEmpty() ? QVector<QPolygonF>{detectionPolygon_} : detectionPolygons_;
  }
  detectionRegions_.setRegions(shown, frame_.size(), !detectionPolygons_.isEmpty());
}

// Painted from bottom to top: the sweep, the detection regions, then the selection outline with
// its handles.
void SharedPreviewWidget::paintOverlays(QPainter& painter) {
  paintScanSweep(painter);
  if (detectionVisible_ && !selectionEnabled_ && !frame_.isNull()) {
    detectionRegions_.paint(painter, view_.transform(), rect(), detectionColor_);
  }
  drawSelectionOutline(painter);
}

void SharedPreviewWidget::bindScanViewModel(BaseViewModel* viewModel, SweepShape sweepShape) {
  if (scanViewModel_ != nullptr) disconnect(scanViewModel_, nullptr, this, nullptr);
  scanViewModel_ = viewModel;
  // Whatever the previous model was sweeping ends with its binding.
  stopProcessingAnimation();
  sweepPath_ = QPainterPath();
  if (viewModel != nullptr) {
    // The shape is asked for at each capture, not at binding, so it matches what is on screen
    // then.
    connect(viewModel, &BaseViewModel::scanFrameCaptured, this,
            [this, sweepShape] { startScanSweep(sweepShape ? sweepShape() : QPainterPath()); });
    connect(viewModel, &BaseViewModel::scanProcessingChanged, this,
            &SharedPreviewWidget::updateProcessingIndicator);
    connect(viewModel, &QObject::destroyed, this, [this] { bindScanViewModel(nullptr); });
  }
  // Picks up scans that the new model already has in progress.
  updateProcessingIndicator();
}

bool SharedPreviewWidget::isSweeping() const {
  return processingAnimation_->state() == QAbstractAnimation::Running;
}

// isHidden looks at the label's own state, so the answer holds even while the preview itself is
// not on screen.
bool SharedPreviewWidget::processingBadgeShown() const { return !processingLabel_->isHidden(); }

void SharedPreviewWidget::stopProcessingAnimation() { processingAnimation_->stop(); }

void SharedPreviewWidget::updateProcessingIndicator() {
  // There are three states: no scan shows nothing, a scan with a frame sweeps, and a scan without
  // a frame shows the badge.
  if (scanViewModel_ == nullptr || scanViewModel_->scanProcessingCount() < 1) {
    stopProcessingAnimation();
    processingLabel_->hide();
  } else if (!frame_.isNull()) {
    // Every scan here has taken its frame: sweep over what was captured.
    if (!isSweeping()) startScanSweep(QPainterPath());
    processingLabel_->hide();
  } else {
    processingLabel_->show();
    processingLabel_->raise();
  }
  update();
}

// Chooses the first shape available: the given path, the selection outline, the shown detection
// regions, then the whole frame.
void SharedPreviewWidget::startScanSweep(const QPainterPath& path) {
  // Stopping first makes the later start a real state change, which registers the widget with the
  // clock again.
  stopProcessingAnimation();
  if (frame_.isNull()) return;
  sweepPath_ = path;
  if (sweepPath_.isEmpty()) {
    if (selectionOutline_.size() >= 3) {
      sweepPath_.addPolygon(selectionOutline_);
      sweepPath_.closeSubpath();
    } else if (detectionVisible_ && !selectionEnabled_) {
      sweepPath_ = detectionRegions_.regionsPath();
    }
  }
  QPainterPath frameRect;
  frameRect.addRect(QRectF(QPointF(0, 0), QSizeF(frame_.size())));
  // Both paths are in image coordinates, so the sweep stays on its spot when the view is zoomed or
  // panned meanwhile.
  if (!sweepPath_.isEmpty()) sweepPath_ = sweepPath_.intersected(frameRect);
  // A shape outside the frame falls back to the whole frame.
  if (sweepPath_.isEmpty()) sweepPath_ = frameRect;
  processingAnimation_->start();
}

void SharedPreviewWidget::paintScanSweep(QPainter& painter) const {
  if (!isSweeping()) return;
  const QPainterPath path = view_.transform().map(sweepPath_);
  // The line runs over the visible part only, so it does not spend time outside the widget when
  // zoomed in.
  const QRectF area = path.boundingRect().intersected(QRectF(rect()));
  if (area.isEmpty()) return;
  // With top 100, height 400 and phase 0.75 the position is 0.5, so y is 300 and the band covers
  // 276 to 324.
  const double y = area.top() + area.height() * ScanSweepClock::sweepPosition(
                                                    ScanSweepClock::instance()->phase());
  const QLinearGradient band = ScanSweepBand::gradient(y - 24, y + 24);
  painter.save();
  // The band is a full-width rectangle; this clip cuts it to the shape's outline.
  painter.setClipPath(path, Qt::IntersectClip);
  painter.fillRect(QRectF(area.left(), y - 24, area.width(), 48), band);
  painter.setPen(QPen(ScanSweepBand::lineColor(), 2, Qt::SolidLine));
  painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
  painter.restore();
}

void SharedPreviewWidget::changeEvent(QEvent* event) {
  QOpenGLWidget::changeEvent(event);
  // The label holds text translated when it was set, so a language change has to set it again.
  if (event->type() == QEvent::LanguageChange) processingLabel_->setText(tr("正在处理..."));
}
