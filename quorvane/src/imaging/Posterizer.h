#pragma once

#include <QImage>
#include <cstdint>

namespace imageproc {

// Reduces a page to a few flat tones: optionally stretched to the full range, bucketed into
// `level` steps per channel, each bucket painted with its most frequent colour, near-grey
// buckets optionally forced to pure black or white.
class Posterizer {
 public:
  Posterizer(uint32_t level, bool normalizationEnabled, bool forceBlackAndWhite,
             int normalizeBlackLevel, int normalizeWhiteLevel);

  QImage posterize(const QImage& image) const;

  // The image as Indexed8 when it has at most 256 colours, else unchanged.
  static QImage buildPalette(const QImage& image);

 private:
  uint32_t m_level;
  bool m_normalizationEnabled;
  bool m_forceBlackAndWhite;
  int m_normalizeBlackLevel;
  int m_normalizeWhiteLevel;
};

}  // namespace imageproc
