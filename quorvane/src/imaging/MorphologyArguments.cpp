/*
 * Picks at most one problem text through an else-if chain, so the first failing check decides the
 * message; a null dstArea pointer skips the area check.
 */
#include "imaging/MorphologyArguments.h"

#include <stdexcept>
#include <string>

namespace imageproc {

void checkMorphologyArguments(const char* operation, bool sourceIsNull, bool brickIsEmpty,
                              const QRect* dstArea) {
  const char* problem = nullptr;
  if (sourceIsNull) {
    problem = "src image is null";
  } else if (brickIsEmpty) {
    problem = "brick is empty";
  } else if (dstArea && dstArea->isEmpty()) {
    problem = "dstArea is empty";
  }
  if (problem) {
    throw std::invalid_argument(std::string(operation) + ": " + problem);
  }
}

}  // namespace imageproc
