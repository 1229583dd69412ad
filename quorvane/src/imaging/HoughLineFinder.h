#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>
#include <cstdint>
#include <vector>

namespace imageproc {

// A line p . normal = distance, with the votes of its peak.
class DetectedLine {
 public:
  DetectedLine(const QPointF& normal, double distance, uint32_t quality)
      : m_normal(normal), m_distance(distance), m_quality(quality) {}

  const QPointF& normal() const { return m_normal; }
  double distance() const { return m_distance; }
  uint32_t quality() const { return m_quality; }

  QPointF pointAtY(double y) const {
    return QPointF((m_distance - y * m_normal.y()) / m_normal.x(), y);
  }

 private:
  QPointF m_normal;
  double m_distance;
  uint32_t m_quality;
};

// A Hough transform over (angle, distance): weighted points vote, and the lines whose vote
// counts are strict local peaks come out best first. A row per angle, a column per distance
// step.
class HoughLineFinder {
 public:
  HoughLineFinder(const QSize& inputSize, double distanceResolution, double startAngle,
                  double angleDelta, int numAngles);

  // Adds the weight to one cell of every angle row. Points outside the input size are
  // ignored: their distances would fall outside the vote space.
  void vote(int x, int y, uint32_t weight);

  std::vector<DetectedLine> findLines(uint32_t qualityLowerBound) const;

  // The vote space as grey levels with the peaks in red.
  QImage visualizeVotes(uint32_t qualityLowerBound) const;

 private:
  class BinaryImagePeaks;

  std::vector<uint32_t> m_histogram;
  std::vector<QPointF> m_unitVectors;
  QSize m_inputSize;
  double m_distanceResolution;
  double m_recipDistanceResolution;
  double m_distanceBias;
  int m_histWidth;
  int m_histHeight;
};

}  // namespace imageproc
