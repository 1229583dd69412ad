// What an overlay that follows the live preview needs of it: the frame it shows, its
// image-to-widget transform with a change signal, and zoom and pan by the overlay's gestures.
#pragma once

#include <QImage>
#include <QPointF>
#include <QTransform>
#include <QWidget>

class PreviewSurface : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  virtual QImage shownFrame() const = 0;
  virtual QTransform imageToWidgetTransform() const = 0;
  virtual double zoom() const = 0;
  // Clamped to the preview's limits, around `anchor` in widget coordinates.
  virtual void zoomAt(double zoom, const QPointF& anchor) = 0;
  // True when the shown image overflows the view by more than half a pixel.
  virtual bool canPan() const = 0;
  virtual void panBy(const QPointF& delta) = 0;

 signals:
  void transformChanged();
};
