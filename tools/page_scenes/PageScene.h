#pragma once

// A photographed or scanned A4 page with known geometry: a sheet of word-block rows on a dark
// desk, turned by a known skew about the sheet's centre. Tests run the page stages on it and
// compare their results with the truth; make_page_scenes writes the scenes as PNG files.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <cmath>
#include <optional>
#include <random>

namespace page_scenes {

struct PageScene {
  QImage image;
  int dpi = 300;
  // The sheet's turn, clockwise on screen.
  double skewDegrees = 0;
  // Before the turn, in image pixels: the sheet and the box the word blocks fill exactly.
  QRectF sheetRect;
  QRectF contentRect;
  // Image pixels before the turn to image pixels of the photograph.
  QTransform turn;
};

// Scene `index` at `dpi` (300 and 150 for scans, 72 for a camera frame): a skew up to 6
// degrees either way (or the one given), content inset 15 to 35 mm from each side of the sheet.
inline PageScene makePageScene(int index, int dpi,
                               std::optional<double> skewDegrees = std::nullopt) {
  std::mt19937 random(1000 + index);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const double pxPerMM = dpi / 25.4;
  PageScene scene;
  scene.dpi = dpi;
  scene.skewDegrees = uniform(-6, 6);
  if (skewDegrees) scene.skewDegrees = *skewDegrees;  // the rest of the scene stays as drawn
  const QSizeF sheet(210 * pxPerMM, 297 * pxPerMM);
  // A desk border wide enough that the turned sheet stays inside the photograph.
  const double desk = 30 * pxPerMM;
  const QSize size(int(sheet.width() + 2 * desk), int(sheet.height() + 2 * desk));
  scene.sheetRect = QRectF(QPointF(desk, desk), sheet);
  const QRectF area =
      scene.sheetRect.adjusted(uniform(15, 35) * pxPerMM, uniform(15, 35) * pxPerMM,
                               -uniform(15, 35) * pxPerMM, -uniform(15, 35) * pxPerMM);
  const QPointF centre = scene.sheetRect.center();
  scene.turn = QTransform()
                   .translate(centre.x(), centre.y())
                   .rotate(scene.skewDegrees)
                   .translate(-centre.x(), -centre.y());

  scene.image = QImage(size, QImage::Format_RGB32);
  scene.image.fill(QColor(48, 44, 40));
  QPainter painter(&scene.image);
  painter.setTransform(scene.turn);
  painter.fillRect(scene.sheetRect, QColor(238, 236, 230));
  // Rows of words with ragged right ends; the first and the last row, the first word of every
  // row and the longest row span the content box exactly.
  const double pitch = 6.5 * pxPerMM;
  const double height = 2.6 * pxPerMM;
  const int rows = std::max(2, int((area.height() - height) / pitch) + 1);
  const double rowPitch = (area.height() - height) / (rows - 1);
  QRectF drawn;
  for (int row = 0; row < rows; ++row) {
    const double top = area.top() + row * rowPitch;
    const double end = row % 5 == 0 ? area.right() : area.right() - uniform(0, 40) * pxPerMM;
    for (double left = area.left(); left < end;) {
      const double width = std::min(uniform(6, 22) * pxPerMM, end - left);
      const QRectF word(left, top, width, height);
      painter.fillRect(word, QColor(30, 30, 34));
      drawn = drawn.united(word);
      left += width + 2.2 * pxPerMM;
    }
  }
  painter.end();
  scene.contentRect = drawn;
  const int dpm = int(std::lround(dpi / 0.0254));
  scene.image.setDotsPerMeterX(dpm);
  scene.image.setDotsPerMeterY(dpm);
  return scene;
}

}  // namespace page_scenes
