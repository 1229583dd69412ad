#pragma once

#include <array>

class QImage;

namespace imageproc {

class BinaryImage;

// 256 pixel counts indexed by grey level.
class GrayscaleHistogram {
 public:
  GrayscaleHistogram() = default;
  explicit GrayscaleHistogram(const QImage& image);
  // Only pixels whose mask bit is black count; the mask must have the image's size.
  GrayscaleHistogram(const QImage& image, const BinaryImage& mask);

  int operator[](int level) const { return m_bins[level]; }
  int& operator[](int level) { return m_bins[level]; }

 private:
  void countMono(const QImage& image);
  void countMono(const QImage& image, const BinaryImage& mask);

  std::array<int, 256> m_bins{};
};

}  // namespace imageproc
