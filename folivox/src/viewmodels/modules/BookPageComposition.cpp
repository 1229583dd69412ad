#include "viewmodels/modules/BookPageComposition.h"

#include <cstring>

#include "utils/PageImageKinds.h"

namespace BookPageComposition {

QImage composePictureTone(const QImage& base, const QImage& tone, const QImage& mask, bool grey) {
  if (mask.isNull()) return base;
  if (base.isNull() || tone.isNull() || mask.size() != tone.size()) return {};
  if (base.width() % tone.width() != 0 || base.height() % tone.height() != 0) return {};
  const int scale = base.width() / tone.width();
  if (scale != base.height() / tone.height() || scale < 1 || scale > 8) return {};
  const QImage picture = mask.convertToFormat(QImage::Format_Grayscale8);
  bool any = false;
  for (int y = 0; y < picture.height() && !any; ++y) {
    const uchar* row = picture.constScanLine(y);
    for (int x = 0; x < picture.width() && !any; ++x) any = row[x] != 0;
  }
  if (!any) return base;

  const bool colourWork = !grey || base.format() == QImage::Format_RGB888 ||
                          base.format() == QImage::Format_RGB32;
  QImage work = base.convertToFormat(colourWork ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
  const QImage::Format toneFormat = grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
  QImage source = tone.convertToFormat(toneFormat);
  if (scale > 1)
    source = source.scaled(base.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                 .convertToFormat(toneFormat);
  if (work.isNull() || source.isNull()) return {};

  const int workBytes = colourWork ? 3 : 1;
  const int sourceBytes = grey ? 1 : 3;
  for (int y = 0; y < work.height(); ++y) {
    const uchar* maskRow = picture.constScanLine(y / scale);
    uchar* out = work.scanLine(y);
    const uchar* in = source.constScanLine(y);
    for (int a = 0; a < picture.width();) {
      if (maskRow[a] == 0) {
        ++a;
        continue;
      }
      int b = a;
      while (b < picture.width() && maskRow[b] != 0) ++b;
      const int from = a * scale;
      const int count = (b - a) * scale;
      if (workBytes == sourceBytes) {
        std::memcpy(out + from * workBytes, in + from * sourceBytes, size_t(count) * workBytes);
      } else {  // grey tone into a colour page
        for (int x = from; x < from + count; ++x) out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = in[x];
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
      for (int d = 6; d <= 14; ++d) {
        const int column = x0 == 0 ? i + d : i - d;
        if (column < 0 || column >= mask.width() || cells[column] != 0) continue;
        const QRgb sample = page.pixel(x0 + column, y);  // unmasked: never repainted
        red += qRed(sample);
        green += qGreen(sample);
        blue += qBlue(sample);
        ++samples;
      }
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
