// Base of the module overlays that lie over the live preview: binds an overlay to the preview
// so it repaints whenever the view transform changes, maps image rectangles to widget
// coordinates, and draws the countdown number of a timed capture.
#pragma once

#include <QRectF>
#include <QWidget>

class QPainter;
class SharedPreviewWidget;

class BaseOverlayWidget : public QWidget {
  Q_OBJECT

 public:
  explicit BaseOverlayWidget(QWidget* parent = nullptr);

  void setPreviewWidget(SharedPreviewWidget* preview);
  SharedPreviewWidget* previewWidget() const { return previewWidget_; }
  // `rect` in image coordinates through the preview's view transform; unchanged when unbound.
  QRectF mapImageRect(const QRectF& rect) const;

  int countdown() const { return countdown_; }

 public slots:
  void showCountdown(int seconds);
  void clearCountdown() { showCountdown(0); }

 signals:
  // An action asked for from the overlay, e.g. "captureNow".
  void overlayAction(const QString& action);

 protected:
  // The hook of overlays that keep this paintEvent; the painter has antialiasing on.
  virtual void paintOverlay(QPainter& painter);
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintCountdown(QPainter& painter);

  // Null when unbound or once the preview is destroyed, so no overlay holds a dangling pointer.
  SharedPreviewWidget* previewWidget_ = nullptr;
  int countdown_ = 0;
};
