#pragma once

#include <QRgb>

namespace imageproc {

// 11 x red + 16 x green + 5 x blue: 32 times the weighted grey of a colour.
inline int weightedGraySum(QRgb color) {
  return 11 * qRed(color) + 16 * qGreen(color) + 5 * qBlue(color);
}

// The one formula by which a colour becomes a grey level.
inline int grayLevel(QRgb color) { return weightedGraySum(color) >> 5; }

}  // namespace imageproc
