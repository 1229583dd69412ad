/*
 * Splits the masked page into segments and paints each with its mean source colour. For colour
 * sources, each channel is thresholded on its own, the three results are cut into disjoint groups,
 * and the groups are labelled in one connectivity map. Noise labels are then dropped, the
 * remaining ones grown over the mask, and mask pixels still unlabelled get labels of their own.
 * Grey sources skip all this: each connected component of the mask is one segment. In both paths
 * label 0 is background and ends up white.
 */
#include "imaging/ColorSegmenter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "imaging/BinaryThreshold.h"
#include "imaging/ComponentStatistics.h"
#include "imaging/ConnectivityMap.h"
#include "imaging/ImageCombination.h"
#include "imaging/InfluenceMap.h"
#include "imaging/RasterOp.h"

namespace imageproc {
namespace {

using Subtract = RopAnd<RopComplement<RopSrc>, RopDst>;
using Intersect = RopAnd<RopSrc, RopDst>;

// The pixel loops walk the mask's labels and the image with the same x and y, so sizes must agree
// before any of them starts.
void checkSize(const BinaryImage& mask, QSize size) {
  if (mask.size() != size) {
    throw std::invalid_argument("ColorSegmenter: images size doesn't match.");
  }
}

// Black where the channel (bit shift into the pixel) is darker than its adjusted Otsu level.
BinaryImage darkInChannel(const QImage& image, int shift, int adjustment) {
  GrayImage channel(image.size());
  for (int y = 0; y < image.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uint8_t* out = channel.data() + ptrdiff_t(y) * channel.stride();
    // The cast keeps the low 8 bits: shift 16 leaves red, 8 green and 0 blue.
    for (int x = 0; x < image.width(); ++x) out[x] = uint8_t(in[x] >> shift);
  }
  // The clamp keeps both ends fixed whatever the adjustment: at 1 a channel value of 0 is still
  // dark, and at 255 a value of 255 is still light.
  const int threshold =
      std::clamp(int(BinaryThreshold::otsuThreshold(channel.toQImage())) + adjustment, 1, 255);
  return BinaryImage(channel.toQImage(), BinaryThreshold(threshold));
}

BinaryImage intersection(const BinaryImage& a, const BinaryImage& b) {
  BinaryImage result(a);
  rasterOp<Intersect>(result, b);
  return result;
}

// Drops segments too small, or thinner on average than 1.5 pixels at 300 dpi.
void removeNoise(ConnectivityMap& map, const Dpi& dpi, int noiseReduction) {
  // Scales the limits with the resolution: 1 at 300 dpi, 2 at 600.
  const double dpiFactor = ((dpi.horizontal() + dpi.vertical()) / 2) / 300.0;
  // A noiseReduction of 10 gives about 25.95, so at 300 dpi segments of up to 26 pixels go.
  const uint32_t minArea =
      uint32_t(std::lround(std::pow(noiseReduction, 1.4142135623730951) * dpiFactor));
  const std::vector<ComponentStatistics> segments = componentStatistics(map);
  std::unordered_set<uint32_t> noise;
  // Label 0 is the background and must not be treated as a segment.
  for (uint32_t label = 1; label < segments.size(); ++label) {
    const ComponentStatistics& s = segments[label];
    // This test also takes labels without pixels, whose count is 0, before width() and height()
    // are used on their unset box.
    if (s.count <= minArea) {
      noise.insert(label);
      continue;
    }
    const double w = s.width();
    const double h = s.height();
    // The quotient equals count divided by the longer side, the average thickness. A 40 x 3 box
    // with 50 pixels gives 3 * 50 / 120 = 1.25 and is dropped at 300 dpi.
    if (std::min(w, h) * s.count / (w * h) <= 1.5 * dpiFactor) noise.insert(label);
  }
  map.removeComponents(noise);
}

// Rounds halves up in integers: 7 / 2 has quotient 3 and remainder 1, and 2 * 1 >= 2 makes it 4.
// The count must not be 0.
uint32_t roundedMean(uint64_t sum, uint32_t count) {
  const uint64_t quotient = sum / count;
  return uint32_t(quotient + (2 * (sum % count) >= count ? 1 : 0));
}

}  // namespace

ColorSegmenter::ColorSegmenter(const Dpi& dpi, int noiseReduction, int redThresholdAdjustment,
                               int greenThresholdAdjustment, int blueThresholdAdjustment)
    : m_dpi(dpi),
      m_noiseReduction(noiseReduction),
      m_redThresholdAdjustment(redThresholdAdjustment),
      m_greenThresholdAdjustment(greenThresholdAdjustment),
      m_blueThresholdAdjustment(blueThresholdAdjustment) {}

QImage ColorSegmenter::segment(const BinaryImage& mask, const QImage& image) const {
  checkSize(mask, image.size());
  if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32) {
    return segmentColor(mask, image);
  }
  if (image.format() == QImage::Format_Indexed8 && image.isGrayscale()) {
    return segment(mask, GrayImage(image)).toQImage();
  }
  throw std::invalid_argument("ColorSegmenter: wrong image format.");
}

GrayImage ColorSegmenter::segment(const BinaryImage& mask, const GrayImage& image) const {
  checkSize(mask, image.size());
  // Touching parts of different grey share one component here and so get one common mean.
  const ConnectivityMap map(mask, EightConnected);
  std::vector<uint32_t> counts(map.maxLabel() + 1, 0);
  std::vector<uint32_t> sums(map.maxLabel() + 1, 0);
  const int w = image.width(), h = image.height();
  for (int y = 0; y < h; ++y) {
    const uint32_t* labels = map.data() + ptrdiff_t(y) * map.stride();
    const uint8_t* in = image.data() + ptrdiff_t(y) * image.stride();
    for (int x = 0; x < w; ++x) {
      ++counts[labels[x]];
      sums[labels[x]] += in[x];
    }
  }
  GrayImage result(image.size());
  for (int y = 0; y < h; ++y) {
    const uint32_t* labels = map.data() + ptrdiff_t(y) * map.stride();
    uint8_t* out = result.data() + ptrdiff_t(y) * result.stride();
    for (int x = 0; x < w; ++x) {
      const uint32_t label = labels[x];
      // The division is sound for any label met here, since this very pixel was counted under it.
      out[x] = label ? uint8_t(std::lround(double(sums[label]) / counts[label])) : 255;
    }
  }
  return result;
}

QImage ColorSegmenter::segmentColor(const BinaryImage& mask, const QImage& image) const {
  // Masking is done on a copy because the means further down are taken from the unmasked source.
  QImage masked = image.copy();
  applyMask(masked, mask, WHITE);

  BinaryImage r = darkInChannel(masked, 16, m_redThresholdAdjustment);
  BinaryImage g = darkInChannel(masked, 8, m_greenThresholdAdjustment);
  BinaryImage b = darkInChannel(masked, 0, m_blueThresholdAdjustment);
  // The intersections have to be taken while r, g and b are still whole; the subtractions below
  // change them.
  BinaryImage rg = intersection(r, g);
  BinaryImage rb = intersection(r, b);
  BinaryImage gb = intersection(g, b);
  const BinaryImage rgb = intersection(b, rg);
  // Make the seven groups disjoint: dark in all, in exactly two, in exactly one channel.
  for (BinaryImage* group : {&r, &g, &b, &rg, &rb, &gb}) rasterOp<Subtract>(*group, rgb);
  // By now rg, rb and gb hold pixels dark in exactly two channels. A pixel dark in red and green
  // is thus removed from r and g and stays in rg alone.
  rasterOp<Subtract>(r, rg);
  rasterOp<Subtract>(r, rb);
  rasterOp<Subtract>(g, rg);
  rasterOp<Subtract>(g, gb);
  rasterOp<Subtract>(b, rb);
  rasterOp<Subtract>(b, gb);

  // Each group is labelled separately, so that touching segments of different groups are not
  // merged into one colour.
  ConnectivityMap map(rgb, EightConnected);
  for (const BinaryImage* group : {&rg, &rb, &gb, &r, &g, &b}) {
    map.addComponents(*group, EightConnected);
  }
  // Noise has to go before the growth step, so that the surviving segments can take over its
  // pixels.
  removeNoise(map, m_dpi, m_noiseReduction);

  map = InfluenceMap(map, mask);
  // Mask pixels that no segment reached, such as a spot whose segments were all noise, become
  // segments here. Without this they would keep label 0 and come out white.
  BinaryImage leftovers(mask);
  rasterOp<Subtract>(leftovers, map.nonZeroMask());
  map.addComponents(leftovers, EightConnected);

  struct Sums {
    uint32_t count = 0;
    uint64_t r = 0, g = 0, b = 0;
  };
  std::vector<Sums> sums(map.maxLabel() + 1);
  const int w = image.width(), h = image.height();
  for (int y = 0; y < h; ++y) {
    const uint32_t* labels = map.data() + ptrdiff_t(y) * map.stride();
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      // Background pixels are summed into slot 0 as well, which saves a test; that slot is never
      // painted.
      Sums& s = sums[labels[x]];
      ++s.count;
      s.r += qRed(in[x]);
      s.g += qGreen(in[x]);
      s.b += qBlue(in[x]);
    }
  }
  QImage result(image.size(), QImage::Format_RGB32);
  if (result.isNull()) throw std::bad_alloc();
  // The painting loop skips label 0, so the background keeps this white.
  result.fill(0xffffffffu);
  for (int y = 0; y < h; ++y) {
    const uint32_t* labels = map.data() + ptrdiff_t(y) * map.stride();
    auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < w; ++x) {
      if (const uint32_t label = labels[x]) {
        const Sums& s = sums[label];
        out[x] = qRgb(int(roundedMean(s.r, s.count)), int(roundedMean(s.g, s.count)),
                      int(roundedMean(s.b, s.count)));
      }
    }
  }
  return result;
}

}  // namespace imageproc
