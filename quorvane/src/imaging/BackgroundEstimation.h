#pragma once

#include <QPolygonF>

#include "imaging/GrayImage.h"
#include "imaging/PolynomialSurface.h"

class DebugImages;
class TaskStatus;

namespace imageproc {

// The paper's illumination of a grey page: a smooth surface (normalised coordinates, so it
// renders at any size) that follows the light paper and ignores text, pictures and dark
// borders. An empty `areaToConsider` (image coordinates) leaves every pixel a candidate.
PolynomialSurface estimateBackground(const GrayImage& image, const QPolygonF& areaToConsider,
                                     const TaskStatus& status, DebugImages* dbg = nullptr);

}  // namespace imageproc
