#include "barcode/ZXingBarcodeEngine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "barcode/BarcodeImageSteps.h"
#include "barcode/OrderedStages.h"
#include "barcode/RetailQuietZone.h"
#include "barcode/RetailStripeCheck.h"
#include "barcode/ScanlineFallback.h"
#include "core/Log.h"

namespace tavisk {
namespace {

constexpr const char* kModule = "barcode";
constexpr int kStageSizeLimit = 1280;
// The four turns are the longest stages: more workers would bring little but more stage images
// in memory at once.
constexpr int kFurtherStageWorkers = 4;
// How far beside a one-line retail read its side lines run, as a fraction of its length.
constexpr double kSideLineShift = 0.03;

bool isReadable(const LibraryRead& read) { return read.valid && !read.text.empty(); }

bool anyReadable(const std::vector<LibraryRead>& reads) {
  return std::any_of(reads.begin(), reads.end(), isReadable);
}

bool isRetail(uint32_t format) { return (format & (kEan8 | kEan13 | kUpcA | kUpcE)) != 0; }

struct Box {
  int minX, minY, maxX, maxY;
};

Box boxOf(const LibraryRead& read) {
  Box box{read.position[0].x, read.position[0].y, read.position[0].x, read.position[0].y};
  for (const BarcodePoint& p : read.position) {
    box.minX = std::min(box.minX, p.x);
    box.minY = std::min(box.minY, p.y);
    box.maxX = std::max(box.maxX, p.x);
    box.maxY = std::max(box.maxY, p.y);
  }
  return box;
}

// The same code read twice at overlapping places; equal codes at different places stay two.
bool isDuplicateRead(const LibraryRead& kept, const LibraryRead& next) {
  if (kept.format != next.format || kept.text != next.text) return false;
  const Box a = boxOf(kept), b = boxOf(next);
  if (a.maxX <= a.minX || a.maxY <= a.minY || b.maxX <= b.minX || b.maxY <= b.minY) return true;
  const long overlapWidth = std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX);
  const long overlapHeight = std::min(a.maxY, b.maxY) - std::max(a.minY, b.minY);
  if (overlapWidth <= 0 || overlapHeight <= 0) return false;
  const long areaA = std::max(1L, static_cast<long>(a.maxX - a.minX) * (a.maxY - a.minY));
  const long areaB = std::max(1L, static_cast<long>(b.maxX - b.minX) * (b.maxY - b.minY));
  return 2 * overlapWidth * overlapHeight >= std::min(areaA, areaB);
}

bool sameStagePixels(const cv::Mat& a, const cv::Mat& b) {
  if (a.size() != b.size() || a.type() != b.type()) return false;
  const size_t rowBytes = static_cast<size_t>(a.cols) * a.elemSize();
  for (int y = 0; y < a.rows; ++y) {
    if (std::memcmp(a.ptr(y), b.ptr(y), rowBytes) != 0) return false;
  }
  return true;
}

// The state of one staged scan; lives on the scanning thread's stack.
class StagedScan {
 public:
  StagedScan(bool harder, int maxSymbols, int furtherStageWorkers)
      : tryHarder(harder), workers(furtherStageWorkers) {
    options.tryHarder = harder;
    options.minLineCount = harder ? 1 : 2;
    options.maxNumberOfSymbols = maxSymbols >= 1 && maxSymbols <= 255 ? maxSymbols : 255;
  }

  std::vector<BarcodeHit> run(const tavisk_image& image, const BarcodePixelView& source,
                              int maxSymbols) {
    stage = tryHarder ? "sourceTryHarder" : "fast";
    stageWidth = source.width;
    stageHeight = source.height;
    const auto started = std::chrono::steady_clock::now();

    if (maxSymbols != 1) {
      for (LibraryRead& read : readFiltered(source, 1)) {
        if (!isReadable(read)) continue;
        const bool repeat =
            std::any_of(collected.begin(), collected.end(),
                        [&](const LibraryRead& k) { return isDuplicateRead(k, read); });
        if (!repeat) collected.push_back(std::move(read));
      }
    }
    if (!anyReadable(collected) && maxSymbols != 1) {
      // The multiple read above was the fallback read's own first step: only its scanlines are
      // left to try.
      if (tryHarder) collected = scanlineFallback(source, options, scanlineAttempts);
      scanlineFlag = anyReadable(collected);
    } else if (!anyReadable(collected)) {
      collected = readWithFallback(source, tryHarder, 1, scanlineFlag, scanlineAttempts);
    }
    if (!anyReadable(collected) && tryHarder) runFurtherStages(image, source, workers);

    const long long elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - started)
                                    .count();
    writeLog(TAVISK_LOG_INFO, kModule, "[work] tryHarder=%d scanlineAttempts=%d elapsedMs=%lld",
             tryHarder ? 1 : 0, scanlineAttempts, elapsedMs);
    if (anyReadable(collected)) {
      if (scanlineFlag) stage += ".scanline";
      writeLog(TAVISK_LOG_INFO, kModule, "[scan] tryHarder=%d stage=%s size=%dx%d results=%zu",
               tryHarder ? 1 : 0, stage.c_str(), stageWidth, stageHeight, collected.size());
    } else {
      writeLog(TAVISK_LOG_INFO, kModule, "[scan] tryHarder=%d stage=none size=%dx%d results=0",
               tryHarder ? 1 : 0, source.width, source.height);
    }
    std::vector<BarcodeHit> hits;
    for (const LibraryRead& read : collected) {
      if (isReadable(read)) hits.push_back({read.text, barcodeFormatName(read.format), true});
    }
    return hits;
  }

 private:
  // One further stage's outcome, kept until it is known whether the stage counts.
  struct StageOutcome {
    std::vector<LibraryRead> reads;
    int width = 0;
    int height = 0;
    bool fromScanline = false;
    int scanlineAttempts = 0;
    std::vector<HeldLogLine> log;
    bool failed = false;
  };

  struct FurtherStage {
    std::string name;
    std::function<cv::Mat()> image;
    // How many of the images read before (see runFurtherStages) this stage's pixels may repeat.
    size_t readBefore = 0;
  };

  // The stages run ahead on the workers; the first readable one in their order is the scan's,
  // with the log lines and scanline attempts of it and of every stage before it, as if they had
  // run one after the other.
  void runFurtherStages(const tavisk_image& image, const BarcodePixelView& source, int workers) {
    const cv::Mat gray = toGrayMat(image);
    if (gray.empty()) return;
    const cv::Mat contrast = stretchContrast(gray);
    const cv::Mat scaled = upscaleLimited(gray, 1.5, kStageSizeLimit);
    const cv::Mat doubled = upscaleLimited(gray, 2.0, kStageSizeLimit);
    // The reads are deterministic and the line minimum of the stages never falls: pixels read
    // once without a result read the same way again. Large sources meet this often: both
    // upscales leave them as they are, and any source above 853 pixels gets two equal upscales.
    // A grey source was read above with these very pixels; a contrast stretch or an upscale may
    // leave the pixels unchanged.
    std::vector<cv::Mat> readImages;
    if (source.layout == PixelLayout::Luminance) readImages.push_back(gray);
    const size_t beforeContrast = readImages.size();
    readImages.push_back(contrast);
    readImages.push_back(scaled);
    const size_t afterScaled = readImages.size();

    std::vector<FurtherStage> stages = {
        {"quietZoneTryHarder", [&] { return padQuietZone(gray); }, beforeContrast},
        {"autoContrastTryHarder", [&] { return contrast; }, beforeContrast},
        {"scale150TryHarder", [&] { return scaled; }, beforeContrast + 1},
        {"scale200TryHarder", [&] { return doubled; }, afterScaled}};
    for (int angle : {-3, -2, 2, 3}) {
      stages.push_back(
          {"scale200Rotate" + std::to_string(angle) + "TryHarder",
           [&doubled, angle] { return rotateExpanded(doubled, angle, kStageSizeLimit); },
           afterScaled});
    }
    stages.push_back({"softenTryHarder", [&] { return softenImage(gray); }, afterScaled});

    // Stage 0 is the vertical one.
    const int count = static_cast<int>(stages.size()) + 1;
    std::vector<StageOutcome> outcomes(static_cast<size_t>(count));
    const auto runOne = [&](int index) {
      StageOutcome& outcome = outcomes[static_cast<size_t>(index)];
      ScopedLogHold hold;
      try {
        if (index == 0) {
          runVerticalStage(gray, outcome);
        } else {
          const FurtherStage& stage = stages[static_cast<size_t>(index - 1)];
          runStage(stage.image(), {readImages.begin(), readImages.begin() + stage.readBefore},
                   outcome);
        }
      } catch (...) {
        outcome.log = hold.take();
        outcome.failed = true;
        throw;
      }
      outcome.log = hold.take();
      return anyReadable(outcome.reads);
    };
    int first = count;
    try {
      first = runStagesInOrder(count, workers, runOne);
    } catch (...) {
      // As one stage after another: what the stages logged up to the one that failed.
      for (const StageOutcome& outcome : outcomes) {
        writeHeldLog(outcome.log);
        if (outcome.failed) break;
      }
      throw;
    }
    for (int index = 0; index < count && index <= first; ++index) {
      writeHeldLog(outcomes[static_cast<size_t>(index)].log);
      scanlineAttempts += outcomes[static_cast<size_t>(index)].scanlineAttempts;
    }
    if (first == count) return;
    StageOutcome& chosen = outcomes[static_cast<size_t>(first)];
    collected = std::move(chosen.reads);
    stage = first == 0 ? "verticalSourceTryHarder" : stages[static_cast<size_t>(first - 1)].name;
    stageWidth = chosen.width;
    stageHeight = chosen.height;
    scanlineFlag = chosen.fromScanline;
  }

  // The source turned a quarter, its scanlines read directly.
  void runVerticalStage(const cv::Mat& gray, StageOutcome& outcome) const {
    cv::Mat vertical;
    cv::rotate(gray, vertical, cv::ROTATE_90_CLOCKWISE);
    outcome.reads = scanlineFallback(viewOfGray(vertical), options, outcome.scanlineAttempts);
    outcome.fromScanline = true;
    outcome.width = vertical.cols;
    outcome.height = vertical.rows;
  }

  void runStage(const cv::Mat& stageImage, const std::vector<cv::Mat>& readImages,
                StageOutcome& outcome) const {
    if (stageImage.empty()) return;
    const bool readBefore =
        std::any_of(readImages.begin(), readImages.end(),
                    [&](const cv::Mat& seen) { return sameStagePixels(seen, stageImage); });
    if (readBefore) return;
    outcome.reads = readWithFallback(viewOfGray(stageImage), true, 2, outcome.fromScanline,
                                     outcome.scanlineAttempts);
    outcome.width = stageImage.cols;
    outcome.height = stageImage.rows;
  }

  std::vector<LibraryRead> readWithFallback(const BarcodePixelView& view, bool withFallback,
                                            int lineMinimum, bool& fromScanline,
                                            int& attempts) const {
    fromScanline = false;
    if (view.data == nullptr || view.width < 1 || view.height < 1) return {};
    std::vector<LibraryRead> reads = readFiltered(view, lineMinimum);
    if (!anyReadable(reads) && withFallback) {
      reads = scanlineFallback(view, options, attempts);
      fromScanline = anyReadable(reads);
    }
    return reads;
  }

  // Reads every symbol and drops false reads: a code without a check character must be seen on
  // two scan lines, a retail code must re-read on the clean strip through its middle, or
  // through both its quarter lines, and a UPC-E or EAN-8 must have its quiet zones (else it is
  // a part of a longer code).
  std::vector<LibraryRead> readFiltered(const BarcodePixelView& view, int lineMinimum) const {
    std::vector<LibraryRead> kept;
    cv::Mat gray;
    for (LibraryRead& read : readBarcodes(view, options)) {
      if (!isReadable(read)) continue;
      if ((read.format & kUncheckedFormats) != 0 && read.lineCount < 2) {
        writeLog(TAVISK_LOG_DEBUG, kModule,
                 "[reject] format=%s reason=unchecked-single-line lines=%d",
                 barcodeFormatName(read.format), read.lineCount);
        continue;
      }
      if (isRetail(read.format)) {
        if (read.lineCount < lineMinimum) continue;
        if (gray.empty()) gray = viewToGray(view);
        // A read of one scan line has its three lines in one place: the lines beside it
        // must show that a label is there.
        const bool consistent =
            isSingleLineRead(read)
                ? isStripeConsistent(gray, read, options, 0.5) &&
                      (isShiftedStripeConsistent(gray, read, options, kSideLineShift) ||
                       isShiftedStripeConsistent(gray, read, options, -kSideLineShift))
                : isStripeConsistent(gray, read, options, 0.5) ||
                      (isStripeConsistent(gray, read, options, 0.25) &&
                       isStripeConsistent(gray, read, options, 0.75));
        if (!consistent) {
          writeLog(TAVISK_LOG_DEBUG, kModule,
                   "[reject] format=%s reason=nonuniform-retail-stripes lines=%d",
                   barcodeFormatName(read.format), read.lineCount);
          continue;
        }
        if ((read.format & (kUpcE | kEan8)) != 0 && !hasQuietZones(gray, read)) {
          writeLog(TAVISK_LOG_DEBUG, kModule, "[reject] format=%s reason=no-quiet-zone lines=%d",
                   barcodeFormatName(read.format), read.lineCount);
          continue;
        }
      }
      kept.push_back(std::move(read));
    }
    return kept;
  }

  const bool tryHarder;
  const int workers;
  BarcodeReaderOptions options;
  std::vector<LibraryRead> collected;
  std::string stage;
  int stageWidth = 0;
  int stageHeight = 0;
  bool scanlineFlag = false;
  int scanlineAttempts = 0;
};

}  // namespace

std::vector<BarcodeHit> stagedBarcodeScan(const tavisk_image* image, bool tryHarder, int maxSymbols,
                                          int furtherStageWorkers) {
  if (image == nullptr || image->data == nullptr || image->width < 1 || image->height < 1) {
    return {};
  }
  const auto source = viewOfImage(*image);
  if (!source) return {};
  return StagedScan(tryHarder, maxSymbols, furtherStageWorkers).run(*image, *source, maxSymbols);
}

std::vector<BarcodeHit> ZXingBarcodeEngine::scan(const tavisk_image* image, bool tryHarder,
                                                 int maxSymbols) {
  return stagedBarcodeScan(image, tryHarder, maxSymbols,
                           std::min(kFurtherStageWorkers, usableProcessors()));
}

IBarcodeEngine* barcodeEngine() {
  // A function-local static: created once even when two threads ask first at the same time.
  static const std::unique_ptr<IBarcodeEngine> engine = [] {
    auto created = std::make_unique<ZXingBarcodeEngine>();
    created->initialize();
    return created;
  }();
  return engine.get();
}

}  // namespace tavisk
