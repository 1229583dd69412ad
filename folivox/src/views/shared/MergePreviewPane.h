// The sketch under the merge slots: both images placed on the outline of the page they will be
// merged into, in the current arrangement (0 stacked, 1 side by side, 2 identity card on A4).
#pragma once

#include <QImage>
#include <QPair>
#include <QRect>
#include <QSize>
#include <QWidget>

class MergePreviewPane : public QWidget {
  Q_OBJECT

 public:
  explicit MergePreviewPane(QWidget* parent = nullptr);

  void setLayoutMode(int mode) { layoutMode_ = mode; }
  int layoutMode() const { return layoutMode_; }
  void setImages(const QImage& a, const QImage& b);
  QImage imageA() const { return imageA_; }
  QImage imageB() const { return imageB_; }

  // The merged page's size in image pixels (or its aspect when nothing is known).
  QSize contentSize() const;
  // The page outline inside the pane and the two slot rectangles inside the page.
  QRect pageRect() const;
  QPair<QRect, QRect> slotRects(const QRect& page) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintSlot(QPainter& painter, const QRect& area, const QImage& image,
                 const QString& letter) const;

  int layoutMode_ = 0;
  QImage imageA_;
  QImage imageB_;
};
