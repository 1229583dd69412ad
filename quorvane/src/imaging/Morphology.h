#pragma once

#include <QRect>
#include <QSize>

#include "imaging/BinaryImage.h"
#include "imaging/Brick.h"

namespace imageproc {

// Bi-level brick morphology. Ink is black: dilation spreads black, erosion spreads white.
// srcSurroundings is the colour of the pixels outside the source; the result has dstArea's
// size and its pixel (0, 0) stands for source position dstArea.topLeft().

// result(P) = OR over the brick's offsets b of src(P - b).
BinaryImage dilateBrick(const BinaryImage& src, const Brick& brick, const QRect& dstArea,
                        BWColor srcSurroundings);
BinaryImage dilateBrick(const BinaryImage& src, const Brick& brick, BWColor srcSurroundings);

// result(P) = AND over the brick's offsets b of src(P - b).
BinaryImage erodeBrick(const BinaryImage& src, const Brick& brick, const QRect& dstArea,
                       BWColor srcSurroundings);
BinaryImage erodeBrick(const BinaryImage& src, const Brick& brick, BWColor srcSurroundings);

// Erosion, then dilation with the flipped brick.
BinaryImage openBrick(const BinaryImage& src, const QSize& brickSize, const QRect& dstArea,
                      BWColor srcSurroundings);
BinaryImage openBrick(const BinaryImage& src, const QSize& brickSize, BWColor srcSurroundings);

// Dilation, then erosion with the flipped brick.
BinaryImage closeBrick(const BinaryImage& src, const QSize& brickSize, const QRect& dstArea,
                       BWColor srcSurroundings);
BinaryImage closeBrick(const BinaryImage& src, const QSize& brickSize, BWColor srcSurroundings);

// src AND NOT opening: the black details smaller than the brick.
BinaryImage whiteTopHatTransform(const BinaryImage& src, const QSize& brickSize,
                                 const QRect& dstArea, BWColor srcSurroundings);
BinaryImage whiteTopHatTransform(const BinaryImage& src, const QSize& brickSize,
                                 BWColor srcSurroundings);

// closing AND NOT src: the white details smaller than the brick.
BinaryImage blackTopHatTransform(const BinaryImage& src, const QSize& brickSize,
                                 const QRect& dstArea, BWColor srcSurroundings);
BinaryImage blackTopHatTransform(const BinaryImage& src, const QSize& brickSize,
                                 BWColor srcSurroundings);

}  // namespace imageproc
