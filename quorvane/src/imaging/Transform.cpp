/*
 * Resamples an image through an affine transform by averaging areas. Each destination pixel centre
 * is mapped back to the source, and the source pixels under an upright box around that point are
 * averaged by the area of each that the box covers. prepareMapping settles the matrix and one box
 * size for the whole image, resample walks the destination, and a sampler gathers the weighted
 * sums and divides them. The two public functions check their arguments, pick the pixel format and
 * sampler, and finally set the resolution of the result.
 */
#include "imaging/Transform.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

#include "imaging/Grayscale.h"
#include "imaging/HugePages.h"

namespace imageproc {
namespace {

// Positions in 1/32 source pixel, areas in 1/1024.
constexpr int kSubpixel = 32;

struct Footprint {
  int width;
  int height;
};

struct Mapping {
  QTransform dstToSrc;  // Result pixel position to source position, times 32.
  Footprint footprint;
};

// Works out once per image what is the same for every result pixel. An affine map gives each
// destination pixel the same shape in the source, so one footprint size serves them all and only
// its centre moves.
Mapping prepareMapping(const QTransform& xform, const QRect& dstRect, const QSizeF& minArea) {
  Mapping mapping;
  // Qt applies the leftmost factor first: the pixel is shifted by dstRect's corner, taken back to
  // the source, and then scaled to 1/32 pixel units.
  mapping.dstToSrc = QTransform().translate(dstRect.x(), dstRect.y()) * xform.inverted() *
                     QTransform().scale(kSubpixel, kSubpixel);
  // The box spans the mapped midpoints of the pixel's four edges, which keeps it tighter under
  // rotation than the corners would. At 45 degrees without scaling the extent is 0.707 * 32 = 22.6
  // units; a least side of 0.9 pixel raises that to 28.8, rounded to 29.
  const QPointF mids[] = {{0.5, 0.0}, {1.0, 0.5}, {0.5, 1.0}, {0.0, 0.5}};
  double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
  for (const QPointF& mid : mids) {
    const QPointF p = mapping.dstToSrc.map(mid);
    minX = std::min(minX, p.x());
    maxX = std::max(maxX, p.x());
    minY = std::min(minY, p.y());
    maxY = std::max(maxY, p.y());
  }
  const auto side = [](double extent, double least) {
    // A side of at least one unit keeps the covered area above zero, and finish divides by that
    // area.
    return std::max(1, int(std::lround(std::max(extent, kSubpixel * least))));
  };
  mapping.footprint = {side(maxX - minX, minArea.width()), side(maxY - minY, minArea.height())};
  return mapping;
}

// Grey and RGB32 samplers: integer sums, rounded to nearest. `Sum` is widened to 64 bits only
// when a footprint could overflow 32 (reductions beyond about 128 times).
template <typename Sum>
struct GraySampler {
  using Pixel = uint8_t;
  Pixel fill;
  Sum sum = 0;

  void reset() { sum = 0; }
  void add(Pixel p, uint32_t weight) { sum += Sum(weight) * p; }
  // The part outside the source counts as fill, and half the divisor is added to round. With 768
  // units of level 100 and 256 outside at fill 255, (76800 + 65280 + 512) / 1024 gives 139.
  Pixel finish(uint32_t area, uint32_t outside) const {
    const Sum total = Sum(area) + outside;
    return Pixel((sum + Sum(outside) * fill + total / 2) / total);
  }
};

template <typename Sum>
struct RgbSampler {
  using Pixel = uint32_t;
  Pixel fill;
  Sum r = 0, g = 0, b = 0;

  void reset() { r = g = b = 0; }
  void add(Pixel p, uint32_t weight) {
    r += Sum(weight) * ((p >> 16) & 0xff);
    g += Sum(weight) * ((p >> 8) & 0xff);
    b += Sum(weight) * (p & 0xff);
  }
  Pixel finish(uint32_t area, uint32_t outside) const {
    const Sum total = Sum(area) + outside;
    const auto channel = [&](Sum s, int shift) {
      return uint32_t((s + Sum(outside) * ((fill >> shift) & 0xff) + total / 2) / total) << shift;
    };
    // Alpha is not averaged here; the result is opaque whatever the top byte of the source pixels
    // holds.
    return 0xff000000u | channel(r, 16) | channel(g, 8) | channel(b, 0);
  }
};

// Colours are weighted by alpha as well as by area, so a transparent pixel lends no colour to its
// neighbours. Half opaque red and half fully transparent gives alpha 128 with red still 255. The
// pixels must not be premultiplied.
struct ArgbSampler {
  using Pixel = uint32_t;
  Pixel fill;
  float w = 0, r = 0, g = 0, b = 0;

  void reset() { w = r = g = b = 0; }
  void add(Pixel p, uint32_t weight) {
    const float wa = float(weight) * float(p >> 24);
    w += wa;
    r += wa * float((p >> 16) & 0xff);
    g += wa * float((p >> 8) & 0xff);
    b += wa * float(p & 0xff);
  }
  Pixel finish(uint32_t area, uint32_t outside) const {
    const float wo = float(outside) * float(fill >> 24);
    const float total = w + wo;
    // Everything under the footprint is fully transparent, so there is no colour to average and
    // the divisions below would be by zero.
    if (total == 0) {
      return 0;
    }
    const auto channel = [&](float s, int shift) {
      return uint32_t((s + wo * float((fill >> shift) & 0xff)) / total + 0.5f) << shift;
    };
    // Alpha is divided by the plain area, whereas the colours are divided by the alpha-weighted
    // total.
    const uint32_t alpha = uint32_t(total / float(uint64_t(area) + outside) + 0.5f);
    return (alpha << 24) | channel(r, 16) | channel(g, 8) | channel(b, 0);
  }
};

// Clips a footprint's extent [start, end) in 1/32 pixel, covering pixels first..last, to a
// source of `size` pixels; returns the area cut off, `across` wide.
uint32_t clipToSource(int& start, int& end, int& first, int& last, int size, int across) {
  uint32_t outside = 0;
  // A footprint from -10 to 22 with across = 32 loses 10 * 32 = 320 units and goes on as 0 to 22.
  // The caller must already know that it overlaps the source.
  if (first < 0) {
    outside += uint32_t(-start) * uint32_t(across);
    start = 0;
    first = 0;
  }
  // Tested separately from the left or top edge, since a footprint larger than the source is cut
  // at both ends.
  if (last >= size) {
    outside += uint32_t(end - kSubpixel * size) * uint32_t(across);
    end = kSubpixel * size;
    last = size - 1;
  }
  return outside;
}

// The source and destination rows must both hold the sampler's Pixel type. The sampler is a
// private copy that is reset for each averaged pixel, so nothing carries over from one to the
// next.
template <typename Sampler>
void resample(const uint8_t* srcBits, int srcStride, int w, int h, uint8_t* dstBits, int dstStride,
              int dw, int dh, const Mapping& mapping, OutsideFill outsideFill, Sampler sampler) {
  using Pixel = typename Sampler::Pixel;
  const auto srcRow = [&](int y) {
    return reinterpret_cast<const Pixel*>(srcBits + y * srcStride);
  };
  const QTransform& m = mapping.dstToSrc;
  const int fw = mapping.footprint.width;
  const int fh = mapping.footprint.height;
  const int hw = fw >> 1;
  const int hh = fh >> 1;
  const bool fillColor = outsideFill.flags() & OutsideFill::Color;
  const bool excludeOutside = outsideFill.flags() & OutsideFill::ExcludeOutside;

  for (int y = 0; y < dh; ++y) {
    Pixel* out = reinterpret_cast<Pixel*>(dstBits + y * dstStride);
    for (int x = 0; x < dw; ++x) {
      // The 0.5 takes the centre of the destination pixel. Under the identity, x = 1 gives cx =
      // 48; a footprint of 32 then runs from 32 to 64 and covers exactly source column 1.
      const int cx = int(m.m11() * (x + 0.5) + m.m21() * (y + 0.5) + m.dx());
      const int cy = int(m.m12() * (x + 0.5) + m.m22() * (y + 0.5) + m.dy());
      int left = cx - hw, right = left + fw, top = cy - hh, bottom = top + fh;
      // The shift rounds down for negative positions too, so -1 falls in column -1, where a
      // division would give 0. The right and bottom ends are exclusive, hence the - 1.
      int firstCol = left >> 5, lastCol = (right - 1) >> 5;
      int firstRow = top >> 5, lastRow = (bottom - 1) >> 5;
      // This has to come before the clipping, which relies on at least one row and column lying
      // inside the source.
      if (lastRow < 0 || lastCol < 0 || firstCol >= w || firstRow >= h) {
        if (fillColor) {
          out[x] = sampler.fill;
        } else {
          // The middle of the footprint, clamped to the image, picks the nearest edge pixel.
          const int row = std::max(0, std::min(h - 1, (firstRow + lastRow) >> 1));
          const int col = std::max(0, std::min(w - 1, (firstCol + lastCol) >> 1));
          out[x] = srcRow(row)[col];
        }
        continue;
      }

      // Rows first, over the whole footprint width; then columns, over the clipped height.
      uint32_t outside = clipToSource(top, bottom, firstRow, lastRow, h, fw);
      // Passing the clipped height keeps a corner from being counted twice. A 32 by 32 footprint
      // that sticks out 10 units at the left and top loses 320 + 10 * 22 = 540, and with the 22 *
      // 22 = 484 inside that makes 1024 again.
      outside += clipToSource(left, right, firstCol, lastCol, w, bottom - top);
      if (excludeOutside) {
        // With no outside area the divisor in finish is only the part inside the source, and the
        // fill has no weight.
        outside = 0;
      }
      // The mean of a single pixel is the pixel itself, so it is copied without any arithmetic.
      if (firstRow == lastRow && firstCol == lastCol && outside == 0) {
        out[x] = srcRow(firstRow)[firstCol];
        continue;
      }

      // From left = 40 to right = 100 the columns are 1 to 3 with weights 24, 32 and 4, together
      // the width of 60. A footprint within one column takes its whole width as the weight.
      const uint32_t firstColWeight =
          firstCol == lastCol ? right - left : kSubpixel - (left & (kSubpixel - 1));
      const uint32_t lastColWeight = right - kSubpixel * lastCol;
      sampler.reset();
      for (int row = firstRow; row <= lastRow; ++row) {
        uint32_t rowWeight;
        if (firstRow == lastRow) {
          rowWeight = bottom - top;
        } else if (row == firstRow) {
          rowWeight = kSubpixel - (top & (kSubpixel - 1));
        } else if (row == lastRow) {
          rowWeight = bottom - kSubpixel * lastRow;
        } else {
          rowWeight = kSubpixel;
        }
        const Pixel* line = srcRow(row);
        sampler.add(line[firstCol], firstColWeight * rowWeight);
        const uint32_t innerWeight = kSubpixel * rowWeight;
        for (int col = firstCol + 1; col < lastCol; ++col) {
          sampler.add(line[col], innerWeight);
        }
        // A single column was already added with its full weight above.
        if (lastCol != firstCol) {
          sampler.add(line[lastCol], lastColWeight * rowWeight);
        }
      }
      const uint32_t area = uint32_t(right - left) * uint32_t(bottom - top);
      out[x] = sampler.finish(area, outside);
    }
  }
}

// Whether one footprint's 32-bit sums could overflow.
bool needsWideSums(const Footprint& footprint) {
  // The footprint is padded by a whole pixel at either end, which also leaves room for the
  // rounding half that finish adds. A square footprint turns wide from 4041 units a side, about
  // 126 source pixels.
  const uint64_t bound =
      uint64_t(footprint.width + 2 * kSubpixel) * (footprint.height + 2 * kSubpixel) * 255;
  return bound >= (uint64_t{1} << 32);
}

// The weights add up to 32, so the shift by 5 divides by their total and a colour that is already
// grey keeps its level.
uint8_t grayFillLevel(QRgb color) {
  return uint8_t((11 * qRed(color) + 16 * qGreen(color) + 5 * qBlue(color)) >> 5);
}

// resample uses only the six affine coefficients and does no perspective division. TxProject is
// the highest of Qt's transform types, so this comparison lets every affine one through.
void checkAffine(const QTransform& xform, const char* message) {
  if (xform.type() >= QTransform::TxProject) {
    throw std::invalid_argument(message);
  }
}

// Dots per metre of the result: the source's, carried through the transform.
QSize mappedResolution(const QImage& src, const QTransform& xform) {
  // Only the length of the mapped line counts, so translation has no effect and a pure rotation
  // keeps the resolution. Scaling by 2 turns 5000 dots per metre into 10000.
  const auto mappedLength = [&](double dx, double dy) {
    return int(std::lround(xform.map(QLineF(0, 0, dx, dy)).length()));
  };
  return QSize(mappedLength(src.dotsPerMeterX(), 0), mappedLength(0, src.dotsPerMeterY()));
}

GrayImage resampleGray(const GrayImage& src, const Mapping& mapping, const QRect& dstRect,
                       OutsideFill outsideFill) {
  GrayImage dst(dstRect.size());
  const uint8_t fill = grayFillLevel(outsideFill.color());
  const auto run = [&](auto sampler) {
    resample(src.data(), src.stride(), src.width(), src.height(), dst.data(), dst.stride(),
             dst.width(), dst.height(), mapping, outsideFill, sampler);
  };
  if (needsWideSums(mapping.footprint)) {
    run(GraySampler<uint64_t>{fill});
  } else {
    run(GraySampler<uint32_t>{fill});
  }
  return dst;
}

QImage convertedOrThrow(const QImage& src, QImage::Format format) {
  // The callers pass a source that is not null, so a null result here is treated as a failed
  // allocation.
  QImage converted = src.convertToFormat(format);
  if (converted.isNull()) {
    throw std::bad_alloc();
  }
  return converted;
}

GrayImage grayOrThrow(const QImage& src) {
  GrayImage gray(src);
  if (gray.isNull()) {
    throw std::bad_alloc();
  }
  return gray;
}

}  // namespace

QImage transform(const QImage& src, const QTransform& xform, const QRect& dstRect,
                 OutsideFill outsideFill, const QSizeF& minMappingArea) {
  if (src.isNull() || dstRect.isEmpty()) {
    return QImage();
  }
  checkAffine(xform, "transform: only affine transformations are supported");
  const Mapping mapping = prepareMapping(xform, dstRect, minMappingArea);
  const QRgb fill = outsideFill.color();
  // Only palette formats are considered for the grey path; an image in another format is resampled
  // in 32 bits even if all its pixels are grey.
  const bool greySource =
      (src.format() == QImage::Format_Mono || src.format() == QImage::Format_MonoLSB ||
       src.format() == QImage::Format_Indexed8) &&
      src.allGray();
  // A grey buffer can hold neither a tint nor transparency, so such a fill needs the 32-bit path
  // even for a grey source.
  const bool greyFill =
      qAlpha(fill) == 255 && qRed(fill) == qGreen(fill) && qGreen(fill) == qBlue(fill);

  QImage dst;
  if (greySource && greyFill) {
    dst = resampleGray(grayOrThrow(src), mapping, dstRect, outsideFill).toQImage();
  } else {
    // A fill that is not opaque gives the result an alpha channel even when the source has none.
    const bool alpha = src.hasAlphaChannel() || qAlpha(fill) < 255;
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage source = convertedOrThrow(src, format);
    dst = newHugePageImage(dstRect.size(), format);
    const auto run = [&](auto sampler) {
      resample(source.constBits(), int(source.bytesPerLine()), source.width(), source.height(),
               dst.bits(), int(dst.bytesPerLine()), dst.width(), dst.height(), mapping, outsideFill,
               sampler);
    };
    if (alpha) {
      run(ArgbSampler{fill});
    } else if (needsWideSums(mapping.footprint)) {
      run(RgbSampler<uint64_t>{fill | 0xff000000u});
    } else {
      run(RgbSampler<uint32_t>{fill | 0xff000000u});
    }
  }
  const QSize dpm = mappedResolution(src, xform);
  dst.setDotsPerMeterX(dpm.width());
  dst.setDotsPerMeterY(dpm.height());
  return dst;
}

// Unlike transform, this reduces every source to grey first. The fill becomes its grey level and
// its alpha is ignored.
GrayImage transformToGray(const QImage& src, const QTransform& xform, const QRect& dstRect,
                          OutsideFill outsideFill, const QSizeF& minMappingArea) {
  if (src.isNull() || dstRect.isEmpty()) {
    return GrayImage();
  }
  checkAffine(xform, "transformToGray: only affine transformations are supported");
  const Mapping mapping = prepareMapping(xform, dstRect, minMappingArea);
  GrayImage dst = resampleGray(grayOrThrow(src), mapping, dstRect, outsideFill);
  const QSize dpm = mappedResolution(src, xform);
  dst.setDotsPerMeterX(dpm.width());
  dst.setDotsPerMeterY(dpm.height());
  return dst;
}

}  // namespace imageproc
