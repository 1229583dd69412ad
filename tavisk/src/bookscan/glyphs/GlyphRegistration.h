#pragma once

// Affine registration of one grey glyph crop against an atlas drawing of its character.

#include <array>
#include <opencv2/core.hpp>

#include "bookscan/glyphs/GlyphAtlas.h"

namespace quendal::bookscan {

// A crop's normalised ink and its central differences, padded by 10 pixels on every side.
struct PreparedGlyph {
  cv::Mat ink;
  cv::Mat gradX;
  cv::Mat gradY;
};

// Template pixel (x, y) of the padded grid maps to x + tx + sxx (x - cx) + sxy (y - cy),
// y + ty + syx (x - cx) + syy (y - cy), about the grid's centre (cx, cy).
struct GlyphRegistration {
  double ty = 0.0;
  double syy = 0.0;
  double syx = 0.0;
  double tx = 0.0;
  double sxx = 0.0;
  double sxy = 0.0;
  double mse = 0.0;
  double ncc = 0.0;
};

// Grey level at fraction q of the n pixels a 256-bin histogram counts, interpolated by rank.
double histogramPercentile(const std::array<int, 256>& histogram, int count, double q);

// Ink near 1 and paper 0 between the crop's 5 % and 95 % grey levels; faint values become 0.
cv::Mat normalizeInk(const cv::Mat& grayCrop);

PreparedGlyph prepareGlyphCrop(const cv::Mat& grayCrop);

// Bilinear sample with x held to [0, width - 1.001] and y to [0, height - 1.001].
float sampleBilinear(const cv::Mat& image, double x, double y);
std::array<float, 3> samplePrepared(const PreparedGlyph& prepared, double x, double y);

GlyphRegistration registerGlyph(const cv::Mat& grayCrop, const GlyphAtlasEntry& entry,
                                const PreparedGlyph& prepared);

}  // namespace quendal::bookscan
