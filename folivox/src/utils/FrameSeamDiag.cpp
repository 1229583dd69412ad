/*
 * Measures how far one column of an image differs in brightness from its two neighbours and logs
 * the result with the row and buffer sizes. seamScore does the measuring on 32-bit pixels; the two
 * log functions call it only when the diagnostics are enabled, so a normal run pays for little
 * more than a flag check. The only shared state is the time of the last preview line.
 */
#include "utils/FrameSeamDiag.h"

#include <QDebug>
#include <atomic>

namespace FrameSeamDiag {
namespace {

// -1 means that no preview line has been written yet, so the first frame is logged whatever its
// time.
std::atomic<int64_t> lastPreviewLineMs{-1};

// Mean of the first three bytes of the column's pixels over the sampled rows.
double columnMean(const uchar* bits, qsizetype bytesPerLine, int column, int firstRow, int endRow,
                  int step) {
  double sum = 0.0;
  int rows = 0;
  for (int y = firstRow; y < endRow; y += step) {
    // Four bytes per pixel are assumed, which the caller ensures by converting other formats. The
    // fourth byte, alpha or filler, is left out of the mean.
    const uchar* pixel = bits + y * bytesPerLine + column * 4;
    sum += pixel[0] + pixel[1] + pixel[2];
    ++rows;
  }
  return rows == 0 ? 0.0 : sum / (3.0 * rows);
}

}  // namespace

bool isEnabled() {
  static const bool enabled = [] {
    const QByteArray value = qgetenv("QUENDAL_SEAM_DIAG");
    // Only the first character counts: "0" and "01" leave the diagnostics off, while "1" and also
    // "off" turn them on.
    return !value.isEmpty() && value.at(0) != '0';
  }();
  return enabled;
}

double seamScore(const QImage& image, int* seamColumn) {
  int ignored = -1;
  // The reference always has a target, so callers may pass null when they do not need the column.
  int& column = seamColumn != nullptr ? *seamColumn : ignored;
  column = -1;
  if (image.isNull()) return 0.0;
  const QImage::Format format = image.format();
  const QImage rgb = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                             format == QImage::Format_ARGB32_Premultiplied
                         ? image
                         : image.convertToFormat(QImage::Format_RGB32);
  const int width = rgb.width();
  const int height = rgb.height();
  const qsizetype bytesPerLine = rgb.bytesPerLine() > 0 ? rgb.bytesPerLine() : width * 4;
  if (rgb.constBits() == nullptr || width < 8 || height < 8) return 0.0;
  column = width / 4 - 1;
  // Widths 8 to 11 give column 1 and stop here; measuring starts at width 12, with column 2.
  if (column < 2 || column >= width - 2) return 0.0;
  const int firstRow = height / 4;
  const int endRow = 3 * height / 4;
  // Samples the middle half of the height in at least 200 rows. For 1080 rows that is 270 to 809
  // in steps of 2, so 270 samples; for 360 rows the 180 in the middle give step 0 and no score.
  const int step = (endRow - firstRow) / 200;
  if (step == 0) return 0.0;
  const uchar* bits = rgb.constBits();
  const auto mean = [&](int c) {
    return columnMean(bits, bytesPerLine, c, firstRow, endRow, step);
  };
  // Positive when the column is brighter than its neighbours: means of 100, 130 and 100 score 30.
  // An even gradient across the three scores 0.
  return mean(column) - (mean(column - 1) + mean(column + 1)) / 2.0;
}

void logQImageStage(const char* stage, const QImage& image) {
  if (!isEnabled() || image.isNull()) return;
  int column = -1;
  const double score = seamScore(image, &column);
  const qsizetype packed = qsizetype(image.width()) * 4;
  qInfo().noquote() << QStringLiteral(
                           "[SeamDiag][%1] size=%2x%3 qBPL=%4 packedBPL=%5 "
                           "bplMismatch=%6 seamCol=%7 seamScore=%8")
                           .arg(QString::fromUtf8(stage))
                           .arg(image.width())
                           .arg(image.height())
                           .arg(image.bytesPerLine())
                           .arg(packed)
                           .arg(image.bytesPerLine() != packed ? 1 : 0)
                           .arg(column)
                           .arg(score, 0, 'f', 2);
}

void logPreviewFrame(const tavisk_image_view& view, const QImage& copy, int64_t nowMs) {
  if (!isEnabled()) return;
  const int64_t last = lastPreviewLineMs.load();
  // With the last line at 5000 ms, a frame at 7999 is skipped and one at 8000 is logged.
  if (last >= 0 && nowMs - last < 3000) return;
  lastPreviewLineMs.store(nowMs);
  int bytesPerPixel = 0;
  switch (view.format) {
    case TAVISK_IMAGE_BGRA:
      bytesPerPixel = 4;
      break;
    case TAVISK_IMAGE_BGR:
    case TAVISK_IMAGE_RGB:
      bytesPerPixel = 3;
      break;
    case TAVISK_IMAGE_GRAY8:
      bytesPerPixel = 1;
      break;
    default:
      break;
  }
  // Computed in 64 bits, so large frames cannot overflow: BGRA at 1920 x 1080 gives 7680 bytes a
  // row and 8294400 in all. For a format not listed above both values are 0, and any non-zero
  // stride or size is reported as a mismatch.
  const uint64_t packedRow = uint64_t(bytesPerPixel) * uint32_t(view.width);
  const uint64_t expected = packedRow * uint32_t(view.height);
  int column = -1;
  const double score = seamScore(copy, &column);
  qInfo().noquote() << QStringLiteral(
                           "[SeamDiag][CameraService/preview_after_memcpy] size=%1x%2 "
                           "frameStride=%3 qBPL=%4 packedBPL=%5 strideMismatch=%6 frameSize=%7 "
                           "expectedPackedSize=%8 sizeMismatch=%9 memcpyOverflow=%10 "
                           "seamCol=%11 seamScore=%12")
                           .arg(view.width)
                           .arg(view.height)
                           .arg(quint64(view.stride))
                           .arg(copy.bytesPerLine())
                           .arg(packedRow)
                           .arg(packedRow != view.stride ? 1 : 0)
                           .arg(quint64(view.size))
                           .arg(expected)
                           .arg(expected != view.size ? 1 : 0)
                           .arg(view.size > expected ? 1 : 0)
                           .arg(column)
                           .arg(score, 0, 'f', 2);
}

}  // namespace FrameSeamDiag
