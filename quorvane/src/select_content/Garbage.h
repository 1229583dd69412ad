#pragma once

#include <QRect>

#include "imaging/BinaryImage.h"
#include "imaging/SquaredDistanceMap.h"

namespace select_content {

// What the content box trimming counts as junk: shadow remnants and strips already cut off,
// with the image borders that count as junk too. The distance map is rebuilt only when asked
// for after a change.
class Garbage {
 public:
  // borders: imageproc::SquaredDistanceMap::Borders flags.
  Garbage(const imageproc::BinaryImage& image, int borders);

  // Adds the black pixels of the image inside the rect.
  void add(const imageproc::BinaryImage& image, const QRect& rect);

  const imageproc::BinaryImage& image() const { return m_image; }
  // Squared distance of every pixel to the nearest junk pixel or junk border.
  const imageproc::SquaredDistanceMap& distanceMap();

 private:
  imageproc::BinaryImage m_image;
  imageproc::SquaredDistanceMap m_distanceMap;
  int m_borders;
  bool m_stale = true;
};

}  // namespace select_content
