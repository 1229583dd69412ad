/*
 * Runs a document scan from camera frame to list item and keeps the settings that shape it. On the
 * GUI thread, performScan shows a placeholder, copies the settings into a DocumentScanTask and
 * starts runScan on the pool. The DocumentScanOutcome that comes back tells onScanFinished how to
 * fill or remove the placeholder. Outside cache mode the sequence number travels the same way, out
 * as firstNumber and back as nextNumber. The setters of the scan options skip an unchanged value
 * and otherwise signal it, and loadConfig goes through them, so stored options are announced like
 * any other change.
 */
#include "viewmodels/modules/DocumentViewModel.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonObject>

#include "services/CaptureProcessor.h"
#include "services/ConfigService.h"
#include "services/ImageProcessingService.h"
#include "services/OutputService.h"
#include "services/SoundService.h"
#include "viewmodels/modules/AutomaticCaptureRun.h"
#include "viewmodels/modules/CaptureWatermark.h"
#include "viewmodels/modules/CustomCropSelection.h"
#include "viewmodels/modules/DocumentCacheExport.h"
#include "viewmodels/modules/PhotoSettingsViewModel.h"
#include "viewmodels/shared/CacheListViewModel.h"
#include "viewmodels/shared/SelectionViewModel.h"

// One result of a scan: the processed image and, outside cache mode, the file it went to.
struct DocumentScanItem {
  QImage image;
  QImage cacheImage;  // null unless cache mode
  QString filePath;
};

// What a scan task hands back to the GUI thread.
struct DocumentScanOutcome {
  QVector<DocumentScanItem> items;
  bool cacheMode = false;
  // Position of the placeholder that performScan added to the image list, or -1 if there is none;
  // cacheIndex is the same for the cache. At most one of the two is set.
  int listIndex = -1;
  int cacheIndex = -1;
  // The number after the last one tried. onScanFinished ignores it in cache mode, where no file is
  // written.
  int nextNumber = 1;
  QString errorMessage;
  // Image saves that failed with no UnsavedCaptures to hold the image; each gives one error
  // message.
  int failedSaves = 0;
  QList<QPair<QImage, QString>> keptAndSaved;  // earlier scans saved by this one
  // New images whose save failed: kept counts those that UnsavedCaptures accepted, lost those it
  // refused.
  int kept = 0;
  int lost = 0;
};

namespace {

const QString kDocumentSettingsName = QStringLiteral("Document");

// Copied into one scan task; the service pointers are wired once and outlive the task.
struct DocumentScanTask {
  QImage frame;
  CaptureProcessor* processor = nullptr;  // set: the frame is processed
  ImageProcessingService* processing = nullptr;
  OutputService* output = nullptr;
  UnsavedCaptures* unsaved = nullptr;
  CaptureParams captureParams;
  WatermarkConfig watermark;
  bool cacheMode = false;
  // The crop mode as stored, while captureParams carries the one limited to known values.
  int cropSelection = 0;
  int listIndex = -1;
  int cacheIndex = -1;
  ImageProcessParams params;
  bool ocr = false;
  int firstNumber = 1;
};

// The document formats in the output service's numbering, where 0 is JPG and 2 is BMP.
int outputFormatOf(int documentFormat) {
  switch (documentFormat) {
    case DocumentViewModel::BmpFormat:
      return 2;
    case DocumentViewModel::JpgFormat:
      return 0;
    // The other formats have the same number on both sides, for example PDF is 4 in each; only BMP
    // and JPG trade places.
    default:
      return documentFormat;
  }
}

// Returns the images to save, with three possible outcomes: the raw frame if there is no
// processor, the processed images, or an empty list. After an empty list onScanFinished takes the
// placeholder away, and error is set only when processing itself failed.
QVector<QImage> processedImages(const DocumentScanTask& task, QString* error) {
  if (task.processor == nullptr) return {task.frame};
  const CaptureResult result = task.processor->process(task.frame, task.captureParams);
  if (!result.success) {
    qWarning() << "[DocumentVM] Process failed:" << result.errorMessage;
    *error = result.errorMessage;
    return {};
  }
  // Crop mode 2 can yield several documents from one frame. If its list is empty, the single image
  // below is used instead.
  if (task.cropSelection == 2 && !result.images.isEmpty()) return result.images;
  if (!result.image.isNull()) return {result.image};
  return {};
}

// Processing, watermark and saving all run here, on the pool.
DocumentScanOutcome runScan(const DocumentScanTask& task) {
  DocumentScanOutcome outcome;
  outcome.cacheMode = task.cacheMode;
  outcome.listIndex = task.listIndex;
  outcome.cacheIndex = task.cacheIndex;
  QVector<QImage> images = processedImages(task, &outcome.errorMessage);
  // Applied before the images are cached, saved or kept, so later steps get them with the
  // watermark on. runDocumentExport adds none of its own.
  CaptureWatermark::apply(images, task.watermark, task.processing);
  int number = task.firstNumber;
  // Image saves only: a failed OCR export is no disk matter alone and reports itself.
  const bool keeping = !task.cacheMode && !task.ocr && task.output && task.unsaved;
  // Images held back from earlier scans go first and take the lower numbers. With firstNumber 12
  // and two of them tried, they use 12 and 13, the new image gets 14, and nextNumber becomes 15.
  if (keeping) {
    outcome.keptAndSaved = task.unsaved->saveKept(
        [&](const QImage& image) { return task.output->saveImage(image, task.params, number++); });
  }
  for (const QImage& image : images) {
    DocumentScanItem item;
    item.image = image;
    // Tells a failed save from one that was never tried. In cache mode or without an output
    // service the path is empty too, but the image must still be handed back.
    bool attempted = false;
    if (task.cacheMode) {
      item.cacheImage = image;
    } else if (task.output != nullptr) {
      attempted = true;
      const ImageProcessParams& p = task.params;
      item.filePath =
          task.ocr ? task.output->exportOcrToFile({image}, p.savePath, NamingRule(p.namingRule),
                                                  OutputFormat(p.outputFormat), p.customPrefix,
                                                  p.ocrLanguage, number)
                   : task.output->saveImage(image, p, number);
    }
    // Advances after a failed save as well, so a failure leaves a gap in the numbers rather than
    // having the next image try the same one.
    ++number;
    // A save that failed leaves nothing to show: no list item may point at a missing file.
    if (attempted && item.filePath.isEmpty()) {
      if (keeping) {
        if (task.unsaved->keep(image)) {
          ++outcome.kept;
        } else {
          ++outcome.lost;
        }
      } else if (!task.ocr) {
        ++outcome.failedSaves;  // the OCR export reports its own failure
      }
      continue;
    }
    outcome.items << item;
  }
  outcome.nextNumber = number;
  return outcome;
}

}  // namespace

// The automatic run starts its scans through performScan, so they pass the same canStartScan check
// as a button press but play no capture sound.
DocumentViewModel::DocumentViewModel(QObject* parent)
    : CroppingCaptureViewModel(kDocumentSettingsName, parent),
      autoScan_(makeAutomaticRun(
          kAutoStableWatches,
          [this](const QImage& frame, const QImage& reference) {
            return detectAutoFrameChange(frame, reference);
          },
          "[AutoScan]", [this] { performScan(); },
          [this](bool running) { emit autoScanStateChanged(running); })) {}

// Tasks on the pool hold a plain pointer to this object, so they have to be finished before its
// members go.
DocumentViewModel::~DocumentViewModel() {
  shutdownAndWait();
  stopAutoScan();
}

int DocumentViewModel::cacheCount() const { return currentCache_ ? currentCache_->count() : 0; }

void DocumentViewModel::useCache(CacheListViewModel* cache) {
  // Only the cache in use may report through cacheCountChanged; without the disconnect, changes in
  // the cache left behind would be signalled as well.
  if (currentCache_) {
    disconnect(currentCache_, &CacheListViewModel::countChanged, this,
               &DocumentViewModel::cacheCountChanged);
  }
  currentCache_ = cache;
  connect(cache, &CacheListViewModel::countChanged, this, &DocumentViewModel::cacheCountChanged);
}

void DocumentViewModel::setCacheViewModel(CacheListViewModel* cache) {
  documentCache_ = cache;
  if (!idCardCache_ && cache != nullptr) useCache(cache);
}

void DocumentViewModel::setImageProcessingService(ImageProcessingService* service) {
  // Drops the connections to the previous service, so that its late OCR answers no longer change
  // this object.
  if (processing_) disconnect(processing_, nullptr, this, nullptr);
  processing_ = service;
  if (service == nullptr) return;
  connect(service, &ImageProcessingService::ocrAvailabilityChecked, this, [this](bool available) {
    if (available == ocrAvailable_) return;
    ocrAvailable_ = available;
    emit ocrAvailableChanged();
  });
  connect(service, &ImageProcessingService::ocrLanguagesLoaded, this,
          [this](const QStringList& languages) {
            ocrLanguages_ = languages;
            emit ocrLanguagesChanged();
          });
}

void DocumentViewModel::setSavePath(const QString& folder) {
  // The folder has to be set first, because recomputeSequenceNumber reads it back through
  // savePath().
  ModuleViewModel::setSavePath(folder);
  recomputeSequenceNumber();
}

void DocumentViewModel::recomputeSequenceNumber() {
  // The other naming methods leave the counter at its last value.
  if (namingMethod_ != SequenceNaming) return;
  nextSequenceNumber_ = OutputService::nextSequenceNumber(savePath(), NamingSequence, namePrefix_);
}

void DocumentViewModel::setScanMode(ScanMode mode) {
  if (mode == scanMode_) return;
  scanMode_ = mode;
  const bool mergeMode = mode == IdCard || mode == TwoSidedLeftRight || mode == TwoSidedTopBottom;
  // ID cards and two-sided pages share one cache, so a change among those modes keeps the images
  // already taken. If the wanted cache isn't wired, the current one stays in use.
  CacheListViewModel* wanted = mergeMode ? idCardCache_ : documentCache_;
  if (wanted != nullptr && wanted != currentCache_) {
    useCache(wanted);
    emit cacheCountChanged();
  }
  emit scanModeChanged();
  emit cacheEnabledChanged();
}

void DocumentViewModel::setPhotoMode(DocumentPhotoMode mode) {
  if (mode == photoMode_) return;
  photoMode_ = mode;
  emit photoModeChanged();
}

void DocumentViewModel::setTimedInterval(int seconds) {
  if (seconds == timedInterval_) return;
  timedInterval_ = seconds;
  emit timedIntervalChanged();
}

void DocumentViewModel::setCropSelection(DocumentCropSelection crop) {
  if (!changeCropMode(crop)) return;
  // Without automatic cropping no new detection will replace the last one, so empty results are
  // sent in its place.
  if (crop != AutoCropOne && crop != AutoCropSeveral) {
    emit detectionUpdated(DetectionResult());
    emit multiDetectionUpdated(MultiDetectionResult());
  }
  if (CustomCropSelection::isCustomMode(crop)) {
    prepareCustomSelection();
  } else if (selection() && isActive()) {
    selection()->clearSelection();
  }
  emit cropSelectionChanged();
}

void DocumentViewModel::setOutputEffect(DocumentOutputEffect effect) {
  if (effect == outputEffect_) return;
  outputEffect_ = effect;
  emit outputEffectChanged();
}

void DocumentViewModel::setOutputFormat(DocumentOutputFormat format) {
  if (format == outputFormat_) return;
  outputFormat_ = format;
  emit outputFormatChanged();
}

void DocumentViewModel::setNamingMethod(DocumentNamingMethod method) {
  if (method == namingMethod_) return;
  namingMethod_ = method;
  emit namingMethodChanged();
}

void DocumentViewModel::setNamePrefix(const QString& prefix) {
  if (prefix == namePrefix_) return;
  namePrefix_ = prefix;
  emit namePrefixChanged();
}

void DocumentViewModel::setOcrLanguage(const QString& languages) {
  if (languages == ocrLanguage_) return;
  ocrLanguage_ = languages;
  emit ocrLanguageChanged();
}

void DocumentViewModel::loadOcrLanguages() {
  if (processing_) processing_->loadOcrLanguages();
}

void DocumentViewModel::checkOcrAvailable() {
  if (processing_) processing_->checkOcrAvailability();
}

void DocumentViewModel::clearCache() {
  if (currentCache_) currentCache_->clear();
}

void DocumentViewModel::capture() {
  if (SoundService* sound = SoundService::instance()) sound->playCaptureSound();
  performScan();
}

void DocumentViewModel::loadConfig(ConfigService* config) {
  if (config == nullptr) return;
  const QJsonObject object = config->moduleConfig(kDocumentSettingsName);
  // The fixed choices here replace the member defaults, for example the prefix IMG instead of DOC.
  // No folder or number is read on this path.
  if (object.isEmpty()) {
    // First run: automatic crop of one document, black and white, JPG.
    setCropSelection(AutoCropOne);
    setOutputEffect(BlackWhiteEffect);
    setOutputFormat(JpgFormat);
    setNamePrefix(QStringLiteral("IMG"));
    return;
  }
  // Numbers are taken as they are, without checking them against the value lists.
  const auto has = [&object](const char* key) { return object.contains(QLatin1String(key)); };
  const auto number = [&object](const char* key) {
    return object.value(QLatin1String(key)).toInt();
  };
  const auto text = [&object](const char* key) {
    return object.value(QLatin1String(key)).toString();
  };
  // A key that is absent leaves its option at the present value, so settings stored without some
  // of the keys still load.
  if (has("scan_mode")) setScanMode(ScanMode(number("scan_mode")));
  if (has("photo_mode")) setPhotoMode(DocumentPhotoMode(number("photo_mode")));
  if (has("timed_interval")) setTimedInterval(number("timed_interval"));
  if (has("crop_selection")) setCropSelection(DocumentCropSelection(number("crop_selection")));
  if (has("output_effect")) setOutputEffect(DocumentOutputEffect(number("output_effect")));
  if (has("output_format")) setOutputFormat(DocumentOutputFormat(number("output_format")));
  if (has("naming_method")) setNamingMethod(DocumentNamingMethod(number("naming_method")));
  if (has("name_prefix")) setNamePrefix(text("name_prefix"));
  // An empty language list would leave OCR with nothing to work with, so the present one is kept.
  if (has("ocr_language") && !text("ocr_language").isEmpty()) setOcrLanguage(text("ocr_language"));
  if (has("save_path")) {
    const QString folder = text("save_path");
    // Calls the base version to avoid counting the folder twice; the number is worked out once
    // below, when naming method, prefix and folder are all loaded. A folder that no longer exists
    // is passed over.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) ModuleViewModel::setSavePath(folder);
  }
  recomputeSequenceNumber();
}

void DocumentViewModel::saveConfig(ConfigService* config) {
  if (config == nullptr) return;
  // Writes the numbers as held, so a value outside the lists that loadConfig accepted is stored
  // again unchanged.
  const QJsonObject object{
      {"scan_mode", int(scanMode_)},         {"photo_mode", int(photoMode_)},
      {"timed_interval", timedInterval_},    {"crop_selection", cropMode()},
      {"output_effect", int(outputEffect_)}, {"output_format", int(outputFormat_)},
      {"naming_method", int(namingMethod_)}, {"name_prefix", namePrefix_},
      {"ocr_language", ocrLanguage_},        {"save_path", savePath()},
  };
  config->setModuleConfig(kDocumentSettingsName, object);
}

// Shared by scans and exports. An output format or naming method outside its list isn't passed on;
// the ImageProcessParams default stays.
ImageProcessParams DocumentViewModel::buildProcessParams() const {
  ImageProcessParams params;
  params.savePath = savePath();
  if (outputFormat_ >= BmpFormat && outputFormat_ <= OcrWordFormat) {
    params.outputFormat = outputFormatOf(outputFormat_);
  }
  params.ocrLanguage = ocrLanguage_;
  if (namingMethod_ >= SequenceNaming && namingMethod_ <= PrefixOnlyNaming) {
    params.namingRule = namingMethod_;
  }
  params.customPrefix = namePrefix_;
  params.edgeRestore = false;
  params.edgeReplace = false;
  if (config_) {
    // These are the output service's numbers, after outputFormatOf: 0 is JPG and 4 is PDF. Both
    // qualities travel in the one field jpegQuality, and other formats keep its default.
    if (params.outputFormat == 0) params.jpegQuality = config_->jpegQuality();
    if (params.outputFormat == 4) params.jpegQuality = config_->pdfImageQuality();
  }
  return params;
}

// Runs on the GUI thread up to runTask. Once beginScanProcessing is called, each way out must
// reach endScanProcessing: the OCR refusal below calls it directly, a started task through
// onScanFinished.
void DocumentViewModel::performScan() {
  SharedCameraViewModel* camera = cameraViewModel();
  if (!canStartScan() || camera == nullptr) return;
  emit scanStarted();
  setBusy(true);
  const QImage frame = camera->currentFrame();
  // Without a frame the scan ends before any placeholder or processing state exists, so only the
  // busy flag has to be reset.
  if (frame.isNull()) {
    setBusy(false);
    return;
  }
  beginScanProcessing();
  setBusy(false);

  DocumentScanTask task;
  task.frame = frame;
  task.cacheMode = scanMode_ != SinglePage;
  if (task.cacheMode) {
    // The raw frame stands in while the task runs; its position goes with the task, so that the
    // result finds the same item again.
    if (currentCache_) task.cacheIndex = currentCache_->addLoadingPlaceholder(frame);
  } else if (imageList() != nullptr) {
    task.listIndex = imageList()->addLoadingPlaceholder(frame);
  }
  if (processor()) {
    task.processor = processor();
    CaptureParams& capture = task.captureParams;
    const DocumentCropSelection crop = cropSelection();
    // A stored number outside the list, say 9, means no crop here, although the setting itself
    // keeps the 9. The effect below is limited in the same way.
    capture.cropMode = crop >= AutoCropOne && crop <= CustomRectangleCrop
                           ? int(crop)
                           : int(CaptureProcessor::NoCrop);
    addCustomRegion(capture);
    capture.effect = outputEffect_ >= GrayscaleEffect && outputEffect_ <= BlackWhiteStampsEffect
                         ? int(outputEffect_)
                         : int(CaptureProcessor::EffectOriginal);
    capture.edgeRestore = false;
    capture.edgeReplace = false;
  }
  // The photo module's watermark applies to document scans too.
  if (photoSettings_) task.watermark = photoSettings_->params().watermark;
  task.params = buildProcessParams();
  task.ocr = isOcrOutputFormat(task.params.outputFormat);
  // Checked before the task starts, so a refused language list costs no processing. The
  // placeholder is already showing by now and has to be taken back.
  if (task.ocr && output_ && !output_->validateOcrLanguages(task.params.ocrLanguage)) {
    if (task.listIndex >= 0 && imageList() != nullptr) imageList()->removeAt(task.listIndex);
    if (task.cacheIndex >= 0 && currentCache_) currentCache_->removeAt(task.cacheIndex);
    endScanProcessing();
    return;
  }
  task.processing = processing_;
  task.output = output_;
  task.unsaved = unsavedCaptures();
  task.cropSelection = cropMode();
  task.firstNumber = nextSequenceNumber_;
  // The lambda holds a copy of the task, so settings changed during the scan don't affect it. The
  // queued call brings the outcome to the GUI thread, where the lists and the counter may be
  // touched.
  runTask([this, task] {
    const DocumentScanOutcome outcome = runScan(task);
    QMetaObject::invokeMethod(
        this, [this, outcome] { onScanFinished(outcome); }, Qt::QueuedConnection);
  });
}

// Also runs for a failed scan, whose outcome has no items but may carry an error message and
// numbers already used.
void DocumentViewModel::onScanFinished(const DocumentScanOutcome& outcome) {
  if (!outcome.cacheMode) nextSequenceNumber_ = outcome.nextNumber;
  listSavedImages(outcome.keptAndSaved);
  ImageListViewModel* list = imageList();
  bool first = true;
  for (const DocumentScanItem& item : outcome.items) {
    if (outcome.cacheMode && currentCache_) {
      // The first item fills the placeholder of the scan; each further one gets its own. Three
      // documents cut from one frame thus give one filled placeholder and two new items.
      int index = first ? outcome.cacheIndex : -1;
      if (index < 0) index = currentCache_->addLoadingPlaceholder(item.cacheImage);
      currentCache_->finishLoadingItem(index, item.cacheImage);
    } else if (list != nullptr) {
      int index = first ? outcome.listIndex : -1;
      if (index < 0) index = list->addLoadingPlaceholder(item.image);
      list->finishLoadingItem(index, item.image, item.filePath);
    }
    first = false;
  }
  // No item took over the placeholder, so it would go on showing as loading. An index of -1 means
  // there was none to remove.
  if (outcome.items.isEmpty()) {
    if (outcome.listIndex >= 0 && list != nullptr) list->removeAt(outcome.listIndex);
    if (outcome.cacheIndex >= 0 && currentCache_) currentCache_->removeAt(outcome.cacheIndex);
  } else {
    emit scanCompleted(outcome.items.first().image);
  }
  if (!outcome.errorMessage.isEmpty()) setErrorMessage(outcome.errorMessage);
  for (int i = 0; i < outcome.failedSaves; ++i) setErrorMessage(tr("保存图像失败"));
  reportUnsavedCaptures(outcome.kept, outcome.lost);
  // Closes what performScan opened, whether the scan gave images or not.
  endScanProcessing();
}
