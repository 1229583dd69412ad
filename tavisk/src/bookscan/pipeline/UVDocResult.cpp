/*
 * Gives a page's unwarping result its own grids by cloning them before the move.
 */
#include "bookscan/pipeline/UVDocResult.h"

namespace quendal::bookscan {

UVDocResult detachResultMatrices(UVDocResult&& result) {
  result.grid = result.grid.clone();
  result.textCorrection.correction = result.textCorrection.correction.clone();
  return std::move(result);
}

}  // namespace quendal::bookscan
