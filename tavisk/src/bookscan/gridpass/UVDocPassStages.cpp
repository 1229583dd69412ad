/*
 * Fills one table with the library's own stage functions, a forwarding lambda for the page sampler
 * and the machine's thread count, then hands callers the same read-only instance.
 */
#include "bookscan/gridpass/UVDocPassStages.h"

#include <thread>

#include "bookscan/glyphs/GlyphGeometryRefiner.h"
#include "bookscan/surface/PageSampling.h"
#include "bookscan/textbands/JointTextSurface.h"
#include "bookscan/textbands/RigidTextBands.h"
#include "bookscan/textrows/NativeEnvelopeRowRepair.h"
#include "bookscan/textrows/TextLineResidualChain.h"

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
  stages.samplePageImage = [](const cv::Mat& source, const BookPageSurface& surface,
                              const cv::Mat& grid, const cv::Matx33d& frameToSource, cv::Size frame,
                              cv::Size outputSize, UVDocResult& result, bool finalQuality) {
    samplePageImage(source, surface, grid, frameToSource, frame, outputSize, result, finalQuality);
  };
  // hardware_concurrency may return 0 when the count cannot be determined, so readers of this
  // field must accept 0.
  stages.hardwareThreads = std::thread::hardware_concurrency();
  return stages;
}

}  // namespace

const UVDocPassStages& landedUVDocPassStages() {
  // The local static is built on the first call, once even when several threads arrive together,
  // and the returned reference stays valid until static destruction.
  static const UVDocPassStages stages = makeLandedStages();
  return stages;
}

}  // namespace quendal::bookscan
