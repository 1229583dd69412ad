#pragma once

#include <cstdint>

namespace tavisk::canny {

// Canny's steps for processors of the x86-64-v4 level (AVX-512 F, BW, DQ, VL, BMI2), sixteen
// pixels a vector with the lanes' answers as bit masks; the caller picks them when
// wideKernelsRun(). Written with intrinsics: GCC 12 turns 16-lane comparisons of generic
// vectors into scalar code, and the target_clones copy of markRow could not use 16 lanes.
bool wideKernelsRun();

// Marks one row (kNoEdge, kMayBeEdge or kEdge) from its derivatives and the L1 magnitudes of
// it and the rows above and below (each with a 0 before and after).
void markRowWide(const int16_t* gx, const int16_t* gy, const int* before, const int* here,
                 const int* after, int columns, int lower, int upper, uint8_t* marks);

// pushSeeds (CannyEdges.cpp), 64 marks a vector.
int* pushSeedsWide(const uint8_t* marks, int step, int columns, int offset, int* top);

// growEdges (CannyEdges.cpp) with a pixel's turned neighbours pushed in one store of 16 entries
// (the stack needs room for 16 past its last).
void growEdgesWide(uint8_t* map, int step, int* front, int* top, int limit);

// |dx| + |dy| of one row.
void magnitudeRowWide(const int16_t* dx, const int16_t* dy, int columns, int* out);

// 255 where the mark is kEdge, else 0.
void edgesRowWide(const uint8_t* marks, int columns, uint8_t* out);

}  // namespace tavisk::canny
