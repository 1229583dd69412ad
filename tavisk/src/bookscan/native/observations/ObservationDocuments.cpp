/*
 * Turns text observations into two JSON documents that share one row layout. A common row writer
 * opens each row object, puts the header keys first and lets a callback add the rest, so both
 * documents number and describe rows alike. The report lists glyphs, font points and measurements,
 * while the surface input carries font points and bare ink boxes and is first checked for enough
 * text of the right kind.
 */
#include "bookscan/native/observations/ObservationDocuments.h"

#include <cmath>
#include <stdexcept>

#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/observations/UnicodeClasses.h"

namespace quendal::bookscan::native_observation {
namespace {

// Rows of mostly non-Chinese text among the body rows mean tables or several fields, which the
// text-surface solver cannot straighten.
void checkBodyText(const TextObservations& o) {
  // Numeric rows count neither as body nor as foreign, so page numbers cannot tip the decision.
  int body = 0, foreign = 0;
  for (const ObservedTextRow& row : o.rows) {
    if (row.numeric) continue;
    ++body;
    int alphanumeric = 0, ideographs = 0;
    for (uint32_t point : utf8CodePoints(rowText(row))) {
      // Punctuation and spaces are left out of the share, so a heavily punctuated Chinese row is
      // not taken for a foreign one.
      if (!isAlphanumeric(point)) continue;
      ++alphanumeric;
      ideographs += isIdeograph(point) ? 1 : 0;
    }
    // Rows of up to seven letters, digits or ideographs are too short to judge. With eight, five
    // ideographs give 0.625 and count as foreign, while six give 0.75 and pass.
    if (alphanumeric > 7 && static_cast<double>(ideographs) / alphanumeric < 0.72) ++foreign;
  }
  if (body <= 4) throw std::runtime_error("too little reliable body text");
  // The limit is a fifth of the body rows, rounded up, but at least three: 12 body rows are
  // refused at 3 foreign ones, 21 at 5.
  if (foreign >= std::max(3, static_cast<int>(std::ceil(0.2 * body))))
    throw std::runtime_error(
        "mixed table/multiple-field layout requires a separate geometry model");
}

}  // namespace

void writeBox(cv::FileStorage& document, const cv::Rect& box) {
  document << "[" << box.x << box.y << box.width << box.height << "]";
}

// Leaves the row object open, so the caller must have written the opening brace and must close it
// after its own keys.
void writeRowHeader(cv::FileStorage& document, const ObservedTextRow& row, int index) {
  document << "row" << index << "proposal" << row.proposal << "top" << row.top << "bottom"
           << row.bottom << "left" << row.left << "right" << row.right << "centre" << row.centre;
  native_spread::writeText(document, "text", rowText(row));
  document << "score" << row.recognition.confidence << "numeric" << (row.numeric ? 1 : 0);
}

namespace {

// The "rows" list: each row its header and then what `writeBody` writes of it.
template <typename WriteBody>
void writeRows(cv::FileStorage& document, const TextObservations& observations,
               WriteBody writeBody) {
  document << "rows"
           << "[";
  for (size_t r = 0; r < observations.rows.size(); ++r) {
    const ObservedTextRow& row = observations.rows[r];
    document << "{";
    writeRowHeader(document, row, static_cast<int>(r));
    // The callback writes to the same storage through its own reference, so it has to close every
    // list it opens before it returns.
    writeBody(row);
    document << "}";
  }
  document << "]";
}

void writeFontPoints(cv::FileStorage& document, const ObservedTextRow& row, bool withCharacter) {
  document << "font_points"
           << "[";
  for (const FontPoint& point : row.fontPoints) {
    document << "{"
             << "x" << point.x << "y" << point.y;
    // The surface input leaves the character out; the frame is in neither document.
    if (withCharacter) document << "character" << point.character;
    document << "box";
    writeBox(document, point.box);
    document << "}";
  }
  document << "]";
}

}  // namespace

void writeObservations(const TextObservations& observations, cv::FileStorage& document) {
  document << "width" << observations.page.cols << "height" << observations.page.rows << "em"
           << observations.em << "pitch" << observations.pitch << "threshold"
           << observations.threshold << "multicolumn" << (observations.multicolumn ? 1 : 0);
  writeRows(document, observations, [&](const ObservedTextRow& row) {
    document << "glyphs"
             << "[";
    for (const ObservedGlyph& glyph : row.glyphs) {
      document << "{"
               << "character" << glyph.character << "slot" << glyph.slot << "confidence"
               << glyph.confidence << "box";
      writeBox(document, glyph.box);
      document << "}";
    }
    document << "]";
    writeFontPoints(document, row, true);
    document << "measurements"
             << "[";
    // Glyphs the matcher did not find have no entry here, so the positions in this list need not
    // match those in "glyphs".
    for (const GlyphMeasurement& m : row.measurements) {
      document << "{"
               << "character" << m.codePoint << "cosine" << m.ncc << "mse" << m.mse << "pose"
               << "[";
      for (double value : m.affine) document << value;
      document << "]"
               << "box";
      writeBox(document, m.box);
      document << "}";
    }
    document << "]";
  });
}

void writeSurfaceInput(const TextObservations& observations, int side, cv::FileStorage& document) {
  checkBodyText(observations);
  document << "threshold" << observations.threshold << "em" << observations.em << "side" << side
           << "frozen_axes" << 1 << "preserve_heading" << 0;
  writeRows(document, observations, [&](const ObservedTextRow& row) {
    writeFontPoints(document, row, false);
    document << "ink_boxes"
             << "[";
    // Takes in the boxes of all cut glyphs, also those whose measurement was too poor for a font
    // point.
    for (const ObservedGlyph& glyph : row.glyphs) writeBox(document, glyph.box);
    document << "]";
  });
}

}  // namespace quendal::bookscan::native_observation
