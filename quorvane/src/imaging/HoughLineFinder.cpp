/*
 * Finds straight lines by letting weighted points vote in a table of angles by distances and
 * reading back the local peaks. The constructor fixes the unit vectors, the distance offset and
 * the table size; voting and reading both rely on row i of the table belonging to unit vector i.
 * Votes should be in before the two const readers run, since each computes its peaks afresh from
 * the table as it stands.
 */
#include "imaging/HoughLineFinder.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "imaging/ConnectedComponentEraser.h"
#include "imaging/Grayscale.h"
#include "imaging/StrictMaxima.h"

namespace imageproc {

namespace {

BinaryImage peaksOf(const std::vector<uint32_t>& histogram, int width, int height,
                    uint32_t lowerBound) {
  // The peak search takes a writable pointer, so it gets a copy; findLines still reads the
  // original votes afterwards.
  std::vector<uint32_t> raised = histogram;
  return strictMaximaPlateaus(raised.data(), width, height, QRect(0, 0, width, height), 2,
                              lowerBound);
}

}  // namespace

HoughLineFinder::HoughLineFinder(const QSize& inputSize, double distanceResolution,
                                 double startAngle, double angleDelta, int numAngles)
    : m_inputSize(inputSize),
      m_distanceResolution(distanceResolution),
      m_recipDistanceResolution(1.0 / distanceResolution) {
  double minD = std::numeric_limits<double>::max();
  double maxD = std::numeric_limits<double>::lowest();
  const double right = inputSize.width() - 1;
  const double bottom = inputSize.height() - 1;
  for (int i = 0; i < numAngles; ++i) {
    const double radians = (startAngle + i * angleDelta) * M_PI / 180.0;
    const QPointF unit(std::cos(radians), std::sin(radians));
    m_unitVectors.push_back(unit);
    // A distance is linear in x and y, so over the image its extremes lie at the corners, and
    // these four values bound that of every point vote() accepts.
    for (double d :
         {0.0, right * unit.x() + bottom * unit.y(), right * unit.x(), bottom * unit.y()}) {
      minD = std::min(minD, d);
      maxD = std::max(maxD, d);
    }
  }
  // Without angles the limits still hold their start values; zeros give one column and no rows,
  // hence an empty histogram.
  if (numAngles <= 0) {
    minD = maxD = 0.0;
  }
  // The bias moves the smallest distance to column 0. A 101 x 51 input with the single angle 0 and
  // resolution 1 has distances 0 to 100, giving 101 columns.
  m_distanceBias = -minD;
  m_histWidth = int((maxD - minD) * m_recipDistanceResolution + 0.5) + 1;
  m_histHeight = std::max(0, numAngles);
  m_histogram.assign(size_t(m_histWidth) * size_t(m_histHeight), 0);
}

void HoughLineFinder::vote(int x, int y, uint32_t weight) {
  if (x < 0 || y < 0 || x >= m_inputSize.width() || y >= m_inputSize.height()) {
    return;
  }
  uint32_t* row = m_histogram.data();
  for (const QPointF& unit : m_unitVectors) {
    // Adding 0.5 before the cast rounds to the nearest column, which works because the bias keeps
    // the sum from going below zero.
    const int column =
        int((x * unit.x() + y * unit.y() + m_distanceBias) * m_recipDistanceResolution + 0.5);
    row[column] += weight;
    row += m_histWidth;
  }
}

std::vector<DetectedLine> HoughLineFinder::findLines(uint32_t qualityLowerBound) const {
  std::vector<DetectedLine> lines;
  if (m_histogram.empty()) {
    return lines;
  }
  const BinaryImage peaks = peaksOf(m_histogram, m_histWidth, m_histHeight, qualityLowerBound);
  ConnectedComponentEraser eraser(peaks, EightConnected);
  for (ConnectedComponent c = eraser.nextComponent(); !c.boundingBox.isNull();
       c = eraser.nextComponent()) {
    // The box centre of a bent plateau may lie off the plateau, so the votes are read at the seed.
    const uint32_t quality = m_histogram[size_t(c.seed.y()) * m_histWidth + c.seed.x()];
    const QPoint centre = c.boundingBox.center();
    const double distance = (centre.x() + 0.5) * m_distanceResolution - m_distanceBias;
    lines.emplace_back(m_unitVectors[size_t(centre.y())], distance, quality);
  }
  std::sort(lines.begin(), lines.end(),
            [](const DetectedLine& a, const DetectedLine& b) { return a.quality() > b.quality(); });
  return lines;
}

QImage HoughLineFinder::visualizeVotes(uint32_t qualityLowerBound) const {
  QImage picture(m_histWidth, m_histHeight, QImage::Format_Indexed8);
  // A null image with positive dimensions means the allocation failed; without angles, null is the
  // normal result.
  if (picture.isNull() && m_histWidth > 0 && m_histHeight > 0) {
    throw std::bad_alloc();
  }
  if (picture.isNull()) {
    return picture;
  }
  picture.setColorTable(grayPalette());
  const uint32_t largest =
      m_histogram.empty() ? 0 : *std::max_element(m_histogram.begin(), m_histogram.end());
  if (largest == 0) {
    picture.fill(0);
    return picture;
  }
  for (int y = 0; y < m_histHeight; ++y) {
    uint8_t* line = picture.scanLine(y);
    for (int x = 0; x < m_histWidth; ++x) {
      const double value = m_histogram[size_t(y) * m_histWidth + x];
      // With a largest count of 200, 50 votes give 64.25 and so grey level 64.
      line[x] = uint8_t(std::floor(value * 255.0 / largest + 0.5));
    }
  }
  const BinaryImage peaks = peaksOf(m_histogram, m_histWidth, m_histHeight, qualityLowerBound);
  // Opaque red at half coverage over the peaks.
  QImage overlay(picture.size(), QImage::Format_ARGB32_Premultiplied);
  overlay.fill(0);
  const QRgb mark = qPremultiply(qRgba(255, 0, 0, 128));
  for (int y = 0; y < m_histHeight; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(overlay.scanLine(y));
    for (int x = 0; x < m_histWidth; ++x) {
      if (peaks.getPixel(x, y) == BLACK) {
        line[x] = mark;
      }
    }
  }
  // QPainter cannot draw on an indexed image, hence the conversion.
  QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&result);
  painter.drawImage(0, 0, overlay);
  painter.end();
  return result;
}

}  // namespace imageproc
