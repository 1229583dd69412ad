/*
 * Turns a camera frame into recognized codes and into the files and list items made from them.
 * performScan gathers what a scan needs into a ScanTask for a pool thread; runScanTask processes
 * and recognizes there, then queues completeScan or failScan back to this object's thread, where
 * handleScanResult saves files, updates the image list and sends signals. A scan counts as
 * processing from performScan until one of those two ends it, so a second cannot start in between.
 * The automatic run ends in the same performScan, without the capture sound.
 */
#include "viewmodels/modules/BarcodeViewModel.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaObject>
#include <QPainter>
#include <QtConcurrent>

#include "services/ConfigService.h"
#include "services/ImageProcessingService.h"
#include "services/OutputService.h"
#include "services/SoundService.h"
#include "viewmodels/modules/AutomaticCaptureRun.h"
#include "viewmodels/modules/BarcodeListFiles.h"
#include "viewmodels/modules/BarcodeStagedRecognition.h"
#include "viewmodels/modules/CustomCropSelection.h"
#include "viewmodels/shared/ImageListPlaceholders.h"
#include "viewmodels/shared/SelectionViewModel.h"
#include "views/shared/FileTypeIcon.h"
#include "views/shared/ToastWidget.h"

namespace {

constexpr float kMeanGreyChange = 3.0f;  // without the processing service
constexpr float kSimilarityThreshold = 0.96f;
constexpr int kMinChangedPixels = 2000;
constexpr float kPixelThreshold = 20.0f;
constexpr int kListIconSide = 256;

// The picture of a list file in the image list.
QImage listFileIcon(const QString& path) {
  QImage icon(kListIconSide, kListIconSide, QImage::Format_ARGB32_Premultiplied);
  // A QImage is null when its memory could not be allocated; a smaller plain grey picture is then
  // used instead.
  if (!icon.isNull()) {
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    paintFileTypeIcon(painter, path, QRectF(0, 0, kListIconSide, kListIconSide));
    return icon;
  }
  QImage grey(120, 90, QImage::Format_RGB32);
  grey.fill(Qt::lightGray);
  return grey;
}

// A missing key reads 0 as well, so loadConfig asks contains() first; otherwise an absent entry
// would overwrite its member.
int storedInt(const QJsonObject& object, const char* key) {
  return object.value(QLatin1String(key)).toInt();  // not a number reads 0
}

}  // namespace

// The callbacks read processing_ and the scan settings when they are called, not now, so whatever
// is set after construction still takes effect. They hold `this`, so the run must not call them
// once this object is gone.
BarcodeViewModel::BarcodeViewModel(QObject* parent)
    : CroppingCaptureViewModel(QStringLiteral("Barcode"), parent),
      autoScan_(makeAutomaticRun(
          kStillTicksBeforeCountdown,
          [this](const QImage& copy, const QImage& reference) {
            return copiesDiffer(copy, reference);
          },
          "[BarcodeAutoScan]", [this] { performScan(); },
          [this](bool running) { emit autoScanStateChanged(running); })) {}

BarcodeViewModel::~BarcodeViewModel() {
  // Comes first because pool tasks and their queued completions use `this` and its members; both
  // must be finished while the object is still whole.
  shutdownAndWait();
  // Stopping timers does not end the run: this also resets its running flag, clears the countdown
  // and announces the stop.
  stopAutoScan();
}

// ---- collaborators ----

void BarcodeViewModel::setCameraViewModel(SharedCameraViewModel* camera) {
  // Drops every connection from the former camera to this object, whoever made it, before the base
  // class takes the new one.
  if (SharedCameraViewModel* previous = cameraViewModel())
    disconnect(previous, nullptr, this, nullptr);
  CroppingCaptureViewModel::setCameraViewModel(camera);
  ownFrames_ = camera != nullptr ? std::make_unique<SharedCameraFrameSource>(camera) : nullptr;
  // Frames are read through this borrowed pointer. It is null without a camera, which liveFrame,
  // performScan and startAutoScan check.
  frames_ = ownFrames_.get();
}

QImage BarcodeViewModel::liveFrame() const {
  return frames_ != nullptr ? frames_->currentFrame() : QImage();
}

void BarcodeViewModel::setSavePath(const QString& folder) {
  // The base class goes first, since refreshSequenceNumber reads the folder back through
  // savePath().
  ModuleViewModel::setSavePath(folder);
  if (namingMethod_ == SequenceNumber) refreshSequenceNumber();
}

void BarcodeViewModel::refreshSequenceNumber() {
  sequence_ = OutputService::nextSequenceNumber(savePath(), NamingSequence, namePrefix_);
}

// ---- properties ----

// Stores an int property; true when it changed (the caller then notifies).
static bool assign(int& member, int value) {
  // An equal value ends here without a signal, so a view that writes back the value it was just
  // told does not start a loop.
  if (value == member) return false;
  member = value;
  return true;
}

void BarcodeViewModel::setBarcodeScanMode(int mode) {
  if (assign(scanMode_, mode)) emit barcodeScanModeChanged();
}
void BarcodeViewModel::setPhotoMode(int mode) {
  if (assign(photoMode_, mode)) emit photoModeChanged();
}
void BarcodeViewModel::setTimedInterval(int seconds) {
  if (!assign(timedInterval_, seconds)) return;
  autoScan_->setCountdownLength(seconds);  // a running watch counts down the new length
  emit timedIntervalChanged();
}
void BarcodeViewModel::setOutputEffect(int effect) {
  if (assign(outputEffect_, effect)) emit outputEffectChanged();
}
void BarcodeViewModel::setOutputFormat(int format) {
  if (assign(outputFormat_, format)) emit outputFormatChanged();
}
void BarcodeViewModel::setNamingMethod(int method) {
  if (assign(namingMethod_, method)) emit namingMethodChanged();
}

void BarcodeViewModel::setNamePrefix(const QString& prefix) {
  if (prefix == namePrefix_) return;
  namePrefix_ = prefix;
  emit namePrefixChanged();
}

// ---- scan ----

void BarcodeViewModel::capture() {
  if (SoundService* sound = SoundService::instance()) sound->playCaptureSound();
  performScan();
}

CaptureParams BarcodeViewModel::buildCaptureParams() const {
  CaptureParams params;
  // Without a processor runScanTask skips processing and reads the frame itself, so default values
  // are enough.
  if (processor() == nullptr) return params;
  const int crop = cropMode();
  // The setters store values unchecked, so the range is enforced here: an unknown crop mode, or an
  // effect of 4, becomes 0.
  params.cropMode = crop >= AutoCrop && crop <= CustomRectangle ? crop : 0;
  addCustomRegion(params);
  params.effect = outputEffect_ >= 1 && outputEffect_ <= 3 ? outputEffect_ : 0;
  params.edgeRestore = edgeRestore_;
  params.edgeReplace = edgeReplace_;
  return params;
}

void BarcodeViewModel::performScan() {
  // These cases return silently, as the automatic run may call at any time; a missing service or
  // frame is told to the user.
  if (frames_ == nullptr || scanProcessingCount() > 0 || isStopping()) return;
  if (barcodes_ == nullptr || !barcodes_->isAvailable()) {
    emit toastRequested(tr("条码识别功能不可用"), ToastWidget::Error);
    return;
  }
  const QImage frame = frames_->currentFrame();
  if (frame.isNull()) {
    emit toastRequested(tr("无法获取摄像头画面"), ToastWidget::Warning);
    return;
  }
  // Must be matched by exactly one endScanProcessing. Each path of runScanTask queues one
  // completion that does so; a path without it would leave the count at 1 and block further scans.
  beginScanProcessing();
  ScanTask task;
  // The services travel as pointers, so they must live until the task has ended.
  task.barcodes = barcodes_;
  task.processor = processor();
  task.frame = frame;
  // Built on this thread and copied into the task, so a setting changed during the scan does not
  // affect its recognition.
  task.params = buildCaptureParams();
  task.maxSymbols = scanMode_ == SingleCode ? 1 : 0;
  task.resultsOnly = outputFormat_ == Text || outputFormat_ == Excel;
  task.customRectangle = cropMode() == CustomRectangle;
  // This is the mode after the range check in buildCaptureParams, while customRectangle above
  // reads the setting itself.
  task.cropMode = task.params.cropMode;
  // Tracked because the task holds a bare `this`: shutdownAndWait can then wait for it before the
  // object goes away.
  trackFuture(QtConcurrent::run([this, task] { runScanTask(task); }));
}

QList<BarcodeResult> BarcodeViewModel::recognizePage(const ScanTask& task, const QImage& image,
                                                     const QImage& unprocessed) {
  BarcodeRecognitionRequest request;
  request.image = image;
  // Left null when no effect ran, which makes the recognition skip its last pass over the
  // unprocessed image.
  if (task.params.effect != CaptureProcessor::EffectOriginal) request.unprocessed = unprocessed;
  request.maxSymbols = task.maxSymbols;
  request.customRectangle = task.customRectangle;
  // The whole frame, not the page, because the widened pass cuts the user's region out of it
  // afresh.
  request.sourceFrame = task.frame;
  request.selectionType = task.params.hasCustomRegion;
  request.customPolygon = task.params.customRegion;
  return recognizeBarcodeStages(task.barcodes, request);
}

// Pool thread: reads only the task's copies and the services it carries.
void BarcodeViewModel::runScanTask(const ScanTask& task) {
  QList<BarcodeScanPage> pages;
  if (task.processor != nullptr) {
    const CaptureResult result = task.processor->process(task.frame, task.params);
    if (!result.success) {
      const QString message = result.errorMessage;
      // Queued, so failScan and the listeners of its signals run on this object's thread instead
      // of the pool thread.
      QMetaObject::invokeMethod(
          this, [this, message] { failScan(message); }, Qt::QueuedConnection);
      return;
    }
    // value() gives a null image when the processor delivered none at that index, and the
    // unprocessed pass is then skipped.
    const auto unprocessed = [&result](int i) { return result.unprocessedImages.value(i); };
    if (task.cropMode == AutoCropMultiple && !result.images.isEmpty()) {
      for (int i = 0; i < result.images.size(); ++i)
        pages.append({result.images[i], recognizePage(task, result.images[i], unprocessed(i))});
    } else if (!result.image.isNull()) {
      pages.append({result.image, recognizePage(task, result.image, unprocessed(0))});
    }
  }
  // Without a processor, or when it succeeded but gave no image, the whole frame is the one page.
  // completeScan therefore gets at least one page from here.
  if (pages.isEmpty()) pages.append({task.frame, recognizePage(task, task.frame, QImage())});
  const bool resultsOnly = task.resultsOnly;
  QMetaObject::invokeMethod(
      this, [this, pages, resultsOnly] { completeScan(pages, resultsOnly); }, Qt::QueuedConnection);
}

void BarcodeViewModel::failScan(const QString& message) {
  // The error is announced while the scan still counts as processing; only then does the busy
  // state end.
  setErrorMessage(message);
  endScanProcessing();
}

void BarcodeViewModel::completeScan(const QList<BarcodeScanPage>& pages, bool resultsOnly) {
  const bool nothingFound = std::all_of(
      pages.cbegin(), pages.cend(), [](const BarcodeScanPage& p) { return p.results.isEmpty(); });
  // Only output without pictures stops here. With a picture format the pages are still saved
  // although no code was found, and one page with a code is enough to go on.
  if (nothingFound && resultsOnly) {
    emit toastRequested(tr("未识别到条码"), ToastWidget::Warning);
    emit scanCompleted(QImage());
    endScanProcessing();
    return;
  }
  // Output of results alone gets no placeholder, as its list file receives an item of its own in
  // refreshListFileItem; handleScanResult is then given an empty id.
  const bool reserve = imageList() != nullptr && !resultsOnly;
  for (int i = 0; i < pages.size(); ++i) {
    const QString placeholder =
        reserve ? ImageListPlaceholders::add(imageList(), pages[i].image) : QString();
    handleScanResult(pages[i].image, pages[i].results, placeholder);
  }
  emit scanCompleted(pages.isEmpty() ? QImage() : pages.first().image);
  // Ends only after all pages are handled, so no new scan starts while files are being written and
  // sequence_ is moving.
  endScanProcessing();
}

// ---- results and files ----

ImageProcessParams BarcodeViewModel::buildOutputParams() const {
  ImageProcessParams params;
  params.savePath = savePath();
  switch (outputFormat_) {  // the two value sets differ
    case Bmp:
      params.outputFormat = FormatBmp;
      break;
    case Png:
      params.outputFormat = FormatPng;
      break;
    case Tif:
      params.outputFormat = FormatTif;
      break;
    case PdfImage:
      params.outputFormat = FormatPdf;
      break;
    // TextJpg and ExcelJpg land here along with Jpg, so the JPEG quality set below also reaches
    // the picture saved beside their list.
    default:
      params.outputFormat = FormatJpg;
      break;
  }
  switch (namingMethod_) {
    case SequenceNumber:
      params.namingRule = NamingSequence;
      break;
    case DateTime:
      params.namingRule = NamingDateTime;
      break;
    case PrefixOnly:
    case CodeContent:
      params.namingRule = NamingPrefixOnly;
      break;
    default:
      break;
  }
  params.customPrefix = namePrefix_;
  // CodeContent is the prefix-only rule with the prefix swapped for the first code's text: "A/1"
  // gives "A_1". Without a code, or when nothing of its text is left, the user's prefix stays.
  if (namingMethod_ == CodeContent && !lastResults_.isEmpty()) {
    params.customPrefix =
        BarcodeListFiles::fileStemFromCode(lastResults_.first().text, namePrefix_);
  }
  if (config_ != nullptr) {
    if (params.outputFormat == FormatJpg) params.jpegQuality = config_->jpegQuality();
    if (params.outputFormat == FormatPdf) params.jpegQuality = config_->pdfImageQuality();
  }
  return params;
}

bool BarcodeViewModel::writeListFile(const QString& path, bool excel,
                                     const QList<BarcodeResult>& results) {
  if (excel) {  // the output service reports its own failures
    return output_->exportToExcel(BarcodeListFiles::excelHeaders(),
                                  BarcodeListFiles::excelRows(results), path);
  }
  QString error;
  if (BarcodeListFiles::appendTextLines(path, results, &error)) return true;
  emit toastRequested(tr("无法写入条码列表: %1").arg(path), ToastWidget::Error);
  return false;
}

void BarcodeViewModel::refreshListFileItem(const QString& path) {
  ImageListViewModel* list = imageList();
  // There is no item for a file that was never made, for instance after a failed first write. A
  // file left by an earlier scan gets a fresh item even if the latest write failed.
  if (list == nullptr || !QFileInfo::exists(path)) return;
  for (int i = 0; i < list->count(); ++i) {
    if (list->itemAt(i).filePath == path) {
      // The item is replaced, not added to, so repeated scans into one list file do not pile up
      // items. The loop must end here, since removing shifts the indexes behind it.
      list->removeAt(i);
      break;
    }
  }
  const QImage icon = listFileIcon(path);
  ImageListPlaceholders::finish(list, ImageListPlaceholders::add(list, icon), icon, path);
}

void BarcodeViewModel::handleScanResult(const QImage& image, const QList<BarcodeResult>& results,
                                        const QString& placeholderId) {
  // Must precede buildOutputParams, which takes the file name from lastResults_ when files are
  // named after their code.
  lastResults_ = results;
  emit barcodeRecognized(results);
  ImageListViewModel* list = imageList();
  // This mode writes no file: the codes leave through barcodeRecognized above, the reserved
  // placeholder is taken back and the sequence number stays.
  if (scanMode_ == AddressMode) {
    ImageListPlaceholders::remove(list, placeholderId);
    if (results.isEmpty()) emit toastRequested(tr("未识别到条码或网址"), ToastWidget::Warning);
    return;
  }
  const int f = outputFormat_;
  const bool textOutput = f == Text || f == TextJpg;
  const bool excelOutput = f == Excel || f == ExcelJpg;
  const ImageProcessParams params = buildOutputParams();

  // A failed save is reported by the output service itself.
  QString savedPath;
  // The range test relies on the order of the enum: the formats that are a picture alone must lie
  // between Bmp and PdfImage.
  if (output_ != nullptr && f >= Bmp && f <= PdfImage) {
    savedPath = output_->saveImage(image, params, sequence_);
  } else if (output_ != nullptr && (f == TextJpg || f == ExcelJpg)) {
    ImageProcessParams jpeg = params;
    jpeg.outputFormat = FormatJpg;
    savedPath = output_->saveImage(image, jpeg, sequence_);
  }

  QString listFile;
  // For TextJpg and ExcelJpg the picture has been saved by now; without a code only the list file
  // is left untouched.
  if ((textOutput || excelOutput) && results.isEmpty()) {
    emit toastRequested(tr("未识别到条码"), ToastWidget::Warning);
  } else if ((textOutput || excelOutput) && output_ != nullptr) {
    // An empty folder means the output's own default folder, as for the images.
    const QString folder =
        params.savePath.isEmpty() ? output_->defaultOutputFolder() : params.savePath;
    listFile = excelOutput ? BarcodeListFiles::excelListPath(folder)
                           : BarcodeListFiles::textListPath(folder);
    writeListFile(listFile, excelOutput, results);
  }

  if (list != nullptr) {
    if (!savedPath.isEmpty()) ImageListPlaceholders::finish(list, placeholderId, image, savedPath);
    if (!listFile.isEmpty()) refreshListFileItem(listFile);
    // No path means a failed save or output without a picture; the placeholder must go, or it
    // would stay in the list unfinished.
    if (savedPath.isEmpty()) ImageListPlaceholders::remove(list, placeholderId);
  }
  // Moves on once per page, so the pages of one multiple crop do not share a number.
  ++sequence_;
}

// ---- settings ----

void BarcodeViewModel::loadConfig(ConfigService* config) {
  if (config == nullptr) return;
  const QJsonObject object = config->moduleConfig(QStringLiteral("Barcode"));
  if (object.isEmpty()) {
    // With nothing stored, these presets go through the setters so that views hear of them;
    // members not named here keep their current values.
    settings() = object;
    setCropSelection(AutoCrop);
    setOutputEffect(2);
    setOutputFormat(Jpg);
    setNamePrefix(QStringLiteral("IMG"));
    return;
  }
  if (object.contains("barcode_scan_mode"))
    setBarcodeScanMode(storedInt(object, "barcode_scan_mode"));
  if (object.contains("photo_mode")) setPhotoMode(storedInt(object, "photo_mode"));
  if (object.contains("timed_interval")) setTimedInterval(storedInt(object, "timed_interval"));
  if (object.contains("crop_selection")) setCropSelection(storedInt(object, "crop_selection"));
  if (object.contains("output_effect")) setOutputEffect(storedInt(object, "output_effect"));
  if (object.contains("output_format")) setOutputFormat(storedInt(object, "output_format"));
  if (object.contains("naming_method")) setNamingMethod(storedInt(object, "naming_method"));
  if (object.contains("name_prefix")) setNamePrefix(object.value("name_prefix").toString());
  ModuleViewModel::loadConfig(config);  // keeps the object whole and takes an existing "save_path"
  // Comes last because the number depends on the prefix read above and on the save path the base
  // class has just loaded.
  if (namingMethod_ == SequenceNumber) refreshSequenceNumber();
}

void BarcodeViewModel::saveConfig(ConfigService* config) {
  if (config == nullptr) return;
  // A reference to the object kept since loading, so entries this class does not know are written
  // back too.
  QJsonObject& object = settings();
  object.insert("barcode_scan_mode", scanMode_);
  object.insert("photo_mode", photoMode_);
  object.insert("timed_interval", timedInterval_);
  object.insert("crop_selection", cropMode());
  object.insert("output_effect", outputEffect_);
  object.insert("output_format", outputFormat_);
  object.insert("naming_method", namingMethod_);
  object.insert("name_prefix", namePrefix_);
  ModuleViewModel::saveConfig(config);  // adds "save_path" and stores the object
}

// ---- live preview outlines and crop selection ----

void BarcodeViewModel::emitEmptyDetections() {
  emit detectionUpdated(DetectionResult());
  emit multiDetectionUpdated(MultiDetectionResult());
}

void BarcodeViewModel::setCropSelection(int selection) {
  // When the base class reports no change, the user's selection is left alone and no signal is
  // sent.
  if (!changeCropMode(selection)) return;
  // Outlines belong to the two automatic modes; for the others an empty result replaces the last
  // one sent.
  if (selection != AutoCrop && selection != AutoCropMultiple) emitEmptyDetections();
  if (CustomCropSelection::isCustomMode(selection)) {
    prepareCustomSelection();
  } else if (this->selection() != nullptr && isActive()) {
    // Only while active, so that loading the settings of an inactive module leaves the current
    // selection alone.
    this->selection()->clearSelection();
  }
  emit cropSelectionChanged();
}

void BarcodeViewModel::setActive(bool active) {
  CroppingCaptureViewModel::setActive(active);
  // Asks isActive() and not the argument, because activation is refused once the module is
  // stopping; the outlines are then cleared too.
  if (!isActive()) emitEmptyDetections();
}

// ---- automatic scanning ----

void BarcodeViewModel::startAutoScan() {
  if (frames_ == nullptr) return;
  // With a null frame the watch starts without a reference and takes one from a live frame.
  autoScan_->start(timedInterval_, QImage());
}

void BarcodeViewModel::stopAutoScan() { autoScan_->stop(); }

bool BarcodeViewModel::isAutoScanning() const { return autoScan_->isRunning(); }

int BarcodeViewModel::autoScanState() const { return autoScan_->state(); }

void BarcodeViewModel::onAutoDetectTimer() { autoScan_->watchOnce(); }

void BarcodeViewModel::onAutoCaptureTimer() { autoScan_->countOnce(); }

bool BarcodeViewModel::hasFrameChanged(const QImage& frame) const {
  const QImage& reference = autoScan_->reference();
  // With nothing to compare the answer is "unchanged", for instance before the first watch.
  if (reference.isNull() || frame.isNull()) return false;
  // The reference is already a comparison copy, so the frame is brought to the same form first.
  return copiesDiffer(SceneChangeWatcher::comparisonCopy(frame), reference);
}

// Serves both the automatic run and hasFrameChanged, so the two judge a change alike. The service
// and the fallback measure different things, so their thresholds cannot be exchanged.
bool BarcodeViewModel::copiesDiffer(const QImage& copy, const QImage& reference) const {
  if (processing_ != nullptr) {
    FrameChangeOptions options;
    options.similarityThreshold = kSimilarityThreshold;
    options.minChangedPixels = kMinChangedPixels;
    options.pixelThreshold = kPixelThreshold;
    return processing_->detectFrameChange(copy, reference, options).changed;
  }
  // A mean difference of exactly 3 grey levels still counts as unchanged; 3.1 is a change.
  return SceneChangeWatcher::meanGreyDifference(copy, reference) > kMeanGreyChange;
}
