/*
 * Binds the stages of the page pass to their functions in one table, built on first use and then
 * shared read-only by its callers.
 */
#include "bookscan/UVDocPassStages.h"

#include <thread>

#include "bookscan/GlyphGeometryRefiner.h"
#include "bookscan/JointTextSurface.h"
#include "bookscan/NativeEnvelopeRowRepair.h"
#include "bookscan/PageSampling.h"
#include "bookscan/RigidTextBands.h"
#include "bookscan/TextLineResidualChain.h"

namespace quendal::bookscan {
namespace {

UVDocPassStages makeLandedStages() {
  UVDocPassStages stages;
  stages.compareTextGeometry = compareTextGeometry;
  stages.correctTextLineResidual = correctTextLineResidual;
  stages.fitJointTextSurface = fitJointTextSurface;
  stages.applyRigidTextBands = applyRigidTextBands;
  stages.refineGlyphGeometry = refineSystemGlyphGeometry;
  stages.repairNativeEnvelopeRows = repairNativeEnvelopeRows;
  stages.selectEstablishedSourceRows = selectEstablishedSourceRows;
  // The wrapper returns nothing, so a caller reads the outcome from `result`.
  stages.samplePageImage = [](const cv::Mat& source, const BookPageSurface& surface,
                              const cv::Mat& grid, const cv::Matx33d& frameToSource, cv::Size frame,
                              cv::Size outputSize, UVDocResult& result, bool finalQuality) {
    samplePageImage(source, surface, grid, frameToSource, frame, outputSize, result, finalQuality);
  };
  // The standard allows 0 here when the count is unknown, and it is stored as it comes.
  stages.hardwareThreads = std::thread::hardware_concurrency();
  return stages;
}

}  // namespace

const UVDocPassStages& landedUVDocPassStages() {
  // A local static is initialised once even with concurrent first calls, and the returned
  // reference stays valid afterwards.
  static const UVDocPassStages stages = makeLandedStages();
  return stages;
}

}  // namespace quendal::bookscan
