#pragma once

class QImage;

namespace imageproc {

class GrayscaleHistogram;

// A grey level: in conversions a pixel strictly darker than the threshold becomes black.
class BinaryThreshold {
 public:
  constexpr explicit BinaryThreshold(int threshold) : m_threshold(threshold) {}

  constexpr operator int() const { return m_threshold; }

  // Otsu's threshold: the levels up to the best split of the histogram become black.
  static BinaryThreshold otsuThreshold(const GrayscaleHistogram& histogram);
  static BinaryThreshold otsuThreshold(const QImage& image);

  // Three quarters of the way from the dark peak to the light peak.
  static BinaryThreshold peakThreshold(const GrayscaleHistogram& histogram);
  static BinaryThreshold peakThreshold(const QImage& image);

 private:
  int m_threshold;
};

}  // namespace imageproc
