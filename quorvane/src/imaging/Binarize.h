#pragma once

#include <QImage>
#include <QSize>

#include "imaging/BinaryImage.h"
#include "imaging/BinaryThreshold.h"

namespace imageproc {

// The image at Otsu's threshold of its histogram.
BinaryImage binarizeOtsu(const QImage& image);

// The mean of the midpoints of (darkest level within maxEdgeWidth, level) over the pixels at
// least minEdgeMagnitude lighter than that darkest level: a threshold halfway across edges.
// 128 when no pixel qualifies.
BinaryThreshold mokjiThreshold(const QImage& image, unsigned maxEdgeWidth,
                               unsigned minEdgeMagnitude);
BinaryImage binarizeMokji(const QImage& image, unsigned maxEdgeWidth, unsigned minEdgeMagnitude);

BinaryImage binarizePeakThreshold(const QImage& image);

// Sauvola: black where m * (1 + k * (s / 128 - 1)) exceeds the level, with m and s the mean
// and deviation of the window around the pixel. Null for a null image.
BinaryImage binarizeSauvola(const QImage& image, QSize windowSize, double k);

// Wolf: levels below lowerBound are black, above upperBound white; between them black where
// m - (m - M) * (1 - s / R) * k exceeds the level, with M the darkest level of the image and
// R the largest window deviation. Null for a null image.
BinaryImage binarizeWolf(const QImage& image, QSize windowSize, unsigned char lowerBound,
                         unsigned char upperBound, double k);

}  // namespace imageproc
