/*
 * Reduces an image's colours by working on its distinct colours instead of its pixels. posterize()
 * counts them, computes a stretched version of each, groups the original colours by the bucket of
 * that stretched version and gives each group one target colour. Pixels are then rewritten through
 * the resulting colour-to-target map, into a palette image where the targets fit. buildPalette()
 * shares the counting and the palette writer but keeps colours as they are. Lookups use at(), so
 * each map must come from the same image as the pixels looked up.
 */
#include "imaging/Posterizer.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace imageproc {
namespace {

constexpr QRgb kPureBlack = 0xff000000u;
constexpr QRgb kPureWhite = 0xffffffffu;

bool is32Bit(const QImage& image) {
  return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
}

// Colour counts in the order the colours first appear, so results do not depend on hashing.
struct ColorHistogram {
  // `order` holds each key of `counts` exactly once; add() is what keeps the two in step.
  std::unordered_map<QRgb, uint32_t> counts;
  std::vector<QRgb> order;

  void add(QRgb color, uint32_t n = 1) {
    auto [it, inserted] = counts.try_emplace(color, 0);
    if (inserted) order.push_back(color);
    it->second += n;
  }
};

ColorHistogram histogramOf(const QImage& image) {
  ColorHistogram histogram;
  const QVector<QRgb> table = image.colorTable();
  for (int y = 0; y < image.height(); ++y) {
    if (image.format() == QImage::Format_Indexed8) {
      const uchar* line = image.constScanLine(y);
      for (int x = 0; x < image.width(); ++x) histogram.add(table.value(line[x]));
    } else {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) histogram.add(line[x]);
    }
  }
  return histogram;
}

// Stretches each channel from the lowest to the highest level that at least 0.05% of the
// pixels have in some channel; pure black and white stay.
std::unordered_map<QRgb, QRgb> normalizationMap(const ColorHistogram& histogram, size_t pixelCount,
                                                int blackLevel, int whiteLevel) {
  std::array<std::array<long long, 256>, 3> channels{};
  const auto clampLevel = [](int v) { return std::clamp(v, 0, 255); };
  for (const QRgb color : histogram.order) {
    const uint32_t n = histogram.counts.at(color);
    int levels[3] = {qRed(color), qGreen(color), qBlue(color)};
    // Pure black and white count at the configured levels, so that they need not pin the range to
    // 0 and 255. Clamping matters because the level is used as an array index.
    if (color == kPureBlack) std::fill(levels, levels + 3, clampLevel(blackLevel));
    if (color == kPureWhite) std::fill(levels, levels + 3, clampLevel(whiteLevel));
    for (int c = 0; c < 3; ++c) channels[c][levels[c]] += n;
  }
  int min = 255, max = 0;
  for (int level = 0; level < 256; ++level) {
    for (int c = 0; c < 3; ++c) {
      // With 1,000,000 pixels, a level needs 500 of them in one channel to count, so a few specks
      // cannot widen the range.
      if (double(channels[c][level]) / double(pixelCount) >= 0.0005) {
        min = std::min(min, level);
        max = std::max(max, level);
      }
    }
  }
  const auto stretch = [&](int v) {
    if (max <= min) return v;  // Nothing to stretch over (a single significant level).
    // With min 50 and max 200, level 125 gives 75 / 150 * 255 = 127.5, rounded to 128. Rare levels
    // outside the range, such as 40, overshoot and are clamped.
    const double scaled = double(v - min) / double(max - min) * 255.0;
    return std::clamp(int(std::lround(scaled)), 0, 255);
  };
  std::unordered_map<QRgb, QRgb> map;
  for (const QRgb color : histogram.order) {
    map[color] = (color == kPureBlack || color == kPureWhite)
                     ? color
                     : qRgb(stretch(qRed(color)), stretch(qGreen(color)), stretch(qBlue(color)));
  }
  return map;
}

// Near-grey colours become pure black (dark) or pure white (light); others stay.
QRgb forcedBlackOrWhite(QRgb color) {
  const QColor c(color);
  const double s = c.hsvSaturationF();
  const double v = c.valueF();
  const double w = (std::max(s, v) - 0.28) / 0.72;
  // The colourfulness needed to stay grows with the larger of s and v: at v = 1 the product must
  // reach 0.2, while at 0.28 or below 0.1 is enough.
  if (s * v >= 0.1 * (1 + std::max(w, 0.0))) {
    return color;
  }
  // The weights add up to 32, so the shift by 5 brings the sum back to 0..255.
  const int grey = (11 * qRed(color) + 16 * qGreen(color) + 5 * qBlue(color)) >> 5;
  const double lightness = QColor(grey, grey, grey).lightnessF();
  if (lightness <= 0.5) return kPureBlack;
  if (lightness >= 0.8) return kPureWhite;
  return color;
}

// Needs a 32-bit image and at most 256 distinct entries in `colors`, since indices are stored in
// one byte. Duplicates in `colors` are fine: only the first gets a palette slot. A null finalColor
// means each pixel keeps its own colour.
QImage indexedCopy(const QImage& image, const std::vector<QRgb>& colors,
                   const std::unordered_map<QRgb, QRgb>* finalColor) {
  std::unordered_map<QRgb, int> index;
  QVector<QRgb> table;
  for (const QRgb color : colors) {
    if (index.try_emplace(color, table.size()).second) table.push_back(color);
  }
  QImage result(image.size(), QImage::Format_Indexed8);
  if (result.isNull()) throw std::bad_alloc();
  result.setColorTable(table);
  result.setDotsPerMeterX(image.dotsPerMeterX());
  result.setDotsPerMeterY(image.dotsPerMeterY());
  for (int y = 0; y < image.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* out = result.scanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      out[x] = uchar(index.at(finalColor ? finalColor->at(in[x]) : in[x]));
    }
  }
  return result;
}

}  // namespace

Posterizer::Posterizer(uint32_t level, bool normalizationEnabled, bool forceBlackAndWhite,
                       int normalizeBlackLevel, int normalizeWhiteLevel)
    : m_level(level),
      m_normalizationEnabled(normalizationEnabled),
      m_forceBlackAndWhite(forceBlackAndWhite),
      m_normalizeBlackLevel(normalizeBlackLevel),
      m_normalizeWhiteLevel(normalizeWhiteLevel) {
  if (level < 2 || level > 255) {
    throw std::invalid_argument("Posterizer: level must be a value between 2 and 255 inclusive");
  }
}

QImage Posterizer::posterize(const QImage& image) const {
  // This exit comes before the format check, so with these settings an image of another format is
  // copied, not rejected.
  if (m_level == 255 && !m_normalizationEnabled && !m_forceBlackAndWhite) {
    return image.copy();
  }
  if (image.format() != QImage::Format_Indexed8 && !is32Bit(image)) {
    throw std::invalid_argument("Posterizer: invalid image format");
  }
  const ColorHistogram histogram = histogramOf(image);
  // Computed even with normalization off: the stretched colours still decide the grouping and the
  // black/white test, and the flag only selects the output colour.
  const std::unordered_map<QRgb, QRgb> normalized =
      normalizationMap(histogram, size_t(image.width()) * image.height(), m_normalizeBlackLevel,
                       m_normalizeWhiteLevel);

  const double step = 255.0 / m_level;
  std::unordered_map<uint32_t, std::vector<QRgb>> groups;
  std::vector<uint32_t> groupOrder;
  for (const QRgb color : histogram.order) {
    const QRgb n = normalized.at(color);
    // At level 4 the step is 63.75: channel value 63 falls in bucket 0, 64 in bucket 1, 254 in
    // bucket 3 and 255 in bucket 4. Each bucket number fits in 8 bits, so the three parts of the
    // key cannot overlap.
    const uint32_t key = (uint32_t(qRed(n) / step) << 16) | (uint32_t(qGreen(n) / step) << 8) |
                         uint32_t(qBlue(n) / step);
    auto [it, inserted] = groups.try_emplace(key);
    if (inserted) groupOrder.push_back(key);
    it->second.push_back(color);
  }

  std::unordered_map<QRgb, QRgb> finalColor;
  std::vector<QRgb> finalOrder;
  for (const uint32_t key : groupOrder) {
    const std::vector<QRgb>& members = groups.at(key);
    QRgb representative = members.front();
    for (const QRgb color : members) {
      // The strict comparison lets the colour that appeared first win a tie.
      if (histogram.counts.at(color) > histogram.counts.at(representative)) {
        representative = color;
      }
    }
    QRgb target = m_normalizationEnabled ? normalized.at(representative) : representative;
    if (m_forceBlackAndWhite) {
      const QRgb forced = forcedBlackOrWhite(normalized.at(representative));
      // Any other result is the stretched colour handed back unchanged; taking it would apply the
      // stretch even with normalization off.
      if (forced == kPureBlack || forced == kPureWhite) target = forced;
    }
    for (const QRgb color : members) {
      finalColor[color] = target;
      finalOrder.push_back(target);
    }
  }

  if (image.format() == QImage::Format_Indexed8) {
    QImage result = image.copy();
    std::unordered_map<QRgb, int> index;
    QVector<QRgb> table;
    for (const QRgb color : finalOrder) {
      if (index.try_emplace(color, table.size()).second) table.push_back(color);
    }
    const QVector<QRgb> oldTable = image.colorTable();
    // Table entries that no pixel uses are absent from finalColor and keep 0. Entries that share a
    // target collapse into one new index.
    std::vector<uchar> remap(256, 0);
    for (int i = 0; i < oldTable.size(); ++i) {
      const auto it = finalColor.find(oldTable[i]);
      if (it != finalColor.end()) remap[i] = uchar(index.at(it->second));
    }
    for (int y = 0; y < result.height(); ++y) {
      uchar* line = result.scanLine(y);
      for (int x = 0; x < result.width(); ++x) line[x] = remap[line[x]];
    }
    result.setColorTable(table);
    return result;
  }
  // Each group has one target, so 256 groups or fewer surely fit a palette. Beyond that the image
  // stays 32-bit, even if some groups share a target.
  if (groups.size() <= 256) {
    return indexedCopy(image, finalOrder, &finalColor);
  }
  QImage result = image.copy();
  for (int y = 0; y < result.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x) line[x] = finalColor.at(line[x]);
  }
  return result;
}

QImage Posterizer::buildPalette(const QImage& image) {
  if (image.format() == QImage::Format_Indexed8) {
    return image;
  }
  if (!is32Bit(image)) {
    throw std::invalid_argument("Posterizer::buildPalette(): invalid image format");
  }
  ColorHistogram histogram;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      histogram.add(line[x]);
      // Gives up at the 257th distinct colour, without scanning the rest. Pixels that differ only
      // in alpha count as different colours.
      if (histogram.order.size() > 256) return image;
    }
  }
  return indexedCopy(image, histogram.order, nullptr);
}

}  // namespace imageproc
