#pragma once

// The stages the book pipeline driver calls: detection, surfaces, ink, crease, repairs and the
// gutter steps. The driver reaches every one of them through this interface, so tests can hand
// it chosen evidence and the stages can be replaced one at a time.

#include <functional>
#include <future>
#include <memory>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "bookscan/detection/BookDetector.h"
#include "bookscan/detection/SourceExteriorRefinement.h"
#include "bookscan/evidence/SpreadCreaseEvidence.h"
#include "bookscan/gridpass/UVDoc.h"
#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/surface/BookPageSurface.h"
#include "bookscan/surface/BoundarySurfaceComposition.h"
#include "bookscan/surface/SourceEvidenceCache.h"

namespace quendal::bookscan {

class BookStageServices {
 public:
  virtual ~BookStageServices() = default;

  virtual DetectionResult detectPages(const BookDetector& detector, const cv::Mat& photo,
                                      Layout layout) const = 0;

  virtual BookPageSurface buildPageSurface(const cv::Mat& source,
                                           const PageGeometry& page) const = 0;
  virtual BookPageSurface buildAnalysisPageSurface(const cv::Mat& source,
                                                   const PageGeometry& page) const = 0;
  virtual double sourceInkLossFraction(const cv::Mat& source, const PageGeometry& page,
                                       const BookPageSurface& surface) const = 0;
  // No model grid, the identity transform and the source size; throws when the surface folds.
  virtual BoundarySurfaceMap composeBoundarySurface(cv::Size source,
                                                    const BookPageSurface& surface) const = 0;

  // The photo's ink at its reduced analysis resolution, without an exclusion mask.
  virtual GutterInkEvidence inkEvidence(const cv::Mat& source) const = 0;
  virtual SpreadCreaseEvidence analyzeSpreadCrease(const cv::Mat& source,
                                                   const DetectionResult& detection) const = 0;
  // True when the repair was applied (the detection then holds it).
  virtual bool repairPairedPaperBottom(const cv::Mat& source, DetectionResult& detection) const = 0;
  // True when the surface's edges were replaced by source-supported ones.
  virtual bool proposeSourceSupportedEdges(const cv::Mat& source, const PageGeometry& page,
                                           BookPageSurface& surface) const = 0;

  // Moves the page's inner edge onto blank source paper; reason tells the outcome.
  virtual bool refineAutomaticGutter(const cv::Mat& source, PageGeometry& page,
                                     const BoundarySurfaceMap& analysisMap,
                                     std::string& reason) const = 0;
  // Throws when the page's inner edge cannot be retargeted over the analysis surface.
  virtual BoundarySurfaceMap retargetGutter(const cv::Mat& source, const PageGeometry& page,
                                            const BookPageSurface& analysisSurface,
                                            const BookPageSurface& surface,
                                            const BoundarySurfaceMap& analysisMap) const = 0;

  virtual bool hasUnsupportedSourceExterior(const cv::Mat& source,
                                            const DetectionResult& detection,
                                            int pageIndex) const = 0;
  virtual SourceExteriorRefinement refineSourceExteriorBoundary(const cv::Mat& source,
                                                                const cv::Mat& labels) const = 0;

  // Makes a page cache for the photo current on this thread until the returned scope is freed.
  virtual std::shared_ptr<void> openPageCache(const cv::Mat& photo) const = 0;
  // launchAsync with the caller's current page cache installed in the task's thread.
  virtual std::future<void> launchWithPageCache(std::function<void()> task) const = 0;
  // The grid-model pass over one page. A stop is not thrown: the caller's next check raises it.
  virtual UVDocResult processGridPage(UVDoc& engine, const cv::Mat& photo,
                                      const PageGeometry& page) const = 0;
  // Refills the verified crease strip of a finished page from adjacent blank paper.
  virtual void sampleVerifiedCrease(const cv::Mat& photo, const cv::Mat& creaseMask,
                                    const PageGeometry& geometry, UVDocResult& page,
                                    cv::Mat& supportMask) const = 0;
  // Final choice and matting of the source paper around the finished pages.
  virtual void selectSourcePaper(std::vector<UVDocResult>& pages,
                                 const std::vector<cv::Mat>& supportMasks, const cv::Mat& photo,
                                 const DetectionResult& detection) const = 0;
};

// The binding over the library's own stages.
const BookStageServices& landedBookStageServices();

}  // namespace quendal::bookscan
