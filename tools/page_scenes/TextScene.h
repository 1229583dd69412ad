#pragma once

// An A4 page photographed at 300 dpi under uneven light: lines of DejaVu Sans text above a
// colour photo, with the text it carries and the photo's rectangle as the truth. The output
// stage's tests read the rendered text back through Tesseract and compare the picture mask with
// the photo. Needs a Qt GUI application (for the font).

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <random>

namespace page_scenes {

struct TextScene {
  QImage image;
  int dpi = 300;
  // The lines as drawn, one per line, and the block they fill.
  QStringList lines;
  QRect textRect;
  QRect photoRect;
};

inline QString textSceneFontFamily() {
  static const QString family = [] {
    const int id =
        QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString("DejaVu Sans") : families.front();
  }();
  return family;
}

// The words the text scenes draw lines from.
inline const QStringList& textSceneWords() {
  static const QStringList words =
      QString(
          "document cameras photograph pages of books letters and forms while the output stage "
          "turns every photo into a clean page with black text on white paper and keeps the "
          "pictures in colour where the page holds them so that a reader finds the same words "
          "after the page was binarized evened out and written to its file")
          .split(' ');
  return words;
}

// Scene `index`: its words shuffled by the index; light falling from full at the top left to
// `darkest` (a fraction) at the bottom right.
inline TextScene makeTextScene(int index, double darkest = 0.5) {
  const QStringList& words = textSceneWords();
  std::mt19937 random(2000 + index);
  TextScene scene;
  const QSize size(2480, 3508);
  scene.image = QImage(size, QImage::Format_RGB32);
  scene.image.fill(QColor(240, 238, 232));
  QPainter painter(&scene.image);
  QFont font(textSceneFontFamily());
  font.setPixelSize(46);
  painter.setFont(font);
  painter.setPen(QColor(28, 28, 32));
  const QFontMetrics metrics(font);
  const int left = 250;
  const int width = size.width() - 2 * left;
  int y = 300;
  const int pitch = 84;
  for (int line = 0; line < 16; ++line, y += pitch) {
    QString text;
    for (;;) {
      const QString word = words[int(random() % uint32_t(words.size()))];
      const QString candidate = text.isEmpty() ? word : text + ' ' + word;
      if (metrics.horizontalAdvance(candidate) > width) break;
      text = candidate;
    }
    painter.drawText(left, y + metrics.ascent(), text);
    scene.lines << text;
  }
  scene.textRect = QRect(left, 300, width, y - 300);
  // A photo with strong texture: coloured stripes under noise.
  scene.photoRect = QRect(400, 2050, 1680, 1100);
  QImage photo(scene.photoRect.size(), QImage::Format_RGB32);
  for (int py = 0; py < photo.height(); ++py) {
    for (int px = 0; px < photo.width(); ++px) {
      const int noise = int(random() % 90);
      photo.setPixel(px, py,
                     qRgb(std::clamp(60 + (px / 40 % 5) * 35 + noise - 45, 0, 255),
                          std::clamp(90 + (py / 55 % 4) * 30 + noise - 45, 0, 255),
                          std::clamp(150 - (px + py) / 40 % 60 + noise - 45, 0, 255)));
    }
  }
  painter.drawImage(scene.photoRect.topLeft(), photo);
  painter.end();
  // Light falling off towards the bottom right.
  const double diagonal = size.width() + size.height();
  for (int py = 0; py < size.height(); ++py) {
    QRgb* line = reinterpret_cast<QRgb*>(scene.image.scanLine(py));
    for (int px = 0; px < size.width(); ++px) {
      const double light = 1.0 - (1.0 - darkest) * (px + py) / diagonal;
      line[px] = qRgb(int(qRed(line[px]) * light), int(qGreen(line[px]) * light),
                      int(qBlue(line[px]) * light));
    }
  }
  const int dpm = int(std::lround(scene.dpi / 0.0254));
  scene.image.setDotsPerMeterX(dpm);
  scene.image.setDotsPerMeterY(dpm);
  return scene;
}

}  // namespace page_scenes
