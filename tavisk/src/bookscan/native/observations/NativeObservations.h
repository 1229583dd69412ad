#pragma once

// What the reader of a page sees of its body text: rows with their recognised text, the boxes
// of single ideographs inside them, those glyphs measured against the glyph atlas, and the
// well-fitted ones (font points) that the surface and field solvers straighten the page with.
// All coordinates are pixels of `page`.

#include <array>
#include <cstdint>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "bookscan/glyphs/GlyphMeasurement.h"
#include "bookscan/native/observations/TextRecognizer.h"

namespace quendal::bookscan::native_observation {

using GlyphMeasurement = GeometryGlyphMeasurement;

struct ObservedGlyph {
  int32_t character = 0;  // code point
  int32_t slot = 0;       // index of that code point in the row's decoded text
  cv::Rect box;
  double confidence = 0.0;
};

// J00, J01, J10, J11.
using GlyphFrame = std::array<double, 4>;

struct FontPoint {
  double x = 0.0;
  double y = 0.0;
  cv::Rect box;
  int32_t character = 0;
  GlyphFrame frame{};
};

struct ObservedTextRow {
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t left = 0;
  int32_t right = 0;
  int32_t proposal = 0;
  double centre = 0.0;
  bool numeric = false;
  RecognizedTextRow recognition;
  cv::Rect crop;
  std::vector<ObservedGlyph> glyphs;
  std::vector<ObservedGlyph> centredGlyphs;  // glyph-grid mode only
  std::vector<GlyphMeasurement> measurements;
  std::vector<FontPoint> fontPoints;
};

struct TextObservations {
  cv::Mat page;
  cv::Mat readingGray;
  cv::Mat ink;
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  std::vector<ObservedTextRow> rows;
  double em = 0.0;
  double pitch = 0.0;
  double threshold = 0.0;
  bool legacy = false;  // made by the glyph-grid pass
  bool multicolumn = false;

  // Reads the candidate rows with the recogniser, keeps the body text and measures its glyphs.
  void observe(TextRecognizer& recognizer);
};

// The recognised characters joined.
std::string rowText(const ObservedTextRow& row);

// std::runtime_error "Invalid UTF-8 character", "Invalid UTF-8 continuation", "Truncated UTF-8
// character" or "Invalid Unicode point" on malformed input; over-long forms pass.
std::vector<uint32_t> utf8CodePoints(const std::string& text);
// Without white space at either end.
std::vector<uint32_t> trimmedCodePoints(const std::string& text);

// The local frame of a measured glyph: its template's pose scaled to the box.
GlyphFrame glyphFrame(const GlyphMeasurement& measurement);
// The page position of the glyph's template anchor.
cv::Point2d glyphCentre(const GlyphMeasurement& measurement, const GlyphFrame& frame);

}  // namespace quendal::bookscan::native_observation
