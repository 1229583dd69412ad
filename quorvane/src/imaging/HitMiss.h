#pragma once

#include <QPoint>
#include <vector>

#include "imaging/BinaryImage.h"

namespace imageproc {

// Black at P exactly when src(P + h) is black for every hit h and src(P + m) is white for
// every miss m; outside the source every pixel has the surroundings' colour. Null for a
// null source.
BinaryImage hitMissMatches(const BinaryImage& src, BWColor srcSurroundings,
                           const std::vector<QPoint>& hits, const std::vector<QPoint>& misses);

// Pattern of patternWidth x patternHeight characters, row by row: 'X' black, ' ' white,
// '?' any, '+' white that becomes black, '-' black that becomes white. The first '+' or '-'
// is the origin. All matches are found before any pixel changes.
void hitMissReplace(BinaryImage& image, BWColor imageSurroundings, const char* pattern,
                    int patternWidth, int patternHeight);

}  // namespace imageproc
