#pragma once

#include <QSize>

#include "core/Dpi.h"

// Pixel size and resolution of an image; a resolution component of 1 or less means none is
// recorded.
class ImageMetadata {
 public:
  ImageMetadata() = default;
  ImageMetadata(QSize size, const Dpi& dpi) : m_size(size), m_dpi(dpi) {}

  QSize size() const { return m_size; }
  const Dpi& dpi() const { return m_dpi; }

  bool hasUsableDpi() const;

  // Equal sizes, and equal resolutions unless neither records one.
  bool operator==(const ImageMetadata& other) const;
  bool operator!=(const ImageMetadata& other) const { return !(*this == other); }

 private:
  QSize m_size;
  Dpi m_dpi;
};
