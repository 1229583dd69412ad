/*
 * Converts images to 8-bit grey, where a byte is its pixel's level, and remaps such levels.
 * toGrayscale picks a route by pixel format, and the routes that build new pixels take their image
 * from newGrayImage, which sets the palette and resolution. stretchLevels first settles a low and
 * a high end, then turns them into a 256-entry table and last maps the rows through it, with AVX2
 * or a plain loop to the same result. Input images are left unchanged, though a result may be the
 * input itself when there is nothing to do.
 */
#include "imaging/Grayscale.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

#include "dewarping/DewarpVectorRows.h"
#include "imaging/DarkestGrayLevel.h"
#include "imaging/GrayLevel.h"
#include "imaging/GrayscaleHistogram.h"
#include "imaging/HugePages.h"

namespace imageproc {

namespace {

// An empty palette passes too, since all_of holds for no entries, so toGrayscale reads the bytes
// of an indexed image without a palette as levels.
bool hasGrayPalette(const QImage& image) {
  const QVector<QRgb> palette = image.colorTable();
  return std::all_of(palette.begin(), palette.end(), [](QRgb c) { return qIsGray(c); });
}

// Takes only size and resolution from the given image; the caller must write every row.
QImage newGrayImage(const QImage& like) {
  QImage result = newHugePageImage(like.size(), QImage::Format_Indexed8);
  result.setColorTable(grayPalette());
  result.setDotsPerMeterX(like.dotsPerMeterX());
  result.setDotsPerMeterY(like.dotsPerMeterY());
  return result;
}

// The palette only decides which bit value is the darker one. The output levels are 0 and 255
// whatever the two colours are, so a dark blue and a pale yellow also become pure black and white.
QImage monoToGray(const QImage& image) {
  const bool darkOne =
      image.colorCount() >= 2 && grayLevel(image.color(1)) < grayLevel(image.color(0));
  const uint8_t levels[2] = {uint8_t(darkOne ? 255 : 0), uint8_t(darkOne ? 0 : 255)};
  const bool msbFirst = image.format() == QImage::Format_Mono;
  // The eight levels of every byte value, so whole bytes go out in one copy.
  uint8_t spread[256][8];
  for (int value = 0; value < 256; ++value) {
    for (int i = 0; i < 8; ++i) {
      // Entry i is the i-th pixel from the left. With the most significant bit first, value 0x80
      // sets only entry 0; with the least significant first, it sets only entry 7.
      spread[value][i] = levels[(value >> (msbFirst ? 7 - i : i)) & 1];
    }
  }
  QImage result = newGrayImage(image);
  const int width = image.width();
  const int wholeBytes = width >> 3;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* in = image.constScanLine(y);
    uchar* out = result.scanLine(y);
    for (int i = 0; i < wholeBytes; ++i) {
      memcpy(out + 8 * i, spread[in[i]], 8);
    }
    // The last width % 8 pixels go singly, as an 8-byte copy could run past the row. Width 13
    // copies one whole byte, then takes pixels 8 to 12 from entries 0 to 4 of the second.
    for (int x = 8 * wholeBytes; x < width; ++x) {
      out[x] = spread[in[x >> 3]][x & 7];
    }
  }
  return result;
}

QImage indexedToGray(const QImage& image) {
  const QVector<QRgb> palette = image.colorTable();
  uint8_t levels[256];
  for (int i = 0; i < 256; ++i) {
    // Indices past the end of the palette become black, so the table answers for any byte a row
    // can hold.
    levels[i] = uint8_t(i < palette.size() ? grayLevel(palette[i]) : 0);
  }
  QImage result = newGrayImage(image);
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    const uchar* in = image.constScanLine(y);
    uchar* out = result.scanLine(y);
    for (int x = 0; x < width; ++x) {
      out[x] = levels[in[x]];
    }
  }
  return result;
}

// Separate pointers that cannot alias let the compiler vectorise the row.
void grayRow(const QRgb* __restrict in, uchar* __restrict out, int width) {
  for (int x = 0; x < width; ++x) {
    out[x] = uint8_t(grayLevel(in[x]));
  }
}

QImage colorToGray(const QImage& image) {
  const bool direct =
      image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
  // Both direct formats hold one 32-bit QRgb a pixel, which grayRow relies on. Other formats are
  // converted to that layout first; alpha plays no part in the level.
  const QImage rgb = direct ? image : image.convertToFormat(QImage::Format_ARGB32);
  if (rgb.isNull()) {
    throw std::bad_alloc();
  }
  QImage result = newGrayImage(image);
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    grayRow(reinterpret_cast<const QRgb*>(rgb.constScanLine(y)), result.scanLine(y), width);
  }
  return result;
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int roundHalfUp(double v) { return int(std::floor(v + 0.5)); }

// The table must have 256 entries, one for each byte value. This also finishes the row ends that
// mapLevelsAvx2 leaves over.
void mapLevelsPlain(const uint8_t* __restrict in, uint8_t* __restrict out, int width,
                    const uint8_t* table) {
  for (int x = 0; x < width; ++x) {
    out[x] = table[in[x]];
  }
}

// 32 levels at a time: the table in sixteen rows of sixteen, each row looked up by the low
// nibbles and kept where the high nibble picks it.
__attribute__((target("avx2"))) void mapLevelsAvx2(const uint8_t* __restrict in,
                                                   uint8_t* __restrict out, int width,
                                                   const uint8_t* table) {
  __m256i rows[16];
  for (int i = 0; i < 16; ++i) {
    // The byte shuffle looks up within each 128-bit half separately, so both halves need the same
    // sixteen entries.
    rows[i] = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(table + 16 * i)));
  }
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  int x = 0;
  for (; x + 32 <= width; x += 32) {
    const __m256i levels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
    const __m256i low = _mm256_and_si256(levels, nibble);
    // There is no shift by bytes, so the 16-bit shift drags in bits of the neighbouring byte and
    // the mask clears them. Level 0xA7 splits into high 10 and low 7, which is table[167].
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(levels, 4), nibble);
    __m256i mapped = _mm256_setzero_si256();
    for (int i = 0; i < 16; ++i) {
      // A byte's high nibble equals just one i, so fifteen of the sixteen terms are zero and the
      // OR keeps the one right entry.
      const __m256i picked = _mm256_cmpeq_epi8(high, _mm256_set1_epi8(char(i)));
      mapped = _mm256_or_si256(mapped, _mm256_and_si256(picked, _mm256_shuffle_epi8(rows[i], low)));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), mapped);
  }
  // Width 70 leaves 6 pixels after two blocks of 32; a row under 32 is done wholly here.
  mapLevelsPlain(in + x, out + x, width - x, table);
}

}  // namespace

// Built once on first use and kept until the program ends, so the reference stays valid.
const QVector<QRgb>& grayPalette() {
  static const QVector<QRgb> palette = [] {
    QVector<QRgb> entries(256);
    for (int i = 0; i < 256; ++i) {
      entries[i] = qRgb(i, i, i);
    }
    return entries;
  }();
  return palette;
}

QImage toGrayscale(const QImage& image) {
  if (image.isNull()) {
    return QImage();
  }
  switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      return monoToGray(image);
    case QImage::Format_Indexed8:
      if (hasGrayPalette(image)) {
        if (image.colorCount() == 256) {
          return image;
        }
        // The bytes stay and are read as levels.
        QImage copy(image);
        // Setting the table detaches the copy from the shared data, so the caller's image keeps
        // its own palette.
        copy.setColorTable(grayPalette());
        return copy;
      }
      return indexedToGray(image);
    case QImage::Format_Grayscale8: {
      // Its bytes are the levels already: (11 v + 16 v + 5 v) >> 5 = v.
      QImage result = newGrayImage(image);
      // Copying by rows lets the two images differ in bytes per line.
      for (int y = 0; y < image.height(); ++y) {
        memcpy(result.scanLine(y), image.constScanLine(y), size_t(image.width()));
      }
      return result;
    }
    default:
      return colorToGray(image);
  }
}

GrayImage framedImage(QSize size, int innerLevel, int frameLevel) {
  if (size.isEmpty()) {
    throw std::invalid_argument("framedImage: size is empty");
  }
  GrayImage image(size);
  const int w = size.width();
  const int h = size.height();
  uint8_t* line = image.data();
  for (int y = 0; y < h; ++y, line += image.stride()) {
    const bool border = y == 0 || y == h - 1;
    std::fill(line, line + w, uint8_t(border ? frameLevel : innerLevel));
    // The side columns come after the fill, which would overwrite them. An image at most two
    // pixels wide or high is all frame.
    line[0] = line[w - 1] = uint8_t(frameLevel);
  }
  return image;
}

int minimumGrayLevel(const QImage& image) {
  const QImage gray = toGrayscale(image);
  int darkest = 255;
  for (int y = 0; y < gray.height(); ++y) {
    const uchar* line = gray.constScanLine(y);
    darkest = std::min<int>(darkest, *std::min_element(line, line + gray.width()));
  }
  return darkest;
}

GrayImage stretchLevels(const GrayImage& image, double dark, double light) {
  if (image.isNull()) {
    return image;
  }
  const double pixels = double(image.width()) * double(image.height());
  // The number of pixels that may be lost at this end: 1000 pixels and 0.01 give 10. An absolute
  // level has no budget.
  const int64_t darkBudget = dark >= 1 ? 0 : int64_t(std::floor(pixels * dark + 0.5));
  const int64_t lightBudget = light >= 1 ? 0 : int64_t(std::floor(pixels * light + 0.5));

  int low;
  int high;
  if (darkBudget == 0 && lightBudget == 0) {
    // Ends that give up no pixels are the darkest and lightest levels there: no histogram.
    const auto [darkest, lightest] = grayLevelRange(image);
    low = dark >= 1 ? roundHalfUp(dark) : darkest;
    high = light >= 1 ? roundHalfUp(light) : lightest;
  } else {
    const GrayscaleHistogram histogram(image.toQImage());
    if (dark >= 1) {
      low = roundHalfUp(dark);
    } else {
      int64_t budget = darkBudget;
      low = 0;
      // Whole levels are given up while the budget covers them. Budget 10 with counts 4, 5, 3
      // leaves 6, then 1, and stops at low = 2. Empty levels cost nothing, so a zero budget ends
      // at the darkest level present. The range test comes first because low can reach 256.
      while (low <= 255 && budget >= histogram[low]) {
        budget -= histogram[low];
        ++low;
      }
    }
    if (light >= 1) {
      high = roundHalfUp(light);
    } else {
      int64_t budget = lightBudget;
      high = 255;
      while (high >= 0 && budget >= histogram[high]) {
        budget -= histogram[high];
        --high;
      }
    }
  }

  uint8_t table[256];
  if (low < high) {
    const int range = high - low;
    for (int v = 0; v < 256; ++v) {
      // Half the range is added to round to nearest: with ends 50 and 200, level 125 gives (75 *
      // 255 + 75) / 150 = 128. low < high keeps the divisor positive and the clamp valid.
      table[v] = uint8_t(((std::clamp(v, low, high) - low) * 255 + range / 2) / range);
    }
  } else {
    // Both ends met: a hard cut between them.
    const int cut = (low + high) / 2;
    // The cut itself goes to black: with both ends at 100, levels up to 100 become 0 and 101
    // onwards 255.
    for (int v = 0; v < 256; ++v) {
      table[v] = v <= cut ? 0 : 255;
    }
  }

  // The levels spanning 0 to 255 already: nothing to stretch, and no copy of the image.
  if (std::all_of(table, table + 256,
                  [&table](const uint8_t& level) { return level == &level - table; })) {
    // Ends 0 and 255 lead here, since (v * 255 + 127) / 255 is v.
    return image;
  }
  // Straight into a fresh image: a copy to map in place would pass over the pixels twice.
  GrayImage result(image.size());
  result.setDotsPerMeterX(image.toQImage().dotsPerMeterX());
  result.setDotsPerMeterY(image.toQImage().dotsPerMeterY());
  const auto mapRow = dewarping::DewarpVectorRows::available() ? mapLevelsAvx2 : mapLevelsPlain;
  for (int y = 0; y < image.height(); ++y) {
    // Offsets are computed in size_t, as row times stride can exceed an int in a large image.
    mapRow(image.data() + size_t(y) * size_t(image.stride()),
           result.data() + size_t(y) * size_t(result.stride()), image.width(), table);
  }
  return result;
}

}  // namespace imageproc
