// A frameless, always-on-top, application-modal window showing one image over a screen's work
// area: fitted at first, zoomed with the wheel around the cursor, moved by dragging, with a
// title bar (item number and file name), a close button and a minimap of the visible part.
// Pages shown reduced eight times keep their full image, whose detail appears from zoom 2 on.
// It deletes itself when closed.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include "views/shared/PreviewDetailTile.h"

class QPushButton;

class ImagePreviewWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kZoomStep = 1.15;
  static constexpr double kMinZoom = 0.05;
  static constexpr double kMaxZoom = 20.0;
  static constexpr double kDetailZoom = 2.0;
  static constexpr int kTitleBarHeight = 36;
  static constexpr int kMinimapSide = 160;
  static constexpr int kMinimapMargin = 12;

  explicit ImagePreviewWindow(QWidget* parent = nullptr);

  void showImage(const QImage& image, int index, const QString& fileName);

  // "index + 1 - name", the number alone without a name, the name alone for index < 0.
  static QString titleFor(int index, const QString& fileName);
  // Zoom at which a pixmap fits the window; small images stay at 1.
  static double fitZoom(const QSize& window, const QSize& pixmap);

  QString title() const { return title_; }
  double zoom() const { return zoom_; }
  QPointF panOffset() const { return panOffset_; }
  const QImage& fullImage() const { return fullImage_; }
  const QPixmap& displayPixmap() const { return displayPixmap_; }
  const QPixmap& minimapPixmap() const { return minimapPixmap_; }
  QPushButton* closeButton() const { return closeButton_; }
  const PreviewDetailTile& detailTile() const { return detailTile_; }
  // The visible part of the display pixmap, in its coordinates.
  QRectF visibleRect() const;
  // The minimap and the frame of the visible part on it, in window coordinates.
  QRect minimapRect() const;
  QRectF minimapFrame() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateCloseIcon();
  void paintTitleBar(QPainter& painter);
  void paintMinimap(QPainter& painter);
  QScreen* targetScreen() const;

  QImage fullImage_;
  QPixmap displayPixmap_;
  QPixmap minimapPixmap_;
  double zoom_ = 1.0;
  QPointF panOffset_;
  QPointF pressPosition_;
  QPointF offsetAtPress_;
  bool dragging_ = false;
  QPushButton* closeButton_ = nullptr;
  QString title_;
  PreviewDetailTile detailTile_;
};
