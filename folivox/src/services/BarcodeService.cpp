/*
 * Reads barcodes by shrinking the image to a limit, handing it to the SDK and copying the SDK's C
 * results into Qt values. A thorough read for more than one code adds a second pass: rows rich in
 * vertical edges are joined into bands, and each band is cut out and read alone. mergeResults()
 * then folds each band's finding into the list, so that a code seen by both passes is not counted
 * twice.
 */
#include "services/BarcodeService.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <cstdlib>

#include "tavisk/tavisk_barcode.h"
#include "utils/TaviskImageBridge.h"

namespace {

constexpr int kSizeLimit = 1280;
constexpr int kThoroughSizeLimit = 2560;
constexpr int kMinBandWidth = 160;
constexpr int kMinBandHeight = 80;
constexpr int kEdgeStep = 40;
constexpr int kMinPeakEdges = 20;
constexpr int kMinRunRows = 40;
constexpr int kBandMargin = 56;

// Vertical edges of one grey row, sampled every second pixel.
int rowEdges(const uchar* row, int width) {
  int edges = 0;
  // Each comparison adds 0 or 1, and a difference of exactly 40 does not count. A row 1280 pixels
  // wide yields at most 639 edges.
  for (int k = 2; k < width; k += 2) edges += std::abs(row[k] - row[k - 2]) > kEdgeStep;
  return edges;
}

// The format is part of the key, so the same text read in two formats stays two results.
QString keyOf(const BarcodeResult& result) {
  return result.format + QLatin1Char('\n') + result.text;
}

}  // namespace

BarcodeService::BarcodeService(QObject* parent) : QObject(parent) {
  // Registration lets these types travel through queued signals between threads.
  qRegisterMetaType<BarcodeResult>("BarcodeResult");
  qRegisterMetaType<QList<BarcodeResult>>("QList<BarcodeResult>");
}

QList<BarcodeResult> BarcodeService::recognize(const QImage& image, bool tryHarder,
                                               int maxSymbols) const {
  if (image.isNull()) return {};
  QElapsedTimer timer;
  timer.start();
  const int limit = tryHarder ? kThoroughSizeLimit : kSizeLimit;
  // Only ever shrinks, keeping the proportions: 4000 x 3000 becomes 1280 x 960, or 2560 x 1920 for
  // a thorough read.
  const QImage scaled =
      image.width() > limit || image.height() > limit
          ? image.scaled(limit, limit, Qt::KeepAspectRatio, Qt::FastTransformation)
          : image;
  QList<BarcodeResult> results = scanWithSdk(scaled, tryHarder, maxSymbols);
  // A caller asking for one code gets no band pass, since each band could add a further result.
  if (tryHarder && maxSymbols != 1) scanBarcodeBands(results, scaled);
  qInfo() << "[Barcode] recognize"
          << "image=" << scaled.size() << "tryHarder=" << tryHarder << "maxSymbols=" << maxSymbols
          << "results=" << results.size() << "elapsedMs=" << timer.elapsed();
  return results;
}

bool BarcodeService::isAvailable() const { return tavisk_is_barcode_available() != 0; }

QList<BarcodeResult> BarcodeService::scanWithSdk(const QImage& image, bool tryHarder,
                                                 int maxSymbols) {
  if (image.isNull()) return {};
  const SharedTaviskImage sdkImage = toTaviskImage(image);
  if (!sdkImage) return {};
  tavisk_barcode_config config = tavisk_create_default_barcode_config();
  config.try_harder = tryHarder ? 1 : 0;
  config.max_symbols = maxSymbols;
  tavisk_barcode_results* found = tavisk_scan_barcodes(sdkImage.get(), &config);
  QList<BarcodeResult> results;
  if (found == nullptr) return results;
  for (int i = 0; i < found->count; ++i) {
    const tavisk_barcode_result& item = found->items[i];
    // Invalid and blank items are dropped, so the list can be shorter than the SDK's count.
    if (item.valid == 0) continue;
    const QString text = QString::fromUtf8(item.text).trimmed();
    if (text.isEmpty()) continue;
    BarcodeResult result;
    result.text = text;
    result.rawText = text;
    result.format = QString::fromUtf8(item.format);
    result.recognizedAt = QDateTime::currentDateTime();
    result.lastSeenAt = result.recognizedAt;
    results.append(result);
  }
  // The strings have been copied into QStrings by now; the SDK's items must not be touched after
  // this.
  tavisk_free_barcode_results(found);
  return results;
}

void BarcodeService::scanBarcodeBands(QList<BarcodeResult>& results, const QImage& image) {
  // Besides skipping tiny images, this keeps the edge list non-empty, which the maximum below
  // relies on.
  if (image.width() < kMinBandWidth || image.height() < kMinBandHeight) return;
  const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
  const int height = gray.height();
  std::vector<int> edges(height);
  for (int y = 0; y < height; ++y) edges[y] = rowEdges(gray.constScanLine(y), gray.width());
  const int peak = *std::max_element(edges.begin(), edges.end());
  if (peak < kMinPeakEdges) return;
  // Relative to the busiest row, with a floor: a peak of 100 gives 35, while a peak of 20 would
  // give 7 and is raised to 12.
  const int threshold = std::max(12, peak * 35 / 100);
  int runStart = -1;
  // Goes one step past the last row. That step counts as not dense and so closes a run that
  // reaches the bottom edge; the height test in front keeps it from reading beyond the list.
  for (int y = 0; y <= height; ++y) {
    const bool dense = y < height && edges[y] >= threshold;
    if (dense && runStart < 0) runStart = y;
    if (dense || runStart < 0) continue;
    const int first = runStart;
    runStart = -1;
    if (y - first < kMinRunRows) continue;
    // The run covers first to y - 1, and the margin widens it within the image. In an image 1000
    // rows high, dense rows 100 to 159 give first 100 and y 160, so the band runs from 44 up to
    // but not including 216.
    const int top = std::max(0, first - kBandMargin);
    const int bottom = std::min(y + kBandMargin, height);
    // A band nearly as high as the image was covered by the whole-image read.
    if (bottom - top >= height * 9 / 10) continue;
    const QImage band = image.copy(0, top, image.width(), bottom - top);
    const QList<BarcodeResult> bandResults = scanWithSdk(band, true, 1);
    qInfo() << "[Barcode] band" << top << bottom << "results=" << bandResults.size();
    // Margins can make neighbouring bands overlap and read one code twice, which a plain append
    // would list twice.
    results = mergeResults(results, bandResults);
  }
}

QList<BarcodeResult> BarcodeService::mergeResults(const QList<BarcodeResult>& first,
                                                  const QList<BarcodeResult>& second) {
  QHash<QString, int> firstCounts, secondCounts;
  QHash<QString, BarcodeResult> representative;
  for (const BarcodeResult& result : first) {
    ++firstCounts[keyOf(result)];
    representative.insert(keyOf(result), result);
  }
  for (const BarcodeResult& result : second) {
    ++secondCounts[keyOf(result)];
    representative.insert(keyOf(result), result);
  }
  QList<BarcodeResult> merged;
  for (auto it = representative.constBegin(); it != representative.constEnd(); ++it) {
    // A key absent from one list counts 0 there. If the first list has a code twice and the second
    // has it once, it stays at two; a code found only in the second is added.
    const int times = std::max(firstCounts.value(it.key()), secondCounts.value(it.key()));
    for (int i = 0; i < times; ++i) merged.append(it.value());
  }
  return merged;
}
