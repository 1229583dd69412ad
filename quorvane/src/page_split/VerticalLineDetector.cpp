/*
 * Finds long upright dark lines by turning them into bright strokes on black and letting the
 * stroke pixels vote in a Hough space. The image is first resampled to a common resolution so that
 * sizes in pixels mean the same for each scan. Lines that pass the vote threshold are merged where
 * their horizontal extents touch, cut down to the requested number and mapped back into the
 * caller's coordinates.
 */
#include "page_split/VerticalLineDetector.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/DebugImages.h"
#include "core/Dpi.h"
#include "core/ImageSizeLimit.h"
#include "imaging/GrayMorphology.h"
#include "imaging/GrayRasterOp.h"
#include "imaging/HoughLineFinder.h"
#include "imaging/Transform.h"

namespace page_split {

namespace {

using imageproc::DetectedLine;

// The lines are looked for at this resolution.
constexpr int kVerticalLinesDpi = 100;
constexpr double kVerticalLinesDistanceStep = 5.0;
constexpr double kVerticalLinesFirstAngle = -7.0;
constexpr double kVerticalLinesAngleStep = 0.25;
// 57 angles in steps of 0.25 from -7 end exactly at +7 degrees: -7 + 56 * 0.25.
constexpr int kVerticalLinesAngles = 57;
// floor(3.5 mm at 100 dpi + 0.5): a scanner's lid and the sheet's own edge cast lines here.
constexpr int kVerticalLinesSideMargin = 14;

// dst - src, not below 0.
struct VerticalLinesGRopSubtractClamped {
  static uint8_t transform(uint8_t src, uint8_t dst) { return dst > src ? uint8_t(dst - src) : 0; }
};

// Brighter line pixels weigh more, by roughly the logarithm of their level: runs of 2, 3, 6,
// 12, 24, ... levels with weights 2, 3, 4, ...
std::array<uint32_t, 256> verticalLinesVoteWeights() {
  std::array<uint32_t, 256> weights{};
  int level = 0;
  int runLength = 2;
  // Levels 0-1 get weight 2, 2-4 get 3, 5-10 get 4, and so on up to 191-255 with 9, where the
  // level check cuts the last run short.
  for (uint32_t weight = 2; level < 256; ++weight) {
    for (int i = 0; i < runLength && level < 256; ++i) weights[level++] = weight;
    runLength = weight == 2 ? 3 : runLength * 2;
  }
  return weights;
}

struct VerticalLineGroup {
  QLineF line;
  uint32_t quality;
  double left;
  double right;
};

// Groups never overlap each other, but one candidate can bridge several. With groups 10-20 and
// 30-40, a candidate 18-32 widens the first to 10-32, then the second is folded in to give 10-40
// and erased. The group keeps the line of its strongest member, not an average.
std::vector<VerticalLineGroup> mergeTouchingLines(const std::vector<DetectedLine>& lines,
                                                  int height) {
  std::vector<VerticalLineGroup> groups;
  for (const DetectedLine& detected : lines) {
    const QPointF bottom = detected.pointAtY(height);
    const QPointF top = detected.pointAtY(0);
    VerticalLineGroup candidate{top.x() < bottom.x() ? QLineF(top, bottom) : QLineF(bottom, top),
                                detected.quality(), std::min(top.x(), bottom.x()),
                                std::max(top.x(), bottom.x())};
    VerticalLineGroup* first = nullptr;
    for (auto it = groups.begin(); it != groups.end();) {
      if (it->right < candidate.left || it->left > candidate.right) {
        ++it;
        continue;
      }
      VerticalLineGroup& into = first ? *first : *it;
      const VerticalLineGroup& from = first ? *it : candidate;
      into.left = std::min(into.left, from.left);
      into.right = std::max(into.right, from.right);
      if (from.quality > into.quality) {
        into.line = from.line;
        into.quality = from.quality;
      }
      if (first) {
        // The erased group lies behind the one first points to, so that pointer stays valid.
        it = groups.erase(it);
      } else {
        first = &*it;
        ++it;
      }
    }
    if (!first) groups.push_back(candidate);
  }
  return groups;
}

}  // namespace

std::vector<QLineF> VerticalLineDetector::findLines(const QImage& grayImage,
                                                    const ImageTransformation& xform, int maxLines,
                                                    DebugImages* debugImages) {
  using namespace imageproc;
  ImageTransformation working = xform;
  working.scaleToDpi(Dpi(kVerticalLinesDpi, kVerticalLinesDpi));
  // A resolution tag far below the real one must not make us allocate for it: such an image
  // is searched at its own scale.
  const QSizeF scaledSize = working.resultingRect().size();
  if (exceedsImagePixelLimit(qint64(scaledSize.width()), qint64(scaledSize.height()))) {
    working = xform;
  }
  QRect area = working.resultingRect().toRect();
  if (area.isEmpty()) area.setSize(QSize(1, 1));

  GrayImage gray = transformToGray(
      grayImage, working.transform(), area,
      OutsideFill(OutsideFill::Color | OutsideFill::ExcludeOutside, qRgb(0, 0, 0)), QSizeF(5, 5));
  if (debugImages) debugImages->add(gray.toQImage(), "gray100");

  // Thin vertical strokes vanish in the first erosion and stay in the second.
  QImage strokes = erodeGray(gray.toQImage(), Brick(QSize(11, 1)), 0).toQImage();
  // Light paper minus a kept dark stroke gives a bright stroke; even areas give about 0, and
  // horizontal strokes would turn negative and are clamped to 0.
  grayRasterOp<VerticalLinesGRopSubtractClamped>(
      strokes, erodeGray(gray.toQImage(), Brick(QSize(1, 11)), 0).toQImage());
  if (debugImages) debugImages->add(strokes, "vert_raster_lines");
  const GrayImage lines = closeGray(strokes, QSize(1, 19), 0);
  strokes = QImage();
  if (debugImages) debugImages->add(lines.toQImage(), "short_segments_removed");
  // From here on the gray image serves only as the backdrop of the last debug picture, so its
  // memory is released early.
  if (!debugImages) gray = GrayImage();

  const QImage& image = lines.toQImage();
  const int width = image.width();
  const int height = image.height();
  static const std::array<uint32_t, 256> weights = verticalLinesVoteWeights();
  HoughLineFinder hough(image.size(), kVerticalLinesDistanceStep, kVerticalLinesFirstAngle,
                        kVerticalLinesAngleStep, kVerticalLinesAngles);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = image.constScanLine(y);
    for (int x = kVerticalLinesSideMargin; x < width - kVerticalLinesSideMargin; ++x) {
      // Levels 0 and 1 count as background, so the smallest weight cast is 3.
      if (row[x] > 1) hough.vote(x, y, weights[row[x]]);
    }
  }
  // The threshold grows with the height, nine votes a row plus one: 1100 rows need 9901. Nine is
  // also the largest weight of a single pixel.
  const auto minVotes = uint32_t(int(height * 5.0 * 1.8) + 1);
  if (debugImages) debugImages->add(hough.visualizeVotes(minVotes), "hough_space");

  const std::vector<VerticalLineGroup> groups =
      mergeTouchingLines(hough.findLines(minVotes), height);
  std::vector<QLineF> result;
  for (const VerticalLineGroup& group : groups) {
    // The limit is applied after merging, so several detections of one line don't use up the
    // places of others.
    if (int(result.size()) >= maxLines) break;
    result.push_back(group.line);
  }

  if (debugImages) {
    QImage canvas = gray.toQImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(255, 0, 0, 128));
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (const QLineF& line : result) painter.drawLine(line);
    painter.end();
    debugImages->add(canvas, "vector_lines");
  }

  // Pixel (0, 0) of the searched image is the area's top left corner, so the offset is added
  // first; then the working transformation is undone and the caller's applied.
  const QTransform back = QTransform::fromTranslate(area.left(), area.top()) *
                          working.inverseTransform() * xform.transform();
  for (QLineF& line : result) line = back.map(line);
  return result;
}

}  // namespace page_split
