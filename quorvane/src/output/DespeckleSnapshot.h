#pragma once

#include <QImage>

#include "core/Dpi.h"
#include "imaging/BinaryImage.h"

class DebugImages;
class TaskStatus;

namespace output {

// The despeckle preview: the page with what despeckling removed painted red, in a red halo
// fading with the distance, and its downscaled copy. Both null for a null page.
struct DespeckleVisualization {
  QImage image;
  QImage downscaledImage;
};

// A despeckled page as it was before despeckling, from which any level is tried again without
// processing the page: the page with its speckles put back, its pure black content, and the
// speckles of one level.
class DespeckleSnapshot {
 public:
  DespeckleSnapshot() = default;
  // Throws std::bad_alloc when the page cannot be held in 32-bit RGB, std::invalid_argument
  // when the speckles are not of the page's size.
  DespeckleSnapshot(const QImage& outputImage, const imageproc::BinaryImage& speckles, double level,
                    const Dpi& dpi);

  // The speckles of another level; the snapshot's own level costs nothing. Cancellation
  // passes through.
  DespeckleSnapshot redespeckle(double level, const TaskStatus& status,
                                DebugImages* debugImages) const;
  DespeckleVisualization visualize() const;

  // The page with its speckles put back.
  QImage image() const;
  const imageproc::BinaryImage& speckles() const { return m_speckles; }
  double level() const { return m_level; }

 private:
  // 32-bit, unless the page is pure black and white: then its pure black is all there is.
  QImage m_image;
  bool m_bilevel = false;
  imageproc::BinaryImage m_allBlack;
  imageproc::BinaryImage m_speckles;
  Dpi m_dpi;
  double m_level = 0.0;
};

// Paints the speckles red into the 32-bit image, with a halo of radius 45 pixels at 600 dpi
// whose tint falls from 0.7 to 0 with the squared distance; pure black stays black.
void colorizeSpeckles(QImage& image, const imageproc::BinaryImage& speckles, const Dpi& dpi);

}  // namespace output
