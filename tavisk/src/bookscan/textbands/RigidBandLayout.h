#pragma once

// The geometry that turns a list of rigid text bands into a correction mesh: glyph components
// attached to bands (left-over ink held in place as anchored bands), the blank bridges between
// measured bands, the ink intervals of one column, the source row of an output point in both
// topologies, and one row of the 1025 x 257 mesh.

#include <opencv2/core.hpp>
#include <utility>
#include <vector>

#include "bookscan/textbands/RigidTextBand.h"

namespace quendal::bookscan {

inline constexpr int kRigidMeshRows = 1025;
inline constexpr int kRigidMeshColumns = 257;

// A run of bands without a curve between two curved bands.
struct BlankBridge {
  int firstBand = 0;
  int endBand = 0;  // one past the run
  double top = 0;    // output bottom edge of the curved band above, or 0
  double bottom = 0; // output top edge of the curved band below, or H - 1
  double taper = 0;
  std::vector<std::pair<double, double>> spans;  // merged column spans of the run's ink
};

// One band's ink at one column, in output rows.
struct InkInterval {
  double top = 0;
  double bottom = 0;
  double shift = 0;
  int band = 0;
};

void attachInkToBands(std::vector<RigidTextBand>& bands, const std::vector<cv::Rect>& boxes,
                      cv::Size size, double glyphHeight);

std::vector<BlankBridge> findBlankBridges(const std::vector<RigidTextBand>& bands, cv::Size size,
                                          double glyphHeight);

std::vector<InkInterval> inkIntervalsAtColumn(const std::vector<RigidTextBand>& bands, double x,
                                              double width, double glyphHeight);

// Bands with index in [skipFirst, skipEnd) are ignored; shifts, when given, holds every band's
// offset at this column.
double bandSourceY(const std::vector<RigidTextBand>& bands, double x, double y, cv::Size size,
                   int skipFirst, int skipEnd, const std::vector<double>* shifts);

double columnSourceY(const std::vector<InkInterval>& intervals, double y, int height);

double easeRamp(double t);

// What the mesh rows read, complete before the first row is composed.
struct RigidBandMeshPlan {
  cv::Size size;
  bool nativeInkColumns = false;
  const std::vector<RigidTextBand>* bands = nullptr;
  const std::vector<BlankBridge>* bridges = nullptr;
  const std::vector<std::vector<double>>* shiftTable = nullptr;             // row bands
  const std::vector<std::vector<InkInterval>>* columnIntervals = nullptr;  // native ink columns
  cv::Mat* mesh = nullptr;                    // CV_32FC2, kRigidMeshRows x kRigidMeshColumns
  std::vector<double>* largestMoves = nullptr;  // one per mesh row
};

// Writes mesh row r and largestMoves[r] only.
void composeBandMeshRow(const RigidBandMeshPlan& plan, int r);

}  // namespace quendal::bookscan
