/*
 * Supplies the text and geometry helpers of the observation code. The UTF-8 decoder checks each
 * sequence and yields whole code points, and trimming works on its output, so white space of
 * several bytes is removed as one unit. The geometry helpers belong together: the frame computed
 * from a measurement is the one to pass on when asking for that glyph's centre.
 */
#include "bookscan/native/observations/NativeObservations.h"

#include <stdexcept>

#include "bookscan/native/observations/UnicodeClasses.h"

namespace quendal::bookscan::native_observation {

std::string rowText(const ObservedTextRow& row) {
  std::string text;
  for (const std::string& character : row.recognition.characters) text += character;
  return text;
}

std::vector<uint32_t> utf8CodePoints(const std::string& text) {
  std::vector<uint32_t> points;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i++]);
    if (lead < 0x80) {
      points.push_back(lead);
      continue;
    }
    if (lead < 0xC0) throw std::runtime_error("Invalid UTF-8 character");
    const int continuations = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The lead byte gives its low bits and each continuation six more: E4 B8 80 starts as 4,
    // becomes 0x138, then 0x4E00.
    uint32_t value = lead & (lead < 0xE0 ? 0x1F : lead < 0xF0 ? 0x0F : 0x07);
    for (int k = 0; k < continuations; ++k, ++i) {
      if (i >= text.size()) throw std::runtime_error("Truncated UTF-8 character");
      const auto next = static_cast<uint8_t>(text[i]);
      if (next < 0x80 || next > 0xBF) throw std::runtime_error("Invalid UTF-8 continuation");
      value = (value << 6) | (next & 0x3F);
    }
    // Surrogate halves fit the three-byte pattern but are not characters.
    if ((value > 0xD7FF && value < 0xE000) || value > 0x10FFFF)
      throw std::runtime_error("Invalid Unicode point");
    points.push_back(value);
  }
  return points;
}

std::vector<uint32_t> trimmedCodePoints(const std::string& text) {
  std::vector<uint32_t> points = utf8CodePoints(text);
  while (!points.empty() && isWhiteSpace(points.back())) points.pop_back();
  size_t start = 0;
  while (start < points.size() && isWhiteSpace(points[start])) ++start;
  points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(start));
  return points;
}

GlyphFrame glyphFrame(const GlyphMeasurement& m) {
  // With all six affine values zero the frame is a plain scaling: a 30-pixel box on a 60-pixel
  // template gives 0.5.
  const double sx = static_cast<double>(m.box.width) / m.templateSize.width;
  const double sy = static_cast<double>(m.box.height) / m.templateSize.height;
  const std::array<double, 6>& p = m.affine;
  return {(1.0 + p[4]) * sx, p[5] * sy, p[2] * sx, (1.0 + p[1]) * sy};
}

cv::Point2d glyphCentre(const GlyphMeasurement& m, const GlyphFrame& j) {
  const std::array<double, 6>& p = m.affine;
  // Starts from the middle pixel of the box, adds the fitted shift and takes off the centre
  // offset, which the frame first turns from template units into page pixels.
  return {m.box.x + (m.box.width - 1) / 2.0 + p[3] - (j[0] * m.centreDx + j[1] * m.centreDy),
          m.box.y + (m.box.height - 1) / 2.0 + p[0] - (j[2] * m.centreDx + j[3] * m.centreDy)};
}

}  // namespace quendal::bookscan::native_observation
