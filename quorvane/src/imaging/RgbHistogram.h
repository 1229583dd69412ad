#pragma once

#include <QImage>
#include <array>

#include "imaging/BinaryImage.h"

namespace imageproc {

// Red, green and blue level counts of the RGB32/ARGB32 pixels that a mask selects (black).
class RgbHistogram {
 public:
  RgbHistogram(const QImage& image, const BinaryImage& mask);

  const std::array<int32_t, 256>& redChannel() const { return m_red; }
  const std::array<int32_t, 256>& greenChannel() const { return m_green; }
  const std::array<int32_t, 256>& blueChannel() const { return m_blue; }

 private:
  std::array<int32_t, 256> m_red{};
  std::array<int32_t, 256> m_green{};
  std::array<int32_t, 256> m_blue{};
};

}  // namespace imageproc
