#include "imageops/CannyEdges.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tavisk {
namespace {

// |dx| + |dy| of one row; out[-1] and out[columns] stay 0.
void magnitudeRow(const int16_t* dx, const int16_t* dy, int columns, int* out) {
  int x = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  for (; x + 8 <= columns; x += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dx + x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dy + x));
    const __m128i sum = _mm_add_epi16(_mm_max_epi16(a, _mm_sub_epi16(zero, a)),
                                      _mm_max_epi16(b, _mm_sub_epi16(zero, b)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_unpacklo_epi16(sum, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), _mm_unpackhi_epi16(sum, zero));
  }
#endif
  for (; x < columns; ++x) out[x] = std::abs(int{dx[x]}) + std::abs(int{dy[x]});
}

// Whether any of the eight magnitudes from x on is above `low`.
bool anyAbove(const int* magnitude, int low) {
#ifdef __SSE2__
  const __m128i limit = _mm_set1_epi32(low);
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(magnitude));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(magnitude + 4));
  return _mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi32(a, limit), _mm_cmpgt_epi32(b, limit))) != 0;
#else
  for (int i = 0; i < 8; ++i) {
    if (magnitude[i] > low) return true;
  }
  return false;
#endif
}

}  // namespace

void cannyEdges(const cv::Mat& dx, const cv::Mat& dy, double low, double high, cv::Mat& edges) {
  CV_Assert(dx.type() == CV_16SC1 && dy.type() == CV_16SC1 && dx.size() == dy.size());
  if (low > high) std::swap(low, high);
  const int lower = cvFloor(low);
  const int upper = cvFloor(high);
  const int rows = dx.rows;
  const int columns = dx.cols;
  // 0: may be an edge, 1: is not, 2: is; a frame of 1 around the image.
  const int step = columns + 2;
  thread_local std::vector<uint8_t> map;
  thread_local std::vector<int> ring;
  thread_local std::vector<uint8_t*> stack;
  map.assign(static_cast<size_t>(rows + 2) * step, 1);
  ring.assign(static_cast<size_t>(3) * (columns + 2), 0);
  stack.clear();
  int* before = ring.data() + 1;  // row y - 1 (zeros above the image)
  int* here = before + columns + 2;
  int* after = here + columns + 2;
  if (rows > 0) magnitudeRow(dx.ptr<int16_t>(0), dy.ptr<int16_t>(0), columns, here);
  constexpr int kTan22 = 13573;  // tan(22.5 degrees) in 15 fraction bits
  for (int y = 0; y < rows; ++y) {
    if (y + 1 < rows) {
      magnitudeRow(dx.ptr<int16_t>(y + 1), dy.ptr<int16_t>(y + 1), columns, after);
    } else {
      std::memset(after - 1, 0, sizeof(int) * (columns + 2));
    }
    const int16_t* gx = dx.ptr<int16_t>(y);
    const int16_t* gy = dy.ptr<int16_t>(y);
    uint8_t* marks = map.data() + static_cast<size_t>(y + 1) * step + 1;
    for (int x = 0; x < columns; ++x) {
      if ((x & 7) == 0 && x + 8 <= columns && !anyAbove(here + x, lower)) {
        x += 7;  // all eight stay marked 1
        continue;
      }
      const int m = here[x];
      if (m <= lower) continue;
      const int16_t xs = gx[x];
      const int16_t ys = gy[x];
      const int ax = std::abs(int{xs});
      const int ay = std::abs(int{ys}) << 15;
      const int tan22x = ax * kTan22;
      bool peak;
      if (ay < tan22x) {
        peak = m > here[x - 1] && m >= here[x + 1];
      } else if (ay > tan22x + (ax << 16)) {
        peak = m > before[x] && m >= after[x];
      } else {
        const int s = (xs ^ ys) < 0 ? -1 : 1;
        peak = m > before[x - s] && m > after[x + s];
      }
      if (!peak) continue;
      if (m > upper) {
        marks[x] = 2;
        stack.push_back(marks + x);
      } else {
        marks[x] = 0;
      }
    }
    int* spare = before;
    before = here;
    here = after;
    after = spare;
  }
  while (!stack.empty()) {
    uint8_t* mark = stack.back();
    stack.pop_back();
    for (const int offset : {-step - 1, -step, -step + 1, -1, 1, step - 1, step, step + 1}) {
      if (mark[offset] == 0) {
        mark[offset] = 2;
        stack.push_back(mark + offset);
      }
    }
  }
  edges.create(rows, columns, CV_8UC1);
  for (int y = 0; y < rows; ++y) {
    const uint8_t* marks = map.data() + static_cast<size_t>(y + 1) * step + 1;
    uint8_t* out = edges.ptr<uint8_t>(y);
    for (int x = 0; x < columns; ++x) out[x] = marks[x] == 2 ? 255 : 0;
  }
}

}  // namespace tavisk
