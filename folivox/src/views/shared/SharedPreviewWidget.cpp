#include "views/shared/SharedPreviewWidget.h"

#include <QDebug>
#include <QMouseEvent>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QResizeEvent>
#include <QWheelEvent>
#include <array>
#include <cmath>

#include "viewmodels/shared/SharedCameraViewModel.h"
#include "views/ThemeManager.h"

namespace {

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
constexpr QuadVertices kFullScreenQuad{-1, -1, 0, 1, 1, -1, 1, 1, 1, 1, 1, 0, -1, 1, 0, 0};

}  // namespace

SharedPreviewWidget::SharedPreviewWidget(QWidget* parent) : QOpenGLWidget(parent) {
  QSurfaceFormat surfaceFormat = format();
  surfaceFormat.setStencilBufferSize(8);
  setFormat(surfaceFormat);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  cameraViewModel_ = SharedCameraViewModel::instance();
  connect(cameraViewModel_, &SharedCameraViewModel::frameReceived, this,
          &SharedPreviewWidget::onFrameReceived);
}

SharedPreviewWidget::~SharedPreviewWidget() {
  makeCurrent();
  if (vertexBuffer_ != 0 && context() != nullptr) glDeleteBuffers(1, &vertexBuffer_);
  texture_.reset();
  shaderProgram_.reset();
  doneCurrent();
}

void SharedPreviewWidget::announce(const PreviewTransform::Changes& changes) {
  if (changes.minZoom) emit minZoomChanged(view_.minZoom());
  if (changes.zoom) emit zoomChanged(view_.zoom(), static_cast<int>(view_.zoom() * 100.0f));
  if (changes.transform) emit transformChanged(view_.transform());
}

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

void SharedPreviewWidget::onFrameReceived(const QImage& incoming) {
  if (incoming.isNull()) {
    clearFrame();
    return;
  }
  const QImage frame = toUploadLayout(incoming);
  const bool first = frame_.isNull();
  const bool sizeChanged = !first && frame_.size() != frame.size();
  frame_ = frame;
  const double ratio =
      frame.height() == 0 ? 16.0 / 9.0 : static_cast<double>(frame.width()) / frame.height();
  if (first || sizeChanged) {
    qDebug() << "[SharedPreviewWidget] Frame size:" << frame.size() << "oldRatio:" << aspectRatio_
             << "newRatio:" << ratio;
  }
  if (std::abs(ratio - aspectRatio_) > 0.01) {
    qDebug() << "[SharedPreviewWidget] Aspect ratio changed:" << aspectRatio_ << "->" << ratio;
    aspectRatio_ = ratio;
    emit aspectRatioChanged(ratio);
  }
  uploadFrameTexture(frame);
  if (first || sizeChanged) endPan();
  announce(view_.setFrameSize(frame.size()));
  update();
  emit frameUpdated();
}

void SharedPreviewWidget::uploadFrameTexture(const QImage& frame) {
  if (frame.isNull() || context() == nullptr || !context()->isValid()) return;
  makeCurrent();
  if (!texture_ || texture_->width() != frame.width() || texture_->height() != frame.height()) {
    texture_ = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
    texture_->setSize(frame.width(), frame.height(), 1);
    texture_->setFormat(QOpenGLTexture::RGBA8_UNorm);
    texture_->allocateStorage(QOpenGLTexture::BGRA, QOpenGLTexture::UInt8);
    texture_->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
    texture_->setWrapMode(QOpenGLTexture::ClampToEdge);
  }
  texture_->bind();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width(), frame.height(), GL_BGRA, GL_UNSIGNED_BYTE,
                  frame.constBits());
  texture_->release();
  doneCurrent();
}

void SharedPreviewWidget::initializeGL() {
  initializeOpenGLFunctions();
  shaderProgram_ = std::make_unique<QOpenGLShaderProgram>();
  qDebug() << "[SharedPreviewWidget] OpenGL version:"
           << reinterpret_cast<const char*>(glGetString(GL_VERSION));
  shaderProgram_->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
  shaderProgram_->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader);
  shaderProgram_->bindAttributeLocation("position", 0);
  shaderProgram_->bindAttributeLocation("texCoord", 1);
  if (!shaderProgram_->link()) {
    qWarning() << "[SharedPreviewWidget] Shader link failed:" << shaderProgram_->log();
  }
  if (vertexBuffer_ == 0) glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kFullScreenQuad), kFullScreenQuad.data(), GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // A frame that arrived before the context existed is shown now.
  uploadFrameTexture(frame_);
}

// The view follows the widget size even without a GL context (the frame and the overlays stay
// mapped correctly); the GL part is the viewport.
void SharedPreviewWidget::resizeEvent(QResizeEvent* event) {
  announce(view_.setWidgetSize(QSizeF(event->size())));
  QOpenGLWidget::resizeEvent(event);
}

void SharedPreviewWidget::resizeGL(int w, int h) {
  glViewport(0, 0, qRound(w * devicePixelRatioF()), qRound(h * devicePixelRatioF()));
}

void SharedPreviewWidget::paintGL() {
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
  const std::array<QPointF, 4> corners{QPointF(0, h), QPointF(w, h), QPointF(w, 0), QPointF(0, 0)};
  QuadVertices vertices = kFullScreenQuad;
  for (size_t i = 0; i < corners.size(); ++i) {
    const QPointF p = t.map(corners[i]);
    vertices[i * 4] = static_cast<GLfloat>(2.0 * p.x() / width() - 1.0);
    vertices[i * 4 + 1] = static_cast<GLfloat>(1.0 - 2.0 * p.y() / height());
  }
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices.data());
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  const GLsizei stride = 4 * sizeof(GLfloat);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(GLfloat)));
  texture_->bind();
  glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  texture_->release();
  glDisableVertexAttribArray(0);
  glDisableVertexAttribArray(1);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  shaderProgram_->release();
}

void SharedPreviewWidget::setZoom(float zoom) {
  const PreviewTransform::Changes changes = view_.setZoom(zoom);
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
  if (view_.panOffset().isNull() && !panning_) return;
  const PreviewTransform::Changes changes = view_.resetPan();
  endPan();
  update();
  announce(changes);
}

void SharedPreviewWidget::clearFrame() {
  endPan();
  frame_ = QImage();
  if (texture_) {
    makeCurrent();
    texture_.reset();
    doneCurrent();
  }
  announce(view_.clearFrame());
  setCursor(Qt::ArrowCursor);
  update();
}

void SharedPreviewWidget::beginPan(const QPointF& pos, Qt::MouseButton button) {
  panning_ = true;
  panButton_ = button;
  panPressPos_ = pos;
  panStartOffset_ = view_.panOffset();
  setFocus(Qt::MouseFocusReason);
  setCursor(Qt::ClosedHandCursor);
}

void SharedPreviewWidget::endPan() {
  panning_ = false;
  panButton_ = Qt::NoButton;
  setCursor(view_.canPan() ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void SharedPreviewWidget::mousePressEvent(QMouseEvent* event) {
  if (frame_.isNull()) return QOpenGLWidget::mousePressEvent(event);
  const QPointF pos = event->localPos();
  const QPointF imagePos = view_.mapToImage(pos);
  if (event->button() == Qt::MiddleButton && view_.canPan()) {
    beginPan(pos, Qt::MiddleButton);
    return event->accept();
  }
  if (event->button() == Qt::LeftButton && view_.containsImagePoint(imagePos)) {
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
      announce(view_.setPanOffset(panStartOffset_ + (event->localPos() - panPressPos_)));
      update();
      return event->accept();
    }
    endPan();
  }
  QOpenGLWidget::mouseMoveEvent(event);
}

void SharedPreviewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (frame_.isNull()) return QOpenGLWidget::mouseReleaseEvent(event);
  if (panning_ && event->button() == panButton_) {
    endPan();
    return event->accept();
  }
  QOpenGLWidget::mouseReleaseEvent(event);
}

void SharedPreviewWidget::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (frame_.isNull() || delta == 0) return QOpenGLWidget::wheelEvent(event);
  const float step = delta > 0 ? PreviewTransform::kZoomStep : -PreviewTransform::kZoomStep;
  zoomAt(view_.zoom() + step, event->position());
  event->accept();
}

void SharedPreviewWidget::focusOutEvent(QFocusEvent* event) {
  endPan();
  QOpenGLWidget::focusOutEvent(event);
}
