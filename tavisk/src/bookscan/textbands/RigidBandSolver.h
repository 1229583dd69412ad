#pragma once

// The band solver of the rigid text bands: turns the context's measured bands into a
// 1025 x 257 correction mesh (row bands move whole bands, native ink columns move the ink
// intervals of every mesh column), audits it (overlaps, gap scale and shear with a blank check,
// glyph heights, ink shear and height, returned row spread) and accepts it with a summary or
// refuses with the reason and the source rows of the bands it blames.

#include <string>
#include <vector>

#include "bookscan/textbands/RigidBandContext.h"
#include "bookscan/textbands/RigidTextBand.h"

namespace quendal::bookscan {

TextGeometryCorrection solveRigidBands(RigidBandContext& context);

// Appends the centreY of every listed band that has a curve to failedY.
TextGeometryCorrection rejectBandRows(const std::vector<RigidTextBand>& bands,
                                      std::vector<double>& failedY,
                                      const TextGeometryCorrection& result,
                                      const std::vector<int>& indices);

// Blames the curved bands just above and just below y.
TextGeometryCorrection rejectBandRowsAround(const std::vector<RigidTextBand>& bands,
                                            std::vector<double>& failedY,
                                            const TextGeometryCorrection& result, double y);

// " bands=i,j targets=... outputGap=... shifts=..." for the gap holding output (x, y).
std::string describeBandGap(const std::vector<RigidTextBand>& bands, double x, double y,
                            double width);

}  // namespace quendal::bookscan
