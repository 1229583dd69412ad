#pragma once

#include "imaging/BinaryImage.h"

namespace imageproc {

class Skew {
 public:
  // From this confidence on, callers trust the angle.
  static constexpr double goodConfidence = 2.0;

  Skew() = default;
  Skew(double angle, double confidence) : m_angle(angle), m_confidence(confidence) {}

  // Degrees.
  double angle() const { return m_angle; }
  double confidence() const { return m_confidence; }

 private:
  double m_angle = 0.0;
  double m_confidence = 0.0;
};

// Estimates the skew of text on a bi-level page from projection profiles: the page is
// reduced, sheared vertically by trial angles, and each trial is scored by how sharply the
// black count changes from row to row. A scan over whole degrees is refined by bisection on
// a finer copy.
class SkewFinder {
 public:
  SkewFinder() = default;

  // Halvings of the image before the coarse scan; throws std::invalid_argument below 0.
  void setCoarseReduction(int reduction);
  // Halvings before the fine search; throws std::invalid_argument below 0.
  void setFineReduction(int reduction);
  // Width in degrees at which the fine search stops; 1 or more: no fine search.
  void setAccuracy(double accuracy) { m_accuracy = accuracy; }
  // Horizontal over vertical resolution; throws std::invalid_argument unless positive.
  void setResolutionRatio(double ratio);

  Skew findSkew(const BinaryImage& image) const;

 private:
  double scoreAngle(const BinaryImage& reduced, BinaryImage& skewed, double angle) const;

  double m_maxAngle = 7.0;
  double m_minAngle = 0.1;
  double m_accuracy = 0.1;
  double m_resolutionRatio = 1.0;
  int m_coarseReduction = 2;
  int m_fineReduction = 1;
};

}  // namespace imageproc
