#pragma once

// Camera maps of mixed pages (text beside pictures): resampling a map to another grid, taking a
// candidate map only at the pictures or only away from them, and the audit every candidate map
// of such a page passes before the page driver keeps it. Maps are CV_32FC2, output to source.

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>

#include "bookscan/native/gcs/GcsFeatures.h"

namespace quendal::bookscan::native_spread {

struct MixedPageMapAudit {
  bool accepted = false;
  double paperCoverage = 0;    // share of the eroded paper that the map's output covers
  double pictureCoverage = 0;  // share of the pictures on that paper that it covers
  double minScale = 0;         // smallest singular value of the candidate relative to the base
  double maxScale = 0;         // largest one
  double maxDisplacement = 0;  // largest candidate-to-base distance over the base's diagonal
  std::string reason;
};

// Bilinear, corner-aligned: the grid corners keep the source corners' values, which are not
// rescaled. Positions in double, fractions in float. Assertion error unless the source is
// CV_32FC2 with more than one row and column and the size is wider and taller than 1.
cv::Mat resizeCameraMap(const cv::Mat& source, cv::Size size);

// The candidate on the pictures (outputPictureMask, output size), fading out over R pixels
// around them and towards the map border, no pixel moved further than 3 % of the long side.
// An empty mask gives the base.
cv::Mat boundedIllustrationMap(const cv::Mat& base, const cv::Mat& candidate,
                               const cv::Mat& outputPictureMask, double weight);

// The refined map away from the pictures and the map border; pictures and the outermost border
// keep the base, no pixel moves further than 1.8 % of the long side.
cv::Mat protectedMixedTextMap(const cv::Mat& base, const cv::Mat& refined,
                              const cv::Mat& outputPictureMask, double weight);

// Bad input gives a verdict; only maps that resizeCameraMap refuses after the validity test
// (a base of another type, a map one pixel thin) throw its assertion error.
MixedPageMapAudit auditMixedPageMap(const cv::Mat& candidate, const cv::Mat& base,
                                    const cv::Mat& paperMask, const cv::Mat& sourcePictureMask);

// A straightened camera map of a mixed page's text rows, for protectedMixedTextMap to blend in.
struct MixedTextRowRefinement {
  cv::Mat refinedMap;        // CV_32FC2 of the map's size; empty: no correction proposed
  int32_t rows = 0;          // text rows that built refinedMap (0 when it is empty)
  double maxCorrection = 0;  // largest absolute vertical correction, output pixels
};

// Measures the rows of `gray` (the page rendered through `map`, CV_8UC1 of its size) away from
// `outputPictureMask` and moves each one vertically onto its mean height. The lines come from the
// glyphs themselves in glyph-row mode (after a full-page text surface), else from the page
// camera model's feature extractor. Too little evidence or rows already straight give an empty
// map. Assertion error unless `gray` is CV_8UC1 and `map` CV_32FC2 of its size, two rows or more.
MixedTextRowRefinement refineMixedTextRows(const cv::Mat& gray, const cv::Mat& outputPictureMask,
                                           const cv::Mat& map, bool glyphRowMode);

// The straightening of refineMixedTextRows from lines already found in the page's rendering
// (`features`, working pixels at `features.scale`), for `map`: CV_32FC2, two rows or more.
MixedTextRowRefinement straightenFeatureRows(const native_gcs::GcsFeatures& features,
                                             const cv::Mat& map, bool glyphRowMode);

// Text lines straight from the glyphs of `gray` (CV_8UC1) away from `pictureMask` (empty or its
// size): rows of glyph boxes found in a height profile, each box one point, in page pixels. Only
// `scale`, `em`, `blockCount`, `hasReliableLines` and `lines` are set; fewer than 80 usable
// glyphs give em 20 and no lines.
native_gcs::GcsFeatures extractGlyphRowFeatures(const cv::Mat& gray, const cv::Mat& pictureMask);

// Share of the mask's pixels that the canvas covers; 1 for an empty mask.
double maskCoverageFraction(const cv::Mat& canvas, const cv::Mat& mask);

}  // namespace quendal::bookscan::native_spread
