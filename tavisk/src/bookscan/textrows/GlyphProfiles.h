#pragma once

// The glyph profile trace of a text row: at every sample, the ink of the glyphs between the
// row's neighbours, followed by five lines (ink centre, 12 % and 88 % cumulative ink, first and
// last inked row). The residual corrections accept a change only where these lines do not get
// worse, so that a row is judged by its glyphs and not by its tracked centre alone.

#include <vector>

#include "bookscan/textrows/GlyphMask.h"
#include "bookscan/textrows/TextRows.h"

namespace quendal::bookscan {

// Every line holds one (x, y) point per measured sample, in sample order.
struct GlyphProfileTrace {
  TextRow centroidLine;
  TextRow upperLine;
  TextRow lowerLine;
  TextRow topLine;
  TextRow bottomLine;
  std::vector<double> inkSums;
};

// rows: the page's whole row list, which bounds each sample's window by the rows above and
// below. singleColumn reads one pixel column per sample (samples without ink are dropped);
// otherwise a 37-column strip, which reports the sample's own y when it holds 15 ink pixels or
// fewer.
GlyphProfileTrace measureGlyphProfiles(const TextRow& row, const GlyphMask& glyphMask,
                                       const TextRows& rows, bool singleColumn);

}  // namespace quendal::bookscan
