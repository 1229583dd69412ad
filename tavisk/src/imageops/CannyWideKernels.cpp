/*
 * Runs the steps of Canny edge detection on AVX-512 registers, one row or one growth at a time.
 * Magnitudes of three neighbouring rows feed the marking of the middle one; seeds are then picked
 * from a marked row whose neighbours above and below are marked too, and the growth spreads from
 * them through the shared byte map. At the end the marks become 0 or 255. The row kernels finish a
 * row with a lane mask instead of a scalar loop, so they neither read nor write through lanes
 * beyond it.
 */
#include "imageops/CannyWideKernels.h"

#include <immintrin.h>

#include <cstring>

// GCC 12 warns of the undefined lanes its own intrinsics start from.
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "imageops/CannyMarks.h"

namespace tavisk::canny {

// Set per function, so the check for processor support can itself run on a processor without
// AVX-512.
#define TAVISK_WIDE __attribute__((target("arch=x86-64-v4")))

bool wideKernelsRun() {
  // The processor is asked once, on the first call. The kernels below may be called only after
  // this gave true, as their instructions fault elsewhere.
  static const bool run = __builtin_cpu_supports("x86-64-v4");
  return run;
}

namespace {

// The lanes `valid` of one vector; outside them nothing is read.
TAVISK_WIDE inline __m512i ints(const int* at, __mmask16 valid) {
  // Lanes left out come back as 0 and cannot fault, even where they reach past the buffer.
  return _mm512_maskz_loadu_epi32(valid, at);
}
TAVISK_WIDE inline __m512i widened(const int16_t* at, __mmask16 valid) {
  return _mm512_cvtepi16_epi32(_mm256_maskz_loadu_epi16(valid, at));
}

// Marks of pixels x .. x + 15 of the row (those in `valid`).
TAVISK_WIDE inline void markSixteen(const int16_t* gx, const int16_t* gy, const int* before,
                                    const int* here, const int* after, int x, __mmask16 valid,
                                    __m512i lower, __m512i upper, uint8_t* marks) {
  const __m512i m = ints(here + x, valid);
  // Every later mask is narrowed from this one, so lanes outside the row or at or below the lower
  // threshold can never become edges.
  const __mmask16 candidate = _mm512_mask_cmpgt_epi32_mask(valid, m, lower);
  const __m512i xs = widened(gx + x, valid);
  const __m512i ys = widened(gy + x, valid);
  const __m512i ax = _mm512_abs_epi32(xs);
  const __m512i ay = _mm512_slli_epi32(_mm512_abs_epi32(ys), 15);
  const __m512i tan22x = _mm512_mullo_epi32(ax, _mm512_set1_epi32(kTan22));
  // tan 67.5 is tan 22.5 + 2, and 2 in 15 fraction bits is a shift by 16. For dx = 100, dy = 30,
  // ay is 983040, below tan22x = 1357300: across. For dy = 100, ay is 3276800, between that and
  // tan67x = 7910900: diagonal.
  const __m512i tan67x = _mm512_add_epi32(tan22x, _mm512_slli_epi32(ax, 16));
  // Each lane takes one of the three tests: across, down or on the diagonal.
  __mmask16 across = _mm512_mask_cmplt_epi32_mask(candidate, ay, tan22x);
  __mmask16 down = _mm512_mask_cmpgt_epi32_mask(candidate, ay, tan67x);
  __mmask16 diagonal = candidate & ~(across | down);
  // Strict on one side and not on the other, so of two equal peaks side by side the left one stays
  // (the upper one in the test below). The diagonal test is strict on both sides.
  across = _mm512_mask_cmpgt_epi32_mask(across, m, ints(here + x - 1, valid));
  across = _mm512_mask_cmpge_epi32_mask(across, m, ints(here + x + 1, valid));
  down = _mm512_mask_cmpgt_epi32_mask(down, m, ints(before + x, valid));
  down = _mm512_mask_cmpge_epi32_mask(down, m, ints(after + x, valid));
  // Derivatives of opposite signs: the diagonal runs up right, down left.
  const __mmask16 opposite = _mm512_movepi32_mask(_mm512_xor_si512(xs, ys));
  const __m512i aboveSide =
      _mm512_mask_blend_epi32(opposite, ints(before + x - 1, valid), ints(before + x + 1, valid));
  const __m512i belowSide =
      _mm512_mask_blend_epi32(opposite, ints(after + x + 1, valid), ints(after + x - 1, valid));
  diagonal = _mm512_mask_cmpgt_epi32_mask(diagonal, m, aboveSide);
  diagonal = _mm512_mask_cmpgt_epi32_mask(diagonal, m, belowSide);
  const __mmask16 edge = across | down | diagonal;
  const __mmask16 strong = _mm512_mask_cmpgt_epi32_mask(edge, m, upper);
  // Lanes that are edges but not strong keep the byte 0, which has to be kMayBeEdge.
  const __m128i bytes =
      _mm_mask_mov_epi8(_mm_maskz_mov_epi8(static_cast<__mmask16>(~edge), _mm_set1_epi8(kNoEdge)),
                        strong, _mm_set1_epi8(kEdge));
  _mm_mask_storeu_epi8(marks + x, valid, bytes);
}

// Pushes first + i for the lanes i in `which` (64 bytes stored, whatever their count).
TAVISK_WIDE inline int* pushed(int* top, int first, __mmask16 which) {
  const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  // The chosen values are packed to the front: first = 40 with lanes 0 and 2 stores 40, 42 and
  // fourteen zeros. The top moves by 2, so the next push overwrites the zeros.
  _mm512_storeu_si512(
      top, _mm512_maskz_compress_epi32(which, _mm512_add_epi32(lanes, _mm512_set1_epi32(first))));
  return top + __builtin_popcount(which);
}

}  // namespace

TAVISK_WIDE void markRowWide(const int16_t* gx, const int16_t* gy, const int* before,
                             const int* here, const int* after, int columns, int lower, int upper,
                             uint8_t* marks) {
  const __m512i lowerLanes = _mm512_set1_epi32(lower);
  const __m512i upperLanes = _mm512_set1_epi32(upper);
  int x = 0;
  for (; x + 64 <= columns; x += 64) {
    // Quiet stretches (a plain desk) are common enough to test 64 pixels at a time, not so
    // common to test each vector: the branch would often be mispredicted.
    __mmask16 any = 0;
    for (int part = 0; part < 64; part += 16) {
      any |= _mm512_cmpgt_epi32_mask(_mm512_loadu_si512(here + x + part), lowerLanes);
    }
    if (any == 0) {
      _mm512_storeu_si512(marks + x, _mm512_set1_epi8(kNoEdge));
      continue;
    }
    for (int part = 0; part < 64; part += 16) {
      markSixteen(gx, gy, before, here, after, x + part, 0xffff, lowerLanes, upperLanes, marks);
    }
  }
  for (; x + 16 <= columns; x += 16) {
    markSixteen(gx, gy, before, here, after, x, 0xffff, lowerLanes, upperLanes, marks);
  }
  if (x < columns) {
    // Between 1 and 15 pixels are left here; 3 of them give the mask 0b111.
    const auto valid = static_cast<__mmask16>((1u << (columns - x)) - 1);
    markSixteen(gx, gy, before, here, after, x, valid, lowerLanes, upperLanes, marks);
  }
}

TAVISK_WIDE int* pushSeedsWide(const uint8_t* marks, int step, int columns, int offset, int* top) {
  const __m512i zero = _mm512_setzero_si512();
  for (int x = 0; x < columns; x += 64) {
    // A shift by 64 would be undefined, so a full vector gets its mask separately.
    const __mmask64 valid = columns - x >= 64 ? ~__mmask64{0} : (__mmask64{1} << (columns - x)) - 1;
    // Marks are 0, 1 or 2: the least of a column's three is 0 where one of them is.
    __mmask64 open = 0;
    // Each turn looks one column left, at or right of the pixels, so bit i of `open` ends up set
    // where pixel x + i has a kMayBeEdge mark in its 3 x 3 neighbourhood.
    for (int c = -1; c <= 1; ++c) {
      const uint8_t* at = marks + x + c;
      const __m512i least =
          _mm512_min_epu8(_mm512_min_epu8(_mm512_maskz_loadu_epi8(valid, at - step),
                                          _mm512_maskz_loadu_epi8(valid, at)),
                          _mm512_maskz_loadu_epi8(valid, at + step));
      open |= _mm512_mask_cmpeq_epi8_mask(valid, least, zero);
    }
    __mmask64 seeds = _mm512_mask_cmpeq_epi8_mask(open, _mm512_maskz_loadu_epi8(valid, marks + x),
                                                  _mm512_set1_epi8(kEdge));
    if (seeds == 0) continue;
    for (int part = 0; part < 64; part += 16) {
      top = pushed(top, offset + x + part, static_cast<__mmask16>(seeds >> part));
    }
  }
  return top;
}

TAVISK_WIDE void growEdgesWide(uint8_t* map, int step, int* front, int* top, int limit) {
  // Lane 3 c + r (bit 3 c + r of the packed `open` bits): the neighbour in row r, column c of the 3
  // x 3 neighbourhood.
  const __m512i around = _mm512_setr_epi32(-step - 1, -1, step - 1, -step, 0, step, -step + 1, 1,
                                           step + 1, 0, 0, 0, 0, 0, 0, 0);
  for (; front != top; ++front) {
    const int at = *front;
    if (at >= limit) continue;
    uint8_t* const corner = map + at - step - 1;
    uint32_t words[3];
    uint32_t open = 0;
    for (int r = 0; r < 3; ++r) {
      std::memcpy(&words[r], corner + r * step, sizeof(uint32_t));
      open |= openInRow(words[r]) << r;
    }
    if (open == 0) continue;
    // All three words were read before the first is written. The fourth byte of each goes back
    // unchanged, and turning pixels before they are pushed keeps any from being pushed twice.
    for (int r = 0; r < 3; ++r) {
      const uint32_t turned = words[r] | ((open >> r) & 0x010101u) << 1;  // 0 becomes 2
      std::memcpy(corner + r * step, &turned, sizeof(uint32_t));
    }
    // Gathers the bits 8 c + r into 3 c + r: the neighbour below (r = 2, c = 1) moves from bit 10
    // to bit 5, whose lane holds `step`. The centre is kEdge already, so its bit stays clear.
    const uint32_t neighbours = _pext_u32(open, 0x070707u);
    _mm512_storeu_si512(top, _mm512_maskz_compress_epi32(
                                 neighbours, _mm512_add_epi32(around, _mm512_set1_epi32(at))));
    top += __builtin_popcount(neighbours);
  }
}

TAVISK_WIDE void magnitudeRowWide(const int16_t* dx, const int16_t* dy, int columns, int* out) {
  for (int x = 0; x < columns; x += 16) {
    const __mmask16 valid =
        columns - x >= 16 ? __mmask16{0xffff} : static_cast<__mmask16>((1u << (columns - x)) - 1);
    const __m512i sum = _mm512_add_epi32(_mm512_abs_epi32(widened(dx + x, valid)),
                                         _mm512_abs_epi32(widened(dy + x, valid)));
    // The masked store leaves out[columns] alone, where the marking expects a 0.
    _mm512_mask_storeu_epi32(out + x, valid, sum);
  }
}

TAVISK_WIDE void edgesRowWide(const uint8_t* marks, int columns, uint8_t* out) {
  for (int x = 0; x < columns; x += 64) {
    const __mmask64 valid = columns - x >= 64 ? ~__mmask64{0} : (__mmask64{1} << (columns - x)) - 1;
    const __mmask64 edge = _mm512_mask_cmpeq_epi8_mask(
        valid, _mm512_maskz_loadu_epi8(valid, marks + x), _mm512_set1_epi8(kEdge));
    // Each mask bit widens to a byte of 0xFF or 0, and output bytes past the row keep their value.
    _mm512_mask_storeu_epi8(out + x, valid, _mm512_movm_epi8(edge));
  }
}

}  // namespace tavisk::canny
