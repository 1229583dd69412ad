#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include "imaging/Brick.h"
#include "imaging/GrayImage.h"

namespace imageproc {

// Grey brick morphology on 8-bit grey images. Ink is dark: dilation spreads the darkest
// level (a minimum filter), erosion the lightest (a maximum filter). Pixels outside the
// source have the level srcSurroundings; the result has dstArea's size.

// result(P) = minimum over the brick's offsets b of src(P - b).
GrayImage dilateGray(const QImage& src, const Brick& brick, const QRect& dstArea,
                     unsigned char srcSurroundings);
GrayImage dilateGray(const QImage& src, const Brick& brick, unsigned char srcSurroundings);
// The same into result, whose pixels are reused when it has dstArea's size and shares them
// with no other image: repeated calls then touch no fresh memory.
void dilateGray(const QImage& src, const Brick& brick, const QRect& dstArea,
                unsigned char srcSurroundings, GrayImage& result);

// result(P) = maximum over the brick's offsets b of src(P - b).
GrayImage erodeGray(const QImage& src, const Brick& brick, const QRect& dstArea,
                    unsigned char srcSurroundings);
GrayImage erodeGray(const QImage& src, const Brick& brick, unsigned char srcSurroundings);
void erodeGray(const QImage& src, const Brick& brick, const QRect& dstArea,
               unsigned char srcSurroundings, GrayImage& result);

// Erosion, then dilation with the flipped brick.
GrayImage openGray(const QImage& src, const QSize& brickSize, const QRect& dstArea,
                   unsigned char srcSurroundings);
GrayImage openGray(const QImage& src, const QSize& brickSize, unsigned char srcSurroundings);

// Dilation, then erosion with the flipped brick.
GrayImage closeGray(const QImage& src, const QSize& brickSize, const QRect& dstArea,
                    unsigned char srcSurroundings);
GrayImage closeGray(const QImage& src, const QSize& brickSize, unsigned char srcSurroundings);

}  // namespace imageproc
