#pragma once

#include <QImage>
#include <QRect>

namespace imageproc {

// Copies srcRect of src onto dstRect of dst; both images of one format, both rectangles of
// one size and inside their images. 1-bit images may start at any bit.
void drawOver(QImage& dst, const QRect& dstRect, const QImage& src, const QRect& srcRect);

}  // namespace imageproc
