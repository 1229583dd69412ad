#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include "core/Margins.h"

class BackgroundExecutor;

// A widget that shows an image fitted into itself (less its margins), which the user can drag
// with the left button and zoom with the wheel. It paints from the downscaled copy while that
// shows enough detail, from the full image once zoomed past it.
class ImageViewBase : public QWidget {
  Q_OBJECT

 public:
  // Either image may be null: a null downscaled image leaves the view working from the full
  // one alone.
  ImageViewBase(const QImage& image, const QImage& downscaledImage, const Margins& margins);
  ~ImageViewBase() override;

  // The one executor that every image view enqueues its loading jobs on; created on first use
  // (safely from any thread) and kept for the life of the process. Its results come back to
  // the thread that asked first, which for image views is the GUI thread.
  static BackgroundExecutor& backgroundExecutor();

  // A copy small enough to paint quickly, or the image itself when it already is.
  static QImage createDownscaledImage(const QImage& image);

  const QImage& image() const { return m_image; }
  double zoom() const { return m_zoom; }
  void setZoom(double zoom);
  const QPointF& panOffset() const { return m_panOffset; }
  // Image coordinates to widget coordinates as last painted.
  QTransform imageToWidget() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QImage m_image;
  QPixmap m_fullPixmap;
  QPixmap m_downscaledPixmap;
  Margins m_margins;
  double m_zoom = 1.0;
  QPointF m_panOffset;
  QPoint m_lastDragPos;
  bool m_dragging = false;
};
