#pragma once

// Short lines (headings, paragraph ends, page numbers) measured from the source itself: the
// stretch of the row that is the short line, its shear confirmed by the vertical strokes of
// the grey page, and a level line fitted from the line's own stroke boxes.

#include <array>
#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/glyphs/GlyphAtlas.h"
#include "bookscan/glyphs/GlyphSearch.h"

namespace quendal::bookscan {

struct ShortLevelFit {
  double centreX = 0.0;
  double centreY = 0.0;
  double shear = 0.0;
  double boxHeight = 0.0;
  double halfSpan = 1.0;
  // y = centreY + levelC0 + levelC1 t + levelC2 t^2, t = (x - centreX) / halfSpan
  double levelC0 = 0.0;
  double levelC1 = 0.0;
  double levelC2 = 0.0;
  std::vector<double> knotX;
  std::vector<double> knotShear;
  std::int32_t top = 0;
  std::int32_t bottom = 0;
};

// Which edge of a box a slope or a fit follows.
enum class BoxEdge { Top = 0, Bottom = 1, Centre = 2 };

// The short stretch of `row`: the whole row when it is 2.5 to 8 heights long, else the one ink
// run that covers every reliable glyph. `support` is a copy of the row with that left and right.
bool findShortRowSupport(const cv::Mat& gray, const GlyphRow& row, bool majoritySans,
                         GlyphRow& support, const cv::Mat& ink, const GlyphAtlas& atlas);

// The shear of a short line's reliable glyphs when the grey strokes confirm it.
bool verifyShortRowShear(const cv::Mat& gray, const GlyphRow& row, bool majoritySans, double& shear,
                         GlyphRow& segment, const cv::Mat& ink, const GlyphAtlas& atlas);

// A level line of 3 to 8 character boxes taken from the ink between bandTop and bandBottom.
bool fitShortLevelRow(const cv::Mat& gray, const cv::Mat& ink, const GlyphRow& row,
                      bool majoritySans, ShortLevelFit& fit, int bandTop, int bandBottom,
                      const GlyphAtlas& atlas);

// Fragments in column order joined into character-sized boxes; only character-sized ones kept.
std::vector<cv::Rect> mergeStrokeBoxes(const std::vector<cv::Rect>& boxes, double size);
double medianPairwiseSlope(const std::vector<cv::Rect>& boxes, double minDistance, BoxEdge edge);
// Least squares in t = (centre x - centreX) / halfSpan, skipping box heldOut (-1: none).
bool fitBoxEdgePolynomial(const std::vector<cv::Rect>& boxes, double centreX, double halfSpan,
                          int degree, int heldOut, BoxEdge edge,
                          std::array<double, 3>& coefficients);
double shearProfileContrast(const cv::Mat& gradient, cv::Point origin, double centreY,
                            double boxHeight, double shear, double fromColumn, double toColumn);
double rmsAboutMedian(const std::vector<double>& values);
void appendIncreasingKnot(ShortLevelFit& fit, double x, double value);

}  // namespace quendal::bookscan
