#pragma once

// Scans for the page-split stage with known geometry: two-page spreads with a known gutter
// (some with a dark gutter line), single pages beside a dark offcut strip of known width, each
// stored turned by a known number of quarter turns. Tests run the orientation and split
// stages on them and compare the layout with the truth; make_page_scenes writes them as PNG
// files.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <cmath>
#include <random>

namespace page_scenes {

struct SplitScene {
  enum Kind { Spread = 0, SpreadWithGutterLine = 1, Offcut = 2 };

  QImage image;  // as stored: the upright scan turned back by quarterTurns
  int dpi = 150;
  Kind kind = Spread;
  // Clockwise quarter turns that make the stored image upright.
  int quarterTurns = 0;
  // In upright image pixels: the gutter of a spread, or the edge between an offcut strip and
  // the page.
  double cutX = 0;
  bool offcutOnLeft = false;
};

namespace detail {

// Rows of word blocks filling `area` exactly: every row starts at its left side, every fifth
// row reaches its right side, the others end raggedly.
inline void drawSplitSceneText(QPainter& painter, const QRectF& area, double pxPerMM,
                               std::mt19937& random) {
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const double pitch = 6.5 * pxPerMM;
  const double height = 2.6 * pxPerMM;
  const int rows = std::max(2, int((area.height() - height) / pitch) + 1);
  const double rowPitch = (area.height() - height) / (rows - 1);
  for (int row = 0; row < rows; ++row) {
    const double top = area.top() + row * rowPitch;
    const double end = row % 5 == 0 ? area.right() : area.right() - uniform(0, 30) * pxPerMM;
    for (double left = area.left(); left < end;) {
      const double width = std::min(uniform(6, 22) * pxPerMM, end - left);
      painter.fillRect(QRectF(left, top, width, height), QColor(30, 30, 34));
      left += width + 2.2 * pxPerMM;
    }
  }
}

}  // namespace detail

// Scene `index`: spreads, spreads with a gutter line and offcut pages in turn, 150 dpi (every
// fifth at 300), quarter turns 0 to 3 in turn.
inline SplitScene makeSplitScene(int index) {
  std::mt19937 random(5000 + index);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  SplitScene scene;
  scene.kind = SplitScene::Kind(index % 3);
  scene.dpi = index % 5 == 4 ? 300 : 150;
  scene.quarterTurns = index % 4;
  const double pxPerMM = scene.dpi / 25.4;
  const QColor paper(238, 236, 230);

  QImage upright;
  if (scene.kind == SplitScene::Offcut) {
    // An A4 page; beside it 8 to 30 mm of a dark neighbour.
    upright = QImage(int(210 * pxPerMM), int(297 * pxPerMM), QImage::Format_RGB32);
    upright.fill(paper);
    scene.offcutOnLeft = index % 2 == 0;
    const double strip = uniform(8, 30) * pxPerMM;
    scene.cutX = scene.offcutOnLeft ? strip : upright.width() - strip;
    QPainter painter(&upright);
    const double pageLeft = scene.offcutOnLeft ? scene.cutX : 0;
    const double pageRight = scene.offcutOnLeft ? upright.width() : scene.cutX;
    painter.fillRect(scene.offcutOnLeft ? QRectF(0, 0, strip, upright.height())
                                        : QRectF(scene.cutX, 0, strip, upright.height()),
                     QColor(40, 38, 36));
    const QRectF text(pageLeft + uniform(15, 25) * pxPerMM, uniform(20, 30) * pxPerMM,
                      0, upright.height() - uniform(40, 60) * pxPerMM);
    detail::drawSplitSceneText(
        painter, QRectF(text.left(), text.top(), pageRight - uniform(15, 25) * pxPerMM - text.left(),
                        text.height()),
        pxPerMM, random);
  } else {
    // Two pages of 190 to 215 mm either side of the gutter, the text blocks the same distance
    // from it.
    const double leftPage = uniform(190, 215) * pxPerMM;
    const double rightPage = uniform(190, 215) * pxPerMM;
    upright = QImage(int(leftPage + rightPage), int(297 * pxPerMM), QImage::Format_RGB32);
    upright.fill(paper);
    scene.cutX = leftPage;
    const double inner = uniform(15, 25) * pxPerMM;
    const double top = uniform(20, 30) * pxPerMM;
    const double height = upright.height() - top - uniform(20, 35) * pxPerMM;
    QPainter painter(&upright);
    const double leftOuter = uniform(15, 30) * pxPerMM;
    detail::drawSplitSceneText(
        painter, QRectF(leftOuter, top, scene.cutX - inner - leftOuter, height), pxPerMM, random);
    const double rightEnd = upright.width() - uniform(15, 30) * pxPerMM;
    detail::drawSplitSceneText(painter,
                               QRectF(scene.cutX + inner, top, rightEnd - scene.cutX - inner, height),
                               pxPerMM, random);
    if (scene.kind == SplitScene::SpreadWithGutterLine) {
      const double width = uniform(0.5, 1.0) * pxPerMM;
      painter.fillRect(QRectF(scene.cutX - width / 2, 0, width, upright.height()),
                       QColor(60, 58, 56));
    }
  }
  // Stored turned back: the orientation stage turns it upright again.
  scene.image = upright.transformed(QTransform().rotate(-90.0 * scene.quarterTurns));
  const int dpm = int(std::lround(scene.dpi / 0.0254));
  scene.image.setDotsPerMeterX(dpm);
  scene.image.setDotsPerMeterY(dpm);
  return scene;
}

}  // namespace page_scenes
