// The live view of the camera: the newest frame drawn as one textured quad with desktop
// OpenGL, zoomed with the wheel or the toolbar and panned with the mouse. It owns the one
// image-to-widget transform that everything drawn over the frame maps through.
#pragma once

#include <QImage>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainterPath>
#include <QPointer>
#include <QPolygonF>
#include <QTransform>
#include <QVector>
#include <functional>
#include <memory>

#include "views/shared/PictureRegionOverlay.h"
#include "views/shared/PreviewTransform.h"

class QPainter;
class QOpenGLShaderProgram;
class QOpenGLTexture;
class SharedCameraViewModel;
class SelectionViewModel;
class BaseViewModel;
class QLabel;
class QVariantAnimation;

class SharedPreviewWidget : public QOpenGLWidget, protected QOpenGLFunctions {
  Q_OBJECT

 public:
  explicit SharedPreviewWidget(QWidget* parent = nullptr);
  ~SharedPreviewWidget() override;

  float zoom() const { return view_.zoom(); }
  float minZoom() const { return view_.minZoom(); }
  QPointF panOffset() const { return view_.panOffset(); }
  QTransform viewTransform() const { return view_.transform(); }
  QImage displayedFrame() const { return frame_; }
  double aspectRatio() const { return aspectRatio_; }

  void setZoom(float zoom);
  void zoomAt(float zoom, const QPointF& anchor);
  void fitToWindow();
  bool canPan() const { return view_.canPan(); }
  void panBy(const QPointF& delta);
  void resetPan();
  void clearFrame();

  // Makes the widget the view of the crop selection and turns editing on.
  void bindSelectionViewModel(SelectionViewModel* viewModel);
  void setSelectionEnabled(bool enabled);
  bool selectionEnabled() const { return selectionEnabled_; }
  // While locked (a module is busy) presses no longer edit the selection.
  void setInputLocked(bool locked);
  void clearSelectionOutline();

  // Detected documents, shown over a dimmed frame while selection editing is off.
  void setDetectionPolygon(const QPolygonF& polygon, bool visible);
  void setDetectionPolygons(const QVector<QPolygonF>& polygons);
  void clearDetectionPolygon();
  void clearDetectionPolygons();
  bool detectionVisible() const { return detectionVisible_; }
  const PictureRegionOverlay& detectionRegions() const { return detectionRegions_; }

  // The module view model whose scans sweep the preview; `sweepShape` gives the swept area in
  // image coordinates (empty: the selection, the detection or the whole frame).
  using SweepShape = std::function<QPainterPath()>;
  void bindScanViewModel(BaseViewModel* viewModel, SweepShape sweepShape = {});
  bool isSweeping() const;
  QPainterPath sweepPath() const { return sweepPath_; }
  bool processingBadgeShown() const;

  // Hit radius of handles and edges in widget pixels, whatever the zoom.
  static constexpr double kHandleRadius = 15.0;

  // The frame as the GL upload reads it: 32-bit B, G, R, A rows of exactly width x 4 bytes.
  // Other formats and padded rows are converted, so the upload never reads past a row.
  static QImage toUploadLayout(const QImage& frame);

 signals:
  void frameUpdated();
  void clicked(const QPointF& imagePos);
  void aspectRatioChanged(double ratio);
  void zoomChanged(float zoom, int percent);
  void minZoomChanged(float minZoom);
  void transformChanged(const QTransform& transform);
  void selectionCompleted(const QPolygonF& imageCoords);

 public slots:
  void onFrameReceived(const QImage& frame);

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void announce(const PreviewTransform::Changes& changes);
  void uploadFrameTexture(const QImage& frame);
  void beginPan(const QPointF& pos, Qt::MouseButton button);
  void endPan();
  bool editingActive() const;
  double hitRadius() const { return kHandleRadius / view_.zoom(); }
  bool pressSelection(const QPointF& imagePos);
  bool moveSelection(const QPointF& imagePos);
  bool releaseSelection();
  void endSelectionDrag();
  void updateHoverCursor(const QPointF& widgetPos);
  void onSelectionChanged();
  void drawSelectionOutline(QPainter& painter) const;
  void rebuildDetectionRegions();
  void paintOverlays(QPainter& painter);
  void paintScanSweep(QPainter& painter) const;
  void startScanSweep(const QPainterPath& path);
  void updateProcessingIndicator();
  void stopProcessingAnimation();

  SharedCameraViewModel* cameraViewModel_ = nullptr;
  SelectionViewModel* selectionViewModel_ = nullptr;
  QPointer<BaseViewModel> scanViewModel_;
  QLabel* processingLabel_ = nullptr;
  QVariantAnimation* processingAnimation_ = nullptr;
  QPainterPath sweepPath_;
  std::unique_ptr<QOpenGLShaderProgram> shaderProgram_;
  std::unique_ptr<QOpenGLTexture> texture_;
  GLuint vertexBuffer_ = 0;
  QImage frame_;
  PreviewTransform view_;
  QPointF panStartOffset_;
  QPointF panPressPos_;
  bool panning_ = false;
  Qt::MouseButton panButton_ = Qt::NoButton;
  double aspectRatio_ = 16.0 / 9.0;
  QPolygonF detectionPolygon_;
  QVector<QPolygonF> detectionPolygons_;
  bool detectionVisible_ = false;
  QColor detectionColor_{0, 100, 0, 255};
  PictureRegionOverlay detectionRegions_;
  QPolygonF selectionOutline_;
  QColor selectionColor_;
  bool selectionEnabled_ = false;
  bool inputLocked_ = false;
  int activeCorner_ = -1;
  int activeEdge_ = -1;
};
