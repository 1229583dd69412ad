/*
 * Replaces the bottom edge of an automatically fitted page surface when the photograph clearly
 * shows the paper ending elsewhere. The proposed edge is built into a complete new surface,
 * checked for ink loss and composed once as a trial. The caller's surface is written only after
 * all of that succeeds, so refusals and exceptions leave it as it was, with the reason in the
 * returned record.
 */
#include "bookscan/evidence/SourceSupportedEdges.h"

#include <chrono>
#include <opencv2/imgproc.hpp>

#include "bookscan/evidence/SourceInkAudit.h"
#include "bookscan/surface/BoundarySurfaceComposition.h"
#include "bookscan/surface/PageSurfaceModel.h"
#include "bookscan/surface/SourceEvidenceCache.h"

namespace quendal::bookscan {

// Copies only the shape fields and appends to `method`; other fields of the surface keep their
// values.
void adoptRepairedSurface(const BookPageSurface& proposed, BookPageSurface& surface) {
  surface.edges = proposed.edges;
  surface.outline = proposed.outline;
  surface.supportMask = proposed.supportMask;
  surface.aspectRatio = proposed.aspectRatio;
  surface.method +=
      "; unreliable automatic edge bow repaired from continuous original-source paper shoulders";
}

SourceBoundaryRepair proposeSourceSupportedEdges(const cv::Mat& source,
                                                 const PageGeometry& geometry,
                                                 BookPageSurface& surface) {
  const auto start = std::chrono::steady_clock::now();
  SourceBoundaryRepair repair;
  // Each return goes through here, so the elapsed time is set on refusals and failures too.
  auto finish = [&]() -> SourceBoundaryRepair {
    repair.elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return repair;
  };
  if (!surface.fittedFromOutline) {
    repair.retainedExisting = true;
    repair.message = "Explicit physical curves retained unchanged";
    return finish();
  }
  if (source.empty() || source.type() != CV_8UC3) {
    repair.message = "Source-boundary evidence requires BGR8 original";
    return finish();
  }
  try {
    const cv::Mat grey = cachedSourceGrey(source);
    PageGeometry proposal = geometry;
    proposal.boundaries = surface.edges;
    // With the gradient off, a proposal needs the displacement evidence: points moved and no paper
    // support near the old edge.
    repair.edgeEvidence[2] =
        proposeSourcePaperEdge(grey, surface.edges[2], proposal.boundaries[2], false);
    if (!repair.edgeEvidence[2].proposed) {
      repair.message = "No broad reliable original-source edge contradiction";
      return finish();
    }
    const BookPageSurface proposed = buildPageSurface(source, proposal);
    // Measured against the unchanged geometry, so the proposal cannot hide lost ink by altering
    // the outline it is judged by.
    repair.inkLossFraction = sourceInkLossFraction(source, geometry, proposed);
    if (repair.inkLossFraction > kSourceInkLossLimit) {
      repair.inkRejected = true;
      repair.message =
          "Source-supported proposal rejects credible source ink; old physical edges retained";
      return finish();
    }
    // The result is not used. It runs before the adoption so that an exception here reaches the
    // handler while the surface is still untouched.
    composeBoundarySurface(cv::Mat(), cv::Matx33d::eye(), source.size(), proposed, false);
    adoptRepairedSurface(proposed, surface);
    repair.applied = true;
    repair.message =
        "Continuous original-source edge proposal passes ink and nonfolding physical-domain "
        "guards";
  } catch (const std::exception& error) {
    // A stop ends here like any failure; the run control keeps it for the caller's next check.
    repair.failed = true;
    repair.message = std::string("Original physical edges retained: ") + error.what();
  }
  return finish();
}

}  // namespace quendal::bookscan
