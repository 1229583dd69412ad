#pragma once

// Printed text of a flattened page measured for the geometry stages: the bands of text rows
// in an ink image, and guided glyphs (character and box known) registered against the system
// fonts' drawings of their characters.

#include <array>
#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

struct GeometryRow {
  int top = 0;
  int bottom = 0;  // exclusive
  int left = 0;
  int right = 0;  // inclusive
};

struct GuidedGlyph {
  int id = 0;
  int codePoint = 0;
  cv::Rect box;
  std::uint64_t callerData = 0;  // the caller's own; never read here
};

struct GeometryGlyphMeasurement {
  bool found = false;
  int id = 0;
  int codePoint = 0;
  int entryIndex = 0;
  cv::Rect box;
  cv::Size templateSize;
  double centreDx = 0.0;
  double centreDy = 0.0;
  std::array<double, 6> affine{};  // ty, syy, syx, tx, sxx, sxy
  double ncc = 0.0;
  double mse = 0.0;
};

// Non-zero pixels of the CV_8UC1 image are ink.
TAVISK_API std::vector<GeometryRow> findGeometryRows(const cv::Mat& ink);

// One result per request, in request order. Throws "Invalid guided glyph bounds" for a box
// that is empty or leaves the image.
TAVISK_API std::vector<GeometryGlyphMeasurement> measureGeometryGlyphs(
    const cv::Mat& gray, const std::vector<GuidedGlyph>& guided);

// A quarter of the hardware threads (8 from 16 threads on), or QUENDAL_BOOKSCAN_GLYPH_WORKERS
// when it holds a whole decimal number from 1 to 8.
int glyphMeasurementWorkers(unsigned hardwareThreads);

}  // namespace quendal::bookscan
