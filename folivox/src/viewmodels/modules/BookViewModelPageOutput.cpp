// The page output of a book capture: the service's pages get their output look, pictures their
// tone and stamps their colour, colour pages a clean outer edge, spreads a blended seam, and
// two-page output its reading order or a merge.
#include <QElapsedTimer>
#include <QPainter>

#include "services/CaptureProcessor.h"
#include "utils/PageImageKinds.h"
#include "viewmodels/modules/BookPageComposition.h"
#include "viewmodels/modules/BookResultEntry.h"
#include "viewmodels/modules/BookViewModel.h"

namespace {

// Turns a photo into the final page images of a capture. processBookCapture picks a route through
// the scan service, then finishes each page either from the service's ready grey or binary image
// or through applyBookEffect, and last treats the pages as a pair: seam, order, merge. The order
// matters, because the seam step expects the pages as the service delivered them. Each way out
// hands the result to the caller's target, with success and message explaining an empty list.
constexpr const char* kGutterCleanupNote = "gutter-margin-cleanup-v1 applied";

BookEffectStrengths strengthsOf(const BookEnhancementSettings& enhancement) {
  BookEffectStrengths strengths;
  strengths.faintInkRetention = enhancement.faintInkRetention;
  strengths.speckleRemoval = enhancement.speckleRemoval;
  strengths.bleedthroughSuppression = enhancement.bleedthroughSuppression;
  strengths.repairStrokes = enhancement.repairStrokes;
  return strengths;
}

// Both pages side by side on white, each centred vertically; null when it cannot be allocated.
QImage mergeOnWhite(const QImage& left, const QImage& right) {
  // The taller page sets the height: with pages 3000 and 2800 high, the right one is drawn 100
  // pixels down. Resolution and text keys come from the left page alone, since painting carries
  // over pixels only.
  QImage merged(left.width() + right.width(), std::max(left.height(), right.height()),
                QImage::Format_RGB32);
  if (merged.isNull()) return {};
  merged.fill(Qt::white);
  QPainter painter(&merged);
  painter.drawImage(0, (merged.height() - left.height()) / 2, left);
  painter.drawImage(left.width(), (merged.height() - right.height()) / 2, right);
  painter.end();
  merged.setDotsPerMeterX(left.dotsPerMeterX());
  merged.setDotsPerMeterY(left.dotsPerMeterY());
  for (const QString& key : left.textKeys()) merged.setText(key, left.text(key));
  return merged;
}

}  // namespace

QImage BookViewModel::applyBookEffect(const QImage& page, int effect, const QImage& coverage,
                                      const BookEnhancementSettings& enhancement,
                                      QJsonObject* record, const QImage& creaseFill,
                                      int binaryQuality, bool keepStamps,
                                      const QImage& stampSupport, const QJsonObject& stampReport) {
  if (page.isNull()) return page;
  CaptureProcessor temporary;
  // Falls back to a processor that lives for this call when the model has none.
  CaptureProcessor& processor = processor_ != nullptr ? *processor_ : temporary;
  const BookEffectStrengths strengths = strengthsOf(enhancement);
  auto render = [&](int kind, QJsonObject* into, bool stamps) {
    return processor.renderBookPageEffect(page, kind, coverage, strengths, into, creaseFill, stamps,
                                          stampSupport, stampReport);
  };
  // Standard quality renders a grey page first, without stamps, and packs that to black and white;
  // only the packing step gets the record. Other qualities render the binary page directly.
  auto bilevel = [&](QJsonObject* into) {
    if (binaryQuality == int(BookBinaryQuality::Standard)) {
      CaptureProcessor tone;
      const QImage grey =
          tone.renderBookPageEffect(page, CaptureProcessor::EffectBookScanGray, coverage, strengths,
                                    nullptr, creaseFill, false, QImage(), QJsonObject());
      return processor.packStandardBinary(grey, into);
    }
    return render(CaptureProcessor::EffectBookScanBinary, into, keepStamps);
  };
  switch (effect) {
    case 2:
    case 6:
      return bilevel(record);
    // The binary page is made without stamps in both qualities, because composeBinaryWithStamps
    // lays them over it afterwards.
    case 3: {
      const QImage binary = [&] {
        if (binaryQuality == int(BookBinaryQuality::Standard)) return bilevel(record);
        return render(CaptureProcessor::EffectBookScanBinary, record, false);
      }();
      return processor.composeBinaryWithStamps(binary, page, coverage, stampSupport, stampReport,
                                               record);
    }
    case 4:
      return render(CaptureProcessor::EffectBookScanColor, record, keepStamps);
    case 1:
    case 5:
      return render(CaptureProcessor::EffectBookScanGray, record, keepStamps);
    default:
      return render(CaptureProcessor::EffectBookScanColor, record, keepStamps);
  }
}

QList<QImage> BookViewModel::processBookCapture(const QImage& photo, const BookScanParams& params,
                                                const BookScanService::PageSplitResult* geometry,
                                                BookScanService::BookProcessResult* target) {
  using Layout = BookScanService::PageLayout;
  const int rawEffect = int(params.outputEffect);
  const int effect = int(bookOutputEffect(rawEffect));
  // `standard` and `fine` split the black-and-white looks between them; both are false for grey
  // and colour.
  const bool bilevel = rawEffect == 2 || rawEffect == 3 || rawEffect == 6;
  const bool standard = bilevel && params.binaryQuality == BookBinaryQuality::Standard;
  const bool fine = bilevel && !standard;
  const bool keepStamps = rawEffect == 3;
  const bool grey = effect == 1;
  const bool singlePage = params.pageMode == BookPageMode::SinglePage;

  // Auto is left for a single page without given geometry. Given geometry or a two-page mode fixes
  // the layout: single-page mode with geometry yields Single, a two-page mode yields Spread.
  const Layout layout = geometry != nullptr || !singlePage
                            ? (singlePage ? Layout::Single : Layout::Spread)
                            : Layout::Auto;
  BookScanService::BookProcessResult result;
  // Given geometry takes the fuller route when fingers are to be removed or picture regions
  // matter. An empty region list marked manual counts too, as it is the user's choice of no
  // pictures.
  if (geometry != nullptr && (params.removeFingers || !geometry->pictureRegions.isEmpty() ||
                              geometry->pictureRegionsManual))
    result = bookScan_->processAccepted(photo, *geometry, fine, keepStamps, params.removeFingers);
  else if (geometry != nullptr)
    result = bookScan_->processBook(photo, layout, geometry);
  else
    result = bookScan_->processBookAutomatic(photo, layout, fine, keepStamps, params.removeFingers);
  // Holds `result` by reference, so changes made up to the call reach the target. A return that
  // bypassed it would leave the caller's result untouched.
  auto finish = [&](QList<QImage> pages) {
    if (target != nullptr) *target = result;
    return pages;
  };
  if (!result.success) return finish({});

  if (singlePage) {
    const auto choice = BookScanService::selectSinglePage(result.geometry, params.singlePageSide);
    // Rejects both "no such page" (negative) and an index beyond the pages delivered, before it is
    // used below.
    if (choice.pageIndex < 0 || choice.pageIndex >= result.pages.size()) {
      result.success = false;
      result.message =
          tr("未检测到所选书页，已保留原图。请将所选侧书页移入画面，或重新选择自动取主页。");
      return finish({});
    }
    result.selectedPageIndex = choice.pageIndex;
    result.selectedPageSide = choice.side;
  }
  const QString status = result.message;
  // Queued because captures run this on a pool thread; the message is copied into the step.
  QMetaObject::invokeMethod(
      this, [this, status] { emit processingStatusChanged(status); }, Qt::QueuedConnection);

  CaptureProcessor temporary;
  CaptureProcessor& processor = processor_ != nullptr ? *processor_ : temporary;
  QList<QImage> output;
  for (int i = 0; i < result.pages.size(); ++i) {
    QJsonObject record;
    // The page not selected still adds an empty record, which keeps pageEnhancements in step with
    // result.pages. With page 1 selected of two, the list holds an empty record and then the
    // filled one, while `output` holds a single image.
    if (result.selectedPageIndex >= 0 && i != result.selectedPageIndex) {
      result.pageEnhancements << record;
      continue;
    }
    const QImage& page = result.pages[i];
    const QImage pictures = entryOr(result.pictureSupportImages, i);
    // Accepted results already bring grey and binary pages, so these looks skip applyBookEffect.
    // Colour goes through the other branch even when accepted.
    if (result.acceptedNative && (bilevel || grey)) {
      QImage base = standard ? processor.packStandardBinary(entryOr(result.grayPages, i), nullptr)
                    : fine   ? entryOr(result.binaryPages, i)
                             : entryOr(result.grayPages, i);
      record.insert(QStringLiteral("algorithm"), standard
                                                     ? QStringLiteral("accepted-standard-binary-v1")
                                                 : fine ? QStringLiteral("faithful-dots8")
                                                        : QStringLiteral("accepted-clean-tone"));
      record.insert(QStringLiteral("effect"), rawEffect);
      record.insert(QStringLiteral("native"), true);
      if (!base.isNull()) {
        base.setText(QLatin1String(BinaryImageEncoding::kNativeBilevel8Key),
                     fine ? QStringLiteral("1") : QStringLiteral("0"));
        base.setText(QLatin1String(BinaryImageEncoding::kNativeToneKey),
                     grey ? QStringLiteral("1") : QStringLiteral("0"));
        const int dots =
            fine ? BinaryImageEncoding::kDotsPerMetre2400 : BinaryImageEncoding::kDotsPerMetre300;
        base.setDotsPerMeterX(dots);
        base.setDotsPerMeterY(dots);
        // Picture tone goes in before the stamps, so the stamps are composed over the toned page.
        // Grey pages get it whatever the setting says.
        if (params.preservePictureTone || grey)
          base = BookPageComposition::composePictureTone(base, page, pictures, true);
        if (effect == 3)
          base = processor.composeBinaryWithStamps(base, page, entryOr(result.coverageImages, i),
                                                   entryOr(result.stampSupportImages, i),
                                                   entryOr(result.stampReports, i), &record);
        record.insert(QStringLiteral("picture_tone_preserved"), params.preservePictureTone || grey);
        if (!base.isNull()) output << base;
      }
    } else if (!page.isNull()) {
      QImage out = applyBookEffect(
          page, rawEffect, entryOr(result.coverageImages, i), params.enhancement, &record,
          entryOr(result.creaseFillMasks, i), int(params.binaryQuality), effect == 3,
          entryOr(result.stampSupportImages, i), entryOr(result.stampReports, i));
      // Grey and colour pages always take this step; black-and-white ones only on request, since
      // it brings tones into a two-level page.
      if (!bilevel || params.preservePictureTone)
        out = BookPageComposition::composePictureTone(out, page, pictures, grey || bilevel);
      const QImage cells = entryOr(result.outerPaperCellImages, i);
      // Colour pages only, and only with a cell mask. `out` is cleaned in place, and the
      // nanoseconds are stored as milliseconds: 2,500,000 becomes 2.5.
      if (!bilevel && !grey && !cells.isNull() && !out.isNull()) {
        QElapsedTimer clock;
        clock.start();
        const unsigned changed = BookPageComposition::cleanOuterEdge(out, cells);
        record.insert(QStringLiteral("outer_edge_cleanup_pixels"), qint64(changed));
        record.insert(QStringLiteral("outer_edge_cleanup_ms"), double(clock.nsecsElapsed()) / 1e6);
      }
      if (!out.isNull()) output << out;
    }
    result.pageEnhancements << record;
  }

  // Blends only when both pages survived and both carry the gutter note. It must come before the
  // swap below, while output[0] is still the service's first page.
  if (output.size() == 2 && result.pageQuality.size() == 2 &&
      result.pageQuality[0].message.contains(QLatin1String(kGutterCleanupNote)) &&
      result.pageQuality[1].message.contains(QLatin1String(kGutterCleanupNote)))
    processor.blendSpreadSeam(output[0], output[1]);

  if (params.pageMode == BookPageMode::TwoPagesRightToLeft && output.size() == 2)
    std::swap(output[0], output[1]);
  if (params.pageMode == BookPageMode::MergedSpread && output.size() == 2) {
    QImage merged;
    // The stamp-aware merge is tried first for these looks. A null result drops to the plain white
    // merge, and only if that fails too is the capture reported as out of memory.
    if (result.acceptedNative || standard || effect == 3)
      merged = BinaryImageEncoding::composeStampImage(output[0], output[1]);
    if (merged.isNull()) merged = mergeOnWhite(output[0], output[1]);
    if (merged.isNull()) {
      result.success = false;
      result.message = tr("双页合并所需内存不足，已保留原图。请关闭其他程序后重试。");
      return finish({});
    }
    output = {merged};
  }
  // Set last, so the mark sits on the images actually returned, including a freshly merged one.
  for (QImage& page : output)
    page.setText(QLatin1String(BinaryImageEncoding::kFinalSamplingKey), QStringLiteral("1"));
  return finish(output);
}
