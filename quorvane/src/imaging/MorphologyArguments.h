#pragma once

#include <QRect>

namespace imageproc {

// The argument checks every morphology operation makes, in this order, each a
// std::invalid_argument "<operation>: <problem>": a null source, an empty brick and, when
// one is given, an empty destination area.
void checkMorphologyArguments(const char* operation, bool sourceIsNull, bool brickIsEmpty,
                              const QRect* dstArea = nullptr);

}  // namespace imageproc
