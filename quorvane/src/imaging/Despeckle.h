#pragma once

#include "imaging/BinaryImage.h"

class Dpi;
class DebugImages;
class TaskStatus;

namespace imageproc {

enum class DespeckleLevel { light = 0, medium = 1, strong = 2 };

// Removes small black specks that hang on to no content. A component survives when it is big,
// or when it reaches (its size weighed against the distance) a neighbour that is at least a
// ratio larger and survives itself. `level` is continuous (1, 2, 3 give the fixed levels);
// distances scale with the page's resolution.
BinaryImage despeckle(const BinaryImage& src, const Dpi& dpi, double level,
                      const TaskStatus& status, DebugImages* dbg = nullptr);
BinaryImage despeckle(const BinaryImage& src, const Dpi& dpi, DespeckleLevel level,
                      const TaskStatus& status, DebugImages* dbg = nullptr);
void despeckleInPlace(BinaryImage& image, const Dpi& dpi, double level, const TaskStatus& status,
                      DebugImages* dbg = nullptr);
void despeckleInPlace(BinaryImage& image, const Dpi& dpi, DespeckleLevel level,
                      const TaskStatus& status, DebugImages* dbg = nullptr);

}  // namespace imageproc
