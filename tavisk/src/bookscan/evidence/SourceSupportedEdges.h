#pragma once

// Checking an automatically fitted page against the photograph: where the source shows a
// continuous paper boundary that contradicts the fitted bottom edge, the edge is replaced, but
// only when the page keeps all credible ink and still admits a nonfolding surface.

#include <array>
#include <opencv2/core.hpp>
#include <string>

#include "bookscan/evidence/PaperEdgeProfile.h"
#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/surface/BookPageSurface.h"

namespace quendal::bookscan {

struct SourceBoundaryRepair {
  bool applied = false;
  bool retainedExisting = false;  // explicit curves, which this evidence never overrides
  bool inkRejected = false;
  bool failed = false;  // an exception ended the step; message carries its text
  double elapsedMs = 0;
  double inkLossFraction = 0;
  std::array<SourceEdgeEvidence, 4> edgeEvidence{};  // top, right, bottom, left
  std::string message;
};

// source: BGR8. The surface changes only on acceptance, all at once. Never throws: failures,
// a stop included, end in `failed`; a stop stays in force for the caller's next check.
SourceBoundaryRepair proposeSourceSupportedEdges(const cv::Mat& source,
                                                 const PageGeometry& geometry,
                                                 BookPageSurface& surface);

// Applies the proposed surface's shape to the caller's surface, keeping its fit figures, and
// notes the repair in its method.
void adoptRepairedSurface(const BookPageSurface& proposed, BookPageSurface& surface);

}  // namespace quendal::bookscan
