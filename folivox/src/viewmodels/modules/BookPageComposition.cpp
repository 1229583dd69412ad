/*
 * Works on page pixels in two independent steps. composePictureTone leaves its inputs alone: it
 * finds the box of set mask pixels, scales that part of the tone once and copies it run by run
 * into a converted copy of the page. cleanOuterEdge changes its page in place, filling masked
 * cells with the average of unmasked pixels on the same row. Both check sizes before touching a
 * pixel, and refused input gives a null image or a count of 0.
 */
#include "viewmodels/modules/BookPageComposition.h"

#include <algorithm>
#include <cstring>
#include <opencv2/imgproc.hpp>

#include "utils/PageImageKinds.h"

namespace BookPageComposition {

QImage composePictureTone(const QImage& base, const QImage& tone, const QImage& mask, bool grey) {
  if (mask.isNull()) return base;
  if (base.isNull() || tone.isNull() || mask.size() != tone.size()) return {};
  if (base.width() % tone.width() != 0 || base.height() % tone.height() != 0) return {};
  // A 2000 x 3000 page over a 1000 x 1500 tone gives 2. A 2000 x 4500 page also divides evenly,
  // but by 2 across and 3 down, and the next test refuses it.
  const int scale = base.width() / tone.width();
  if (scale != base.height() / tone.height() || scale < 1 || scale > 8) return {};
  // One byte per pixel, whatever format the mask came in, so that any non-zero byte counts as set.
  const QImage picture = mask.convertToFormat(QImage::Format_Grayscale8);
  // Only the pictures' bounding box of the tone is scaled.
  int top = picture.height(), bottom = -1, left = picture.width(), right = -1;
  for (int y = 0; y < picture.height(); ++y) {
    const uchar* row = picture.constScanLine(y);
    for (int x = 0; x < picture.width(); ++x) {
      if (row[x] == 0) continue;
      top = std::min(top, y);
      bottom = y;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  // The box stayed empty, so the page goes back as it is, without the text entry added at the end.
  if (bottom < 0) return base;

  // With `grey`, RGB888 and RGB32 pages keep their colour and other formats become 8-bit grey. A
  // colour tone always needs a colour page, so it never meets a one-channel target below.
  const bool colourWork =
      !grey || base.format() == QImage::Format_RGB888 || base.format() == QImage::Format_RGB32;
  QImage work =
      base.convertToFormat(colourWork ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
  const QImage::Format toneFormat = grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
  // One tone pixel beyond the box on each side, so that bilinear scaling of the part gives
  // inside the box exactly what scaling the whole tone would.
  const QRect part = QRect(QPoint(left - 1, top - 1), QPoint(right + 1, bottom + 1)) &
                     QRect(QPoint(0, 0), tone.size());
  const QImage partTone = tone.copy(part).convertToFormat(toneFormat);
  if (work.isNull() || partTone.isNull()) return {};
  const int sourceBytes = grey ? 1 : 3;
  // The matrix borrows the pixels of `partTone` and its row stride. At scale 1 `scaled` still
  // points at them, so `partTone` has to live until the last row is copied.
  const cv::Mat partMat(partTone.height(), partTone.width(), grey ? CV_8UC1 : CV_8UC3,
                        const_cast<uchar*>(partTone.constBits()), size_t(partTone.bytesPerLine()));
  cv::Mat scaled = partMat;
  if (scale > 1)
    cv::resize(partMat, scaled, cv::Size(partMat.cols * scale, partMat.rows * scale), 0, 0,
               cv::INTER_LINEAR);

  const int workBytes = colourWork ? 3 : 1;
  for (int y = top * scale; y < (bottom + 1) * scale; ++y) {
    const uchar* maskRow = picture.constScanLine(y / scale);
    uchar* out = work.scanLine(y);
    // With scale 2, top 10 and part.top() 9, page row 20 takes mask row 10 and row 20 - 18 = 2 of
    // the scaled part, which starts one tone row above the box.
    const uchar* in = scaled.ptr<uchar>(y - part.top() * scale);
    const int shift = part.left() * scale;  // page column of the scaled part's first column
    for (int a = left; a <= right;) {
      if (maskRow[a] == 0) {
        ++a;
        continue;
      }
      // The run a..b-1 is copied in one go. With scale 2, a = 5, b = 8 and part.left() 4, six
      // pixels go to page column 10 from column 10 - 8 = 2 of the scaled part.
      int b = a;
      while (b <= right && maskRow[b] != 0) ++b;
      const int from = a * scale;
      const int count = (b - a) * scale;
      if (workBytes == sourceBytes) {
        std::memcpy(out + from * workBytes, in + (from - shift) * sourceBytes,
                    size_t(count) * workBytes);
      } else {  // grey tone into a colour page
        for (int x = from; x < from + count; ++x)
          out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = in[x - shift];
      }
      a = b;
    }
  }
  work.setDotsPerMeterX(base.dotsPerMeterX());
  work.setDotsPerMeterY(base.dotsPerMeterY());
  for (const QString& key : base.textKeys()) work.setText(key, base.text(key));
  work.setText(QLatin1String(BinaryImageEncoding::kPictureToneKey), QStringLiteral("1"));
  return work;
}

// The mask is a strip as high as the page, and its offset decides the side: 0 samples to the
// right, a larger offset to the left. A result of 0 means either a refused mask or nothing to
// change.
unsigned cleanOuterEdge(QImage& page, const QImage& mask) {
  const int x0 = mask.offset().x();
  if (mask.isNull() || mask.format() != QImage::Format_Grayscale8 || x0 < 0 ||
      x0 + mask.width() > page.width() || mask.height() != page.height())
    return 0;
  unsigned changed = 0;
  for (int y = 0; y < mask.height(); ++y) {
    const uchar* cells = mask.constScanLine(y);
    for (int i = 0; i < mask.width(); ++i) {
      if (cells[i] == 0) continue;
      int red = 0, green = 0, blue = 0, samples = 0;
      // Up to nine samples, 6 to 14 columns away and inside the strip. In a left strip, cell 3
      // reads columns 9 to 17; in a right strip, cell 20 reads columns 14 down to 6.
      for (int d = 6; d <= 14; ++d) {
        const int column = x0 == 0 ? i + d : i - d;
        if (column < 0 || column >= mask.width() || cells[column] != 0) continue;
        const QRgb sample = page.pixel(x0 + column, y);  // unmasked: never repainted
        red += qRed(sample);
        green += qGreen(sample);
        blue += qBlue(sample);
        ++samples;
      }
      // Without an unmasked sample in reach the cell keeps its pixel, and the division below never
      // meets a zero.
      if (samples == 0) continue;
      const QRgb current = page.pixel(x0 + i, y);
      const QRgb paper = qRgba(red / samples, green / samples, blue / samples, qAlpha(current));
      if (paper == current) continue;
      page.setPixel(x0 + i, y, paper);
      ++changed;
    }
  }
  return changed;
}

}  // namespace BookPageComposition
