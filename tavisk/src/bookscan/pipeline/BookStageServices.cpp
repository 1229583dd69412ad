/*
 * Forwards each stage call of the pipeline driver to the library's own function or object and
 * fills in the arguments the driver does not choose, such as the identity transform and the source
 * size. Surfaces from the two build calls can go into composeBoundarySurface, and maps of the type
 * it returns go on to the gutter steps. Several stages change the detection, page or surface in
 * place and hand back only whether they did. A page cache has to be opened, and its scope kept,
 * before tasks are launched with it.
 */
#include "bookscan/pipeline/BookStageServices.h"

#include "bookscan/evidence/GutterRetarget.h"
#include "bookscan/evidence/PairedBottomRepair.h"
#include "bookscan/evidence/SourceInkAudit.h"
#include "bookscan/evidence/SourceSupportedEdges.h"
#include "bookscan/finishing/SourcePaperSelection.h"
#include "bookscan/gridpass/UVDocPageCache.h"
#include "bookscan/gridpass/VerifiedCreaseSampling.h"
#include "bookscan/preparation/AutomaticGutter.h"
#include "bookscan/surface/PageSurfaceModel.h"

namespace quendal::bookscan {
namespace {

// Holds no data, so a single const instance can serve all callers; whatever changes during a call
// belongs to the caller and comes in by reference.
class LandedBookStageServices final : public BookStageServices {
 public:
  DetectionResult detectPages(const BookDetector& detector, const cv::Mat& photo,
                              Layout layout) const override {
    return detector.detect(photo, layout);
  }
  BookPageSurface buildPageSurface(const cv::Mat& source, const PageGeometry& page) const override {
    // The namespace qualification is needed here and in the similar forwards below: an unqualified
    // name would find the member first, and this call would recurse without end.
    return quendal::bookscan::buildPageSurface(source, page);
  }
  BookPageSurface buildAnalysisPageSurface(const cv::Mat& source,
                                           const PageGeometry& page) const override {
    return quendal::bookscan::buildAnalysisPageSurface(source, page);
  }
  double sourceInkLossFraction(const cv::Mat& source, const PageGeometry& page,
                               const BookPageSurface& surface) const override {
    return quendal::bookscan::sourceInkLossFraction(source, page, surface);
  }
  BoundarySurfaceMap composeBoundarySurface(cv::Size source,
                                            const BookPageSurface& surface) const override {
    // An empty matrix takes the place of the model grid. Only the photo's size is passed on, so
    // its pixels are not an input here.
    return quendal::bookscan::composeBoundarySurface(cv::Mat(), cv::Matx33d::eye(), source, surface,
                                                     false);
  }
  GutterInkEvidence inkEvidence(const cv::Mat& source) const override {
    return cachedGutterInkEvidence(source, cv::Mat());
  }
  SpreadCreaseEvidence analyzeSpreadCrease(const cv::Mat& source,
                                           const DetectionResult& detection) const override {
    return quendal::bookscan::analyzeSpreadCrease(source, detection);
  }
  // The detection is edited in place. Of the stage's outcome only the applied flag is passed on;
  // other details are dropped.
  bool repairPairedPaperBottom(const cv::Mat& source, DetectionResult& detection) const override {
    return quendal::bookscan::repairPairedPaperBottom(source, detection).applied;
  }
  bool proposeSourceSupportedEdges(const cv::Mat& source, const PageGeometry& page,
                                   BookPageSurface& surface) const override {
    return quendal::bookscan::proposeSourceSupportedEdges(source, page, surface).applied;
  }
  // Only the matrix inside the analysis map is handed over. The identity transform and the source
  // size repeat what composeBoundarySurface uses, so a map made there is read in the same
  // coordinates; change them in both places or not at all.
  bool refineAutomaticGutter(const cv::Mat& source, PageGeometry& page,
                             const BoundarySurfaceMap& analysisMap,
                             std::string& reason) const override {
    return quendal::bookscan::refineAutomaticGutter(source, page, analysisMap.map,
                                                    cv::Matx33d::eye(), source.size(), reason);
  }
  // Passes just the edges of the two surfaces, analysis first and target second. Both have the
  // same type, so swapping them would still compile.
  BoundarySurfaceMap retargetGutter(const cv::Mat& source, const PageGeometry& page,
                                    const BookPageSurface& analysisSurface,
                                    const BookPageSurface& surface,
                                    const BoundarySurfaceMap& analysisMap) const override {
    return quendal::bookscan::retargetGutter(source, page, analysisSurface.edges, surface.edges,
                                             analysisMap.map, cv::Matx33d::eye(), source.size(),
                                             nullptr);
  }
  bool hasUnsupportedSourceExterior(const cv::Mat& source, const DetectionResult& detection,
                                    int pageIndex) const override {
    return quendal::bookscan::hasUnsupportedSourceExterior(source, detection, pageIndex);
  }
  SourceExteriorRefinement refineSourceExteriorBoundary(const cv::Mat& source,
                                                        const cv::Mat& labels) const override {
    return quendal::bookscan::refineSourceExteriorBoundary(source, labels);
  }
  // The shared pointer remembers how to destroy the cache although its type is erased to void, so
  // the driver can hold the scope without knowing the class. Dropping the returned pointer
  // destroys the cache at once.
  std::shared_ptr<void> openPageCache(const cv::Mat& photo) const override {
    return std::make_shared<UVDocPageCache>(photo);
  }
  // The task runs on another thread, so whatever it captures by reference must outlive it.
  std::future<void> launchWithPageCache(std::function<void()> task) const override {
    return quendal::bookscan::launchWithPageCache(std::move(task));
  }
  // The engine belongs to the caller and is not const, so the constness of this object says
  // nothing about the engine's state.
  UVDocResult processGridPage(UVDoc& engine, const cv::Mat& photo,
                              const PageGeometry& page) const override {
    return engine.processPage(photo, page);
  }
  // The page and the support mask are both changed in place, so the page must already have come
  // out of processGridPage.
  void sampleVerifiedCrease(const cv::Mat& photo, const cv::Mat& creaseMask,
                            const PageGeometry& geometry, UVDocResult& page,
                            cv::Mat& supportMask) const override {
    quendal::bookscan::sampleVerifiedCrease(photo, creaseMask, geometry, page, supportMask);
  }
  // Works on the finished pages in place, so it belongs after processGridPage and
  // sampleVerifiedCrease.
  void selectSourcePaper(std::vector<UVDocResult>& pages, const std::vector<cv::Mat>& supportMasks,
                         const cv::Mat& photo, const DetectionResult& detection) const override {
    quendal::bookscan::selectSourcePaper(pages, supportMasks, photo, detection);
  }
};

}  // namespace

const BookStageServices& landedBookStageServices() {
  // Built on the first call, which the language makes thread-safe even when several threads arrive
  // together. The reference stays owned here and must not be deleted.
  static const LandedBookStageServices services;
  return services;
}

}  // namespace quendal::bookscan
