#pragma once

// Printed characters of a flattened page found without recognition: every text row cut into
// overlapping candidates, each looked up in the atlas by shape and registered against the best
// drawings; a character counts only when one registration is good and clearly beats the others.

#include <array>
#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/glyphs/GlyphAtlas.h"

namespace quendal::bookscan {

struct RowGlyph {
  cv::Rect box;  // tight ink box, page pixels
  int row = 0;
  int entryIndex = -1;             // atlas entry registered to it; -1 for a candidate
  std::array<double, 6> affine{};  // ty, syy, syx, tx, sxx, sxy
  double mse = 1.0;
  double ncc = 0.0;
};

struct GlyphRow {
  int top = 0;
  int bottom = 0;  // exclusive
  int left = 0;
  int right = 0;                 // inclusive
  std::vector<RowGlyph> glyphs;  // registered glyphs, by box x
};

struct GlyphMatch {
  double distance = 0.0;  // 1 - cosine similarity of the descriptors
  int entryIndex = 0;
};

struct GlyphVariant {
  int candidate = 0;
  double shear = 0.0;  // 0 for the candidate as cut
};

// The text rows of findGeometryRows, each with an empty glyph list.
std::vector<GlyphRow> findGlyphRows(const cv::Mat& ink);

// Candidates row by row; `ink` is CV_8UC1 with ink non-zero.
std::vector<RowGlyph> segmentRowGlyphs(const cv::Mat& ink, const std::vector<GlyphRow>& rows);

// Registers the candidates against `atlas` and fills each row's glyphs with its kept,
// non-overlapping registrations. A stop leaves rows and candidates unchanged.
void searchAndRegisterGlyphs(const cv::Mat& gray, const cv::Mat& ink, std::vector<GlyphRow>& rows,
                             std::vector<RowGlyph>& candidates, const GlyphAtlas& atlas);

// The accepted registrations of one candidate, offered in match order: the best score and the
// best score of any other character.
struct GlyphScoreBoard {
  double best = 1.0;
  double rival = 1.0;
  int bestEntry = -1;
  std::uint32_t bestCharacter = 0;
  std::array<double, 6> affine{};
  double mse = 1.0;
  double ncc = 0.0;

  // Registrations under ncc 0.92 or over mse 0.035 are not offered.
  void offer(int entry, std::uint32_t character, const std::array<double, 6>& warp, double mse,
             double ncc);
  // A best that beats the rival by more than 4 %.
  bool decided() const;
};

// A registered glyph the geometry trusts: a drawing at least 0.56 as wide as high, ncc 0.945
// or more, mse 0.025 or less.
bool reliableRowGlyph(const RowGlyph& glyph, const GlyphAtlas& atlas);
// Registered to the sans face.
bool sansRowGlyph(const RowGlyph& glyph, const GlyphAtlas& atlas);

// Keeps, by ascending mse, the glyphs that share no area with one kept before; sorted by x.
std::vector<RowGlyph> keepDisjointGlyphs(std::vector<RowGlyph> glyphs);

}  // namespace quendal::bookscan
