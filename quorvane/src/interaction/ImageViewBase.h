#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPixmap>
#include <QPolygonF>
#include <QTimer>
#include <QTransform>
#include <cstdint>
#include <memory>

#include "core/Margins.h"
#include "interaction/ImageOrPixmap.h"
#include "interaction/ImagePresentation.h"
#include "interaction/ImageViewInfoProvider.h"
#include "interaction/InteractionHandler.h"
#include "interaction/InteractionState.h"

class BackgroundExecutor;

// The scroll area on which a stage shows its page through an ImagePresentation. Image,
// virtual (presented) and widget coordinates are kept apart; zoom 1 fits the display area into
// the viewport. All input goes through the root interaction handler. It paints from a
// downscaled copy and, once the view has been still for 150 ms, from an exact rescale of the
// visible part made in the background.
class ImageViewBase : public QAbstractScrollArea {
  Q_OBJECT

 public:
  enum FocalPointMode { CENTER_IF_FITS = 0, DONT_CENTER = 1 };

  ImageViewBase(const QImage& image, const ImageOrPixmap& downscaledImage,
                const ImagePresentation& presentation, const Margins& margins = Margins());
  ~ImageViewBase() override;

  // The one executor all views build their exact rescales on; made on first use from any
  // thread. Its results come back to the thread that asked first, the GUI thread for views.
  static BackgroundExecutor& backgroundExecutor();
  // A copy at no more than 200 dpi, or the image itself when reducing would gain little.
  static QImage createDownscaledImage(const QImage& image);
  static bool isOpenGlSupported();

  const QImage& image() const { return m_image; }
  const QTransform& imageToVirtual() const { return m_imageToVirtual; }
  const QTransform& virtualToImage() const { return m_virtualToImage; }
  const QTransform& virtualToWidget() const { return m_virtualToWidget; }
  const QTransform& widgetToVirtual() const { return m_widgetToVirtual; }
  QTransform imageToWidget() const { return m_imageToVirtual * m_virtualToWidget; }
  QTransform widgetToImage() const { return m_widgetToVirtual * m_virtualToImage; }
  const QRectF& virtualDisplayArea() const { return m_virtualDisplayArea; }
  const QPolygonF& virtualImageCropArea() const { return m_virtualImageCropArea; }
  double zoomLevel() const { return m_zoom; }
  const QPointF& widgetFocalPoint() const { return m_widgetFocalPoint; }
  InteractionHandler& rootInteractionHandler() { return m_rootInteractionHandler; }
  InteractionState& interactionState() { return m_interactionState; }
  const InteractionState& interactionState() const { return m_interactionState; }
  ImageViewInfoProvider& infoProvider() { return m_infoProvider; }

  void updateTransform(const ImagePresentation& presentation);
  void updateTransformAndFixFocalPoint(const ImagePresentation& presentation, FocalPointMode mode);
  // An image pixel keeps its size on screen.
  void updateTransformPreservingScale(const ImagePresentation& presentation);

  void setZoomLevel(double zoom);
  // Unrestricted panning: the picture moves with the point.
  void setWidgetFocalPoint(const QPointF& widgetPoint);
  // Nothing moves on screen; a zoom then keeps the image point under this one.
  void setWidgetFocalPointWithoutMoving(const QPointF& widgetPoint);
  // Restricted panning: a picture that fits stays, a larger one stops at its edges.
  void adjustAndSetWidgetFocalPoint(const QPointF& widgetPoint);
  void moveTowardsIdealPosition(double pixelLength);

  QRectF maxViewportRect() const;
  QRectF usableViewportRect() const;
  QRectF getOccupiedWidgetRect() const;

  void updateStatusTipAndCursor();
  // True while the exact rescale is current and is what gets painted.
  bool validateHqPixmap() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  virtual void updateCursorPos(const QPointF& widgetPos);
  virtual void updatePhysSize();

 private slots:
  void initiateBuildingHqVersion();
  void updateScrollBars();
  void reactToScrollBars();
  void reportCursorPos();

 private:
  class HqTransformTask;
  class TransformChangeWatcher;
  class FocalPointRestorer;

  void updateWidgetTransform();
  void updateWidgetTransformAndFixFocalPoint(FocalPointMode mode);
  QPointF idealWidgetFocalPoint(FocalPointMode mode) const;
  void setNewWidgetFocalPoint(const QPointF& widgetPoint);
  void installPresentation(const ImagePresentation& presentation);
  void centreFocalPointOnViewport();
  void cancelHqTask();
  void armHqTimer();
  void setViewportStatusTip(const QString& tip);
  void redrawIfRequested();
  QRectF shrinkByMargins(const QRectF& rect) const;

  InteractionHandler m_rootInteractionHandler;
  InteractionState m_interactionState;
  QImage m_image;
  QTimer m_hqTimer;
  QPixmap m_pixmap;
  QPixmap m_hqPixmap;
  QPoint m_hqPixmapPos;
  QTransform m_hqXform;
  QTransform m_potentialHqXform;
  int64_t m_hqSourceId = 0;
  std::shared_ptr<HqTransformTask> m_hqTask;
  QTransform m_pixmapToImage;
  QPolygonF m_virtualImageCropArea;
  QRectF m_virtualDisplayArea;
  QTransform m_imageToVirtual;
  QTransform m_virtualToImage;
  QTransform m_virtualToWidget;
  QTransform m_widgetToVirtual;
  QTransform m_scrollTransform;
  QPointF m_widgetFocalPoint;
  QPointF m_imageFocalPoint;
  QSize m_lastMaximumViewportSize;
  Margins m_margins;
  double m_zoom = 1.0;
  QTimer m_cursorTimer;
  QPointF m_cursorPos;
  int m_transformChangeWatchersActive = 0;
  int m_ignoreScrollEvents = 0;
  int m_ignoreResizeEvents = 0;
  ImageViewInfoProvider m_infoProvider;
};
