// Camera frames with light sheets on a dark desk, for the detection and capture tests.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QVector>

namespace folivox::testing {

inline QImage documentFrame(const QSize& size, const QVector<QRect>& sheets) {
  QImage frame(size, QImage::Format_RGB32);
  frame.fill(qRgb(45, 40, 38));
  QPainter painter(&frame);
  for (const QRect& sheet : sheets) painter.fillRect(sheet, qRgb(235, 232, 225));
  return frame;
}

}  // namespace folivox::testing
