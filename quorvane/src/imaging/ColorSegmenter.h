#pragma once

#include <QImage>

#include "core/Dpi.h"
#include "imaging/BinaryImage.h"
#include "imaging/GrayImage.h"

namespace imageproc {

// Colours the black pixels of a bi-level page with the source's colours, segment by segment:
// dark parts of the source split by which channels are dark, noise segments dropped, the rest
// grown over the mask, every black pixel painted with its segment's mean colour.
class ColorSegmenter {
 public:
  ColorSegmenter(const Dpi& dpi, int noiseReduction, int redThresholdAdjustment,
                 int greenThresholdAdjustment, int blueThresholdAdjustment);

  // RGB32/ARGB32 sources give RGB32; a grey Indexed8 source gives 8-bit grey.
  QImage segment(const BinaryImage& mask, const QImage& image) const;
  GrayImage segment(const BinaryImage& mask, const GrayImage& image) const;

 private:
  QImage segmentColor(const BinaryImage& mask, const QImage& image) const;

  Dpi m_dpi;
  int m_noiseReduction;
  int m_redThresholdAdjustment;
  int m_greenThresholdAdjustment;
  int m_blueThresholdAdjustment;
};

}  // namespace imageproc
