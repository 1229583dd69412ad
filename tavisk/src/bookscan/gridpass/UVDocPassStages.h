#pragma once

// The calls the per-page grid pass makes into the text-geometry stages and the page sampler, as
// one table: the pass runs over the library's own stages, and tests hand it chosen outcomes to
// reach each of its guards and fallbacks.

#include <functional>
#include <opencv2/core.hpp>

#include "bookscan/pipeline/UVDocResult.h"
#include "bookscan/surface/BookPageSurface.h"
#include "bookscan/textrows/EstablishedSourceRowSelection.h"
#include "bookscan/textrows/TextGeometryComparison.h"

namespace quendal::bookscan {

struct UVDocPassStages {
  std::function<TextGeometryComparison(const cv::Mat& reference, const cv::Mat& referenceGrid,
                                       const cv::Mat& established, const cv::Mat& candidate)>
      compareTextGeometry;
  std::function<TextGeometryCorrection(const cv::Mat& preview)> correctTextLineResidual;
  std::function<TextGeometryCorrection(const cv::Mat& preview)> fitJointTextSurface;
  std::function<TextGeometryCorrection(const cv::Mat& preview)> applyRigidTextBands;
  std::function<TextGeometryCorrection(const cv::Mat& page, int side)> refineGlyphGeometry;
  std::function<TextGeometryCorrection(const cv::Mat& page)> repairNativeEnvelopeRows;
  std::function<EstablishedRowSelection(const cv::Mat& page, const cv::Mat& referenceGrid,
                                        const cv::Mat& candidateGrid)>
      selectEstablishedSourceRows;
  // samplePageImage with the final-quality flag.
  std::function<void(const cv::Mat& source, const BookPageSurface& surface, const cv::Mat& grid,
                     const cv::Matx33d& frameToSource, cv::Size frame, cv::Size outputSize,
                     UVDocResult& result, bool finalQuality)>
      samplePageImage;
  // The machine's thread count, which decides whether two residual checks run side by side.
  unsigned hardwareThreads = 0;
};

// The library's own stages and the machine's thread count.
const UVDocPassStages& landedUVDocPassStages();

}  // namespace quendal::bookscan
