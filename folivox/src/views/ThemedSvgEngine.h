// Paints recoloured SVG bytes, optionally with an elliptic hole; ignores icon mode and state
// so that a disabled button shows the same icon.
#pragma once

#include <QByteArray>
#include <QIconEngine>
#include <QRectF>
#include <QSvgRenderer>

class ThemedSvgEngine : public QIconEngine {
 public:
  // `cutOut` is in units of the icon's size (0..1); empty means no hole.
  ThemedSvgEngine(const QByteArray& svg, const QRectF& cutOut);
  ~ThemedSvgEngine() override;

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QIconEngine* clone() const override;

 private:
  void render(QPainter* painter, const QRectF& target);

  QByteArray svg_;
  QSvgRenderer renderer_;
  QRectF cutOut_;
};
