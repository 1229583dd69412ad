#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <algorithm>

// A page of text lines: `lines` rows of word-like dark blocks on white (lower than a skew
// search takes for a shadow), turned by `skewDegrees` about the centre, at `dpi`.
inline QImage textPage(QSize size, int dpi, double skewDegrees, int lines = 12,
                       QRect textArea = QRect()) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (textArea.isNull()) {
    textArea =
        QRect(size.width() / 8, size.height() / 8, size.width() * 3 / 4, size.height() * 3 / 4);
  }
  QPainter painter(&image);
  painter.translate(size.width() / 2.0, size.height() / 2.0);
  painter.rotate(skewDegrees);
  painter.translate(-size.width() / 2.0, -size.height() / 2.0);
  const int pitch = lines > 0 ? textArea.height() / lines : 0;
  const int height = std::clamp(pitch / 3, 2, dpi / 15);
  const int word = std::max(4, dpi / 4);
  const int gap = std::max(2, dpi / 15);
  for (int i = 0; i < lines; ++i) {
    // Words of neighbouring lines do not line up, so the text has no empty columns.
    const int indent = (i * 7 * gap / 3) % (word + gap);
    for (int x = textArea.left() + indent; x < textArea.right(); x += word + gap) {
      painter.fillRect(
          QRect(x, textArea.top() + i * pitch, std::min(word, textArea.right() + 1 - x), height),
          Qt::black);
    }
  }
  painter.end();
  const int dpm = int(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  return image;
}
