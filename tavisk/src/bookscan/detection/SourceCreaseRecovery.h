#pragma once

// When the model's spine covers too little of the paper's length, the fold is looked for in the
// photograph itself: anchored on the rows where the model's spine is confident and the page
// classes disagree across it, traced as a smooth dark crease in a narrow band along the spine
// axis and accepted only with support in every quarter and a fold notch at one end. Neural
// confidence is never raised.

#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/detection/PaperSpinePartition.h"

namespace quendal::bookscan::detail {

// Returns q unchanged unless it failed with "no_longitudinal_spine"; a failed recovery returns
// q with its sourceReason set, a success q with the partition replaced.
PaperSpinePartition recoverSourceCrease(const cv::Mat& classProbabilities,
                                        const cv::Mat& spineProbability, const cv::Rect& letterbox,
                                        const cv::Mat& greyCanvas, PaperSpinePartition q);

// Half-width of the crease band for the widest paper row: 4.5 % (halves to even) in 5 .. 16.
int creaseBandHalfWidth(int widestRow);

enum class PaperEnd { top, bottom };

// The warped paper of the rotated frame and the tests the recovery makes on it.
class CreaseFrame {
 public:
  explicit CreaseFrame(const cv::Mat& warpedPaper);

  int widest() const { return widestRow; }
  int width(int row) const { return widths[row]; }
  bool paperAt(int row, int x) const;
  // Paper at (row, x) whose run reaches 0.2 x the widest row to either side of x.
  bool hasTwoSidedPaper(int row, int x) const;
  bool rowHasTwoSidedBand(int row, int firstColumn, int lastColumn) const;
  // The median first paper row met from that end in the columns x - 2 .. x + 2 (at least three
  // of them), or -1.
  int paperEdgeRow(int x, PaperEnd end) const;
  // Both flank columns of the centre column show the paper edge beyond the anchor end by at
  // least 1.5 rows and by less than a tenth of the anchor span b .. d.
  bool endcapSupported(PaperEnd end, int centreColumn, int b, int d) const;

 private:
  cv::Mat paper;
  cv::Mat leftRun, rightRun;  // CV_32S: paper pixels left and right of each pixel in its run
  std::vector<int> widths;
  int widestRow = 0;
};

}  // namespace quendal::bookscan::detail
