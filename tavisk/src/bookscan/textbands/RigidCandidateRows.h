#pragma once

// The candidate text rows of the rigid-band stage, found three independent ways on the
// 1600-column page: native rows regrouped into whole glyphs by the page's glyph pitch (mode 0
// with fragments of one line merged, mode 1 keeping the native extent), and rows re-traced from
// column ink profiles along each row's fitted centre line. Also the glyph-sized component boxes
// of the page interior, which the band solver attaches to the bands.

#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/textrows/NativeTextRows.h"

namespace quendal::bookscan {

// Grey, Otsu inverted (ink 255), optionally closed with a 3 x 3 rectangle.
cv::Mat rigidBandInkImage(const cv::Mat& page, bool closed);

// The 8-connected components of an ink image, found again from a glyph's exact box.
class GlyphComponentLookup {
 public:
  explicit GlyphComponentLookup(const cv::Mat& ink);
  // The first label whose box centre lies within 0.1 of centreX with the glyph's top and
  // height; 0 when there is none.
  int find(const NativeRowGlyph& glyph) const;
  cv::Rect box(int label) const;

 private:
  cv::Mat stats;
  std::vector<std::vector<int>> labelsByTop;
};

NativeTextRows findRigidCandidateRows(const cv::Mat& page, int mode);

// Joins pieces of one printed line unless a column gutter separates them; sorts by centreY.
void mergeRowFragments(NativeTextRows& rows);

NativeTextRows traceInkRows(const cv::Mat& page);

std::vector<cv::Rect> findGlyphComponentBoxes(const cv::Mat& page, double glyphHeight);

}  // namespace quendal::bookscan
