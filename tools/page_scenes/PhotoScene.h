#pragma once

// A4 pages photographed at 300 dpi on a dark desk: DejaVu Sans text of known content, the
// sheet turned by a known skew, light falling off across the photo; one page bent over a
// cylinder and one two-page spread with a known gutter. The page library's end-to-end run
// turns them into pages and reads them back through Tesseract. Needs a Qt GUI application (for
// the font).

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cmath>
#include <random>

#include "TextScene.h"

namespace page_scenes {

struct PhotoScene {
  enum Kind { Flat = 0, Curved = 1, Spread = 2 };

  QImage image;
  Kind kind = Flat;
  int dpi = 300;
  // The sheet's turn, clockwise on screen.
  double skewDegrees = 0;
  // The text as drawn, one line each, the left page's before the right one's.
  QStringList lines;
  // A spread's gutter in photo pixels, at the photo's middle row.
  double gutterX = 0;
};

namespace detail {

// Rows of words filling `width` from (left, top), `count` of them.
inline void drawPhotoSceneLines(QPainter& painter, int left, int top, int width, int count,
                                std::mt19937& random, QStringList& lines) {
  const QStringList& words = textSceneWords();
  const QFontMetrics metrics(painter.font());
  const int pitch = metrics.height() * 3 / 2;
  for (int line = 0; line < count; ++line) {
    QString text;
    for (;;) {
      const QString word = words[int(random() % uint32_t(words.size()))];
      const QString candidate = text.isEmpty() ? word : text + ' ' + word;
      if (metrics.horizontalAdvance(candidate) > width) break;
      text = candidate;
    }
    painter.drawText(left, top + line * pitch + metrics.ascent(), text);
    lines << text;
  }
}

// Bends the sheet's rows over a cylinder whose axis runs down the page: the middle of every
// row sags by `sag` pixels against its ends.
inline QImage bentSheet(const QImage& sheet, double sag, const QColor& paper) {
  QImage bent(sheet.size(), sheet.format());
  bent.fill(paper);
  const int w = sheet.width();
  for (int x = 0; x < w; ++x) {
    const double t = 2.0 * x / (w - 1) - 1.0;
    const int shift = int(std::lround(sag * (1.0 - t * t)));
    for (int y = 0; y < sheet.height(); ++y) {
      const int from = y - shift;
      if (from < 0 || from >= sheet.height()) continue;
      reinterpret_cast<QRgb*>(bent.scanLine(y))[x] =
          reinterpret_cast<const QRgb*>(sheet.constScanLine(from))[x];
    }
  }
  return bent;
}

}  // namespace detail

// Scene `index`: flat pages, the curved page at index 2 and the spread at index 3 (then in
// turn); skews within ±4 degrees (the spread's within ±1).
inline PhotoScene makePhotoScene(int index) {
  std::mt19937 random(3000 + index);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  PhotoScene scene;
  const int cycle = index % 4;
  scene.kind = cycle == 2 ? PhotoScene::Curved : cycle == 3 ? PhotoScene::Spread : PhotoScene::Flat;
  scene.skewDegrees = scene.kind == PhotoScene::Spread ? uniform(-1, 1) : uniform(-4, 4);
  const QColor paper(238, 236, 228);
  const QSize a4(2480, 3508);
  const int sheets = scene.kind == PhotoScene::Spread ? 2 : 1;
  QImage sheet(a4.width() * sheets, a4.height(), QImage::Format_RGB32);
  sheet.fill(paper);
  {
    QPainter painter(&sheet);
    QFont font(textSceneFontFamily());
    // 11 points at 300 dpi.
    font.setPixelSize(46);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 34));
    for (int page = 0; page < sheets; ++page) {
      detail::drawPhotoSceneLines(painter, page * a4.width() + 280, 330, a4.width() - 560, 26,
                                  random, scene.lines);
    }
    if (sheets == 2) {
      // The fold darkens the paper towards the gutter.
      QLinearGradient fold(a4.width() - 60, 0, a4.width() + 60, 0);
      fold.setColorAt(0, QColor(0, 0, 0, 0));
      fold.setColorAt(0.5, QColor(0, 0, 0, 90));
      fold.setColorAt(1, QColor(0, 0, 0, 0));
      painter.fillRect(QRect(a4.width() - 60, 0, 120, a4.height()), fold);
    }
  }
  if (scene.kind == PhotoScene::Curved) sheet = detail::bentSheet(sheet, 60, paper);

  // The desk: 25 mm beyond the sheet on every side, dark and slightly mottled.
  const int margin = 300;
  scene.image =
      QImage(sheet.width() + 2 * margin, sheet.height() + 2 * margin, QImage::Format_RGB32);
  scene.image.fill(QColor(46, 40, 36));
  {
    QPainter painter(&scene.image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(scene.image.width() / 2.0, scene.image.height() / 2.0);
    painter.rotate(scene.skewDegrees);
    painter.drawImage(QPointF(-sheet.width() / 2.0, -sheet.height() / 2.0), sheet);
  }
  scene.gutterX = scene.kind == PhotoScene::Spread ? scene.image.width() / 2.0 : 0;
  // Light from the top left, down to 60 % at the bottom right.
  const double diagonal = scene.image.width() + scene.image.height();
  for (int y = 0; y < scene.image.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(scene.image.scanLine(y));
    for (int x = 0; x < scene.image.width(); ++x) {
      const double light = 1.0 - 0.4 * (x + y) / diagonal;
      line[x] = qRgb(int(qRed(line[x]) * light), int(qGreen(line[x]) * light),
                     int(qBlue(line[x]) * light));
    }
  }
  const int dpm = int(std::lround(scene.dpi / 0.0254));
  scene.image.setDotsPerMeterX(dpm);
  scene.image.setDotsPerMeterY(dpm);
  return scene;
}

}  // namespace page_scenes
