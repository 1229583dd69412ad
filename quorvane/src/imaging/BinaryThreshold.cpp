/*
 * Turns a grey histogram into a single cut level in one of two ways, keeping no state between
 * calls. Otsu's method builds running sums once and then scores every split from them, while the
 * peak method looks for a hump from each end of the scale. The QImage overloads build the
 * histogram and pass it on.
 */
#include "imaging/BinaryThreshold.h"

#include <QImage>
#include <cstdint>

#include "imaging/GrayscaleHistogram.h"

namespace imageproc {

BinaryThreshold BinaryThreshold::otsuThreshold(const QImage& image) {
  return otsuThreshold(GrayscaleHistogram(image));
}

BinaryThreshold BinaryThreshold::otsuThreshold(const GrayscaleHistogram& histogram) {
  uint32_t cumulative[256];
  uint64_t moments[256];
  uint32_t count = 0;
  uint64_t moment = 0;
  // After this pass, cumulative[t] and moments[t] hold the pixel count and the grey sum of levels
  // 0 to t, so each split below is scored without another loop.
  for (int level = 0; level < 256; ++level) {
    count += uint32_t(histogram[level]);
    moment += uint64_t(level) * uint64_t(histogram[level]);
    cumulative[level] = count;
    moments[level] = moment;
  }
  const double total = cumulative[255];
  const double totalMoment = double(moments[255]);

  double best = 0.0;
  int first = -1;
  int last = -1;
  for (int level = 0; level < 256; ++level) {
    const double below = cumulative[level];
    const double above = total - below;
    // A split with one side empty has no mean there and would divide by zero.
    if (below <= 0 || above <= 0) {
      continue;
    }
    const double p = double(moments[level]);
    const double meanDifference = p / below - (totalMoment - p) / above;
    const double score = meanDifference * meanDifference * below * above;
    // Empty levels between two humps give equal scores, so first and last keep both ends of the
    // tie. With half the pixels at 10 and half at 200, levels 10 to 199 tie and the result is (10
    // + 199 + 2) >> 1 = 105. A single-level image scores no split, and -1 - 1 + 2 gives 0.
    if (score > best) {
      best = score;
      first = last = level;
    } else if (score == best) {
      last = level;
    }
  }
  // The levels up to the middle of the best splits become black.
  return BinaryThreshold((first + last + 2) >> 1);
}

BinaryThreshold BinaryThreshold::peakThreshold(const QImage& image) {
  return peakThreshold(GrayscaleHistogram(image));
}

BinaryThreshold BinaryThreshold::peakThreshold(const GrayscaleHistogram& histogram) {
  // Walk from one end while the counts stay within 0.66 of the running maximum.
  auto findPeak = [&histogram](int start, int step) {
    // Empty levels at the end don't stop the walk, because 0 < 0.66 * 0 is false. Counts 100, 300,
    // 200, 190 give the peak at 300: 200 is above 198, 190 is not.
    int peak = start;
    int maximum = histogram[start];
    for (int level = start + step; level >= 0 && level <= 255; level += step) {
      const int count = histogram[level];
      if (count > maximum) {
        maximum = count;
        peak = level;
      } else if (count < 0.66 * maximum) {
        break;
      }
    }
    return peak;
  };
  const int light = findPeak(255, -1);
  const int dark = findPeak(0, 1);
  // Peaks at 20 and 240 give 20 + 0.75 * 220 = 185.
  return BinaryThreshold(int(dark + 0.75 * (light - dark)));
}

}  // namespace imageproc
