#pragma once

// What a pixel near the bottom of a flattened page shows in the photograph: a printed stroke,
// flat paper, dark outside material reaching past the page outline, or the residue of the
// paper's physical edge. Answers are remembered per band pixel for the one crop call.

#include <opencv2/core.hpp>

#include "bookscan/finishing/BottomMarginContext.h"

namespace quendal::bookscan {

class BottomMarginPixelTests {
 public:
  // The context's band, quantities and outside statistics must be set; it must outlive this.
  explicit BottomMarginPixelTests(const BottomMarginContext& context);

  bool sourceStrokeAt(int x, int y);
  bool flatSourceAt(int x, int y) const;
  bool exteriorRayReaches(int x, int y, bool sideways) const;
  bool exteriorFloodReaches(int x, int y) const;
  bool exteriorConnected(int x, int y, bool side);
  // mode 0: either side of an edge; mode 1: only beyond it, with the stricter walk.
  bool physicalEdgeResidueAt(int x, int y, int mode);

  // Written by a mode-0 residue success; 0 until then.
  float edgeOffset(int x, int y) const { return planeValue(offsetPlane, x, y); }
  float edgePaperLuma(int x, int y) const { return planeValue(paperLumaPlane, x, y); }
  // Sideways ray of the exterior cache (evaluated once).
  bool sidewaysExterior(int x, int y);

 private:
  struct ResiduePeak {
    double strength, offset;
  };
  bool downwardExterior(int x, int y);
  bool residuePeakHolds(int x, int y, int mode, cv::Point2f p, const uint8_t* centre, cv::Point2f u,
                        cv::Point2f n, const ResiduePeak& peak, double& paperLuma);
  uint8_t& memo(cv::Mat& plane, int x, int y);
  float planeValue(const cv::Mat& plane, int x, int y) const {
    return plane.empty() ? 0.0f : plane.at<float>(y - c.bandTop, x);
  }

  const BottomMarginContext& c;
  cv::Mat strokeCache, exteriorDown, exteriorSideways, residueCache[2];
  cv::Mat offsetPlane, paperLumaPlane;
};

}  // namespace quendal::bookscan
