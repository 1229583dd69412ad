// Placeholder until the text stages land; replaced whole by their code.
#include "bookscan/native/SpreadPageTextStages.h"

#include <stdexcept>

namespace quendal::bookscan::native_spread {

cv::FileStorage solveFullPageTextSurface(const TextSurfaceContext&, bool) {
  throw std::logic_error("Spread page text stages are not built yet");
}
void runGlyphGridStage(SpreadPageCall&, SpreadPageState&) {
  throw std::logic_error("Spread page text stages are not built yet");
}
void runTextGeometryStage(SpreadPageCall&, SpreadPageState&) {
  throw std::logic_error("Spread page text stages are not built yet");
}

}  // namespace quendal::bookscan::native_spread
