#include "viewmodels/modules/BookViewModel.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonObject>
#include <QSaveFile>
#include <QUuid>
#include <algorithm>

#include "services/ConfigService.h"
#include "services/ImageProcessingService.h"
#include "services/OutputParams.h"
#include "services/OutputService.h"
#include "utils/AppPaths.h"
#include "viewmodels/modules/AutomaticCaptureRun.h"
#include "viewmodels/modules/BookRunMarker.h"
#include "viewmodels/shared/CacheListViewModel.h"
#include "views/shared/ToastWidget.h"

namespace {

// Qt's PNG compression 15 is zlib level 1: originals are written fast, not small.
constexpr int kOriginalPngCompression = 15;

int intOr(const QJsonValue& value, int fallback) {
  return value.isDouble() ? value.toInt() : fallback;
}

double strengthOr(const QJsonValue& value, double fallback) {
  return value.isDouble() ? std::clamp(value.toDouble(), 0.0, 1.0) : fallback;
}

}  // namespace

QString preserveBookOriginal(const QImage& image, const ImageProcessParams& output,
                             const QString& sourcePath) {
  if (!sourcePath.isEmpty()) return sourcePath;
  const QString saveFolder = output.savePath.isEmpty()
                                 ? AppPaths::moduleSaveDir(ModuleManager::BookScan)
                                 : output.savePath;
  const QDir originals(QDir(saveFolder).filePath(QStringLiteral("Originals")));
  const QString path = originals.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                          QStringLiteral(".png"));
  if (!QDir().mkpath(originals.path())) return {};
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  QImageWriter writer(&file, "PNG");
  writer.setCompression(kOriginalPngCompression);
  if (!writer.write(image) || !file.commit()) return {};
  qInfo() << "Book original preserved:" << path;
  return path;
}

BookViewModel::BookViewModel(QObject* parent)
    : ModuleViewModel(QStringLiteral("Book"), parent),
      previewDetectionTimer_(new QTimer(this)),
      autoScan_(makeAutoScan()) {
  previewDetectionTimer_->setInterval(250);
  previewGate_.minIntervalMs = 2000;
  previewGate_.clock.start();
  connectPreviewTimers();
}

BookViewModel::~BookViewModel() {
  shutdownAndWait();
  stopAutoScan();
  retainedOriginals_.cleanup(QString());
}

void BookViewModel::setCacheListViewModel(CacheListViewModel* cache) {
  if (cache_ != nullptr) disconnect(cache_, nullptr, this, nullptr);
  cache_ = cache;
  if (cache_ != nullptr)
    connect(cache_, &CacheListViewModel::countChanged, this, &BookViewModel::cacheCountChanged);
}

int BookViewModel::cacheCount() const { return cache_ != nullptr ? cache_->count() : 0; }

void BookViewModel::setBookScanService(BookScanService* service) {
  if (bookScan_ != nullptr) disconnect(bookScan_, nullptr, this, nullptr);
  bookScan_ = service;
  if (bookScan_ == nullptr) return;
  connect(
      bookScan_, &BookScanService::processingProgress, this,
      [this](const QString& text) {
        if (isBusy() && !isStopping()) emit processingStatusChanged(text);
      },
      Qt::QueuedConnection);
}

void BookViewModel::setImageProcessingService(ImageProcessingService* service) {
  if (processing_ != nullptr) disconnect(processing_, nullptr, this, nullptr);
  processing_ = service;
  if (processing_ == nullptr) return;
  connect(processing_, &ImageProcessingService::ocrAvailabilityChecked, this, [this](bool ok) {
    if (ok == ocrAvailable_) return;
    ocrAvailable_ = ok;
    emit ocrAvailableChanged();
  });
  connect(processing_, &ImageProcessingService::ocrLanguagesLoaded, this,
          [this](const QStringList& languages) {
            ocrLanguages_ = languages;
            emit ocrLanguagesChanged();
          });
}

void BookViewModel::setConfigService(ConfigService* config) {
  if (config_ != nullptr) disconnect(config_, nullptr, this, nullptr);
  config_ = config;
  reloadKeepOriginals();
  if (config_ != nullptr)
    connect(config_, &ConfigService::configChanged, this, [this] { reloadKeepOriginals(); });
}

void BookViewModel::reloadKeepOriginals() {
  const bool keep = config_ != nullptr &&
                    config_->value(QStringLiteral("Settings/book_keep_originals"), false).toBool();
  if (keep != keepOriginals_) {
    keepOriginals_ = keep;
    ++retentionGeneration_;
  }
  if (keep) retainedOriginals_.clear();
}

void BookViewModel::settleUnfinishedScans(const QString& originalsFolder) {
  const QString photo = settleUnfinishedBookRuns(originalsFolder);
  if (photo.isEmpty()) return;
  // Queued: the window connects to the module only once it has been shown.
  QMetaObject::invokeMethod(
      this,
      [this, photo] {
        emit noticeRequested(tr("上次扫描未完成，原图保存在：%1").arg(photo), ToastWidget::Warning);
      },
      Qt::QueuedConnection);
}

void BookViewModel::setSavePath(const QString& folder) {
  ModuleViewModel::setSavePath(folder);
  if (params_.namingMethod == BookNamingMethod::Sequence) recomputeSequenceNumber();
}

void BookViewModel::recomputeSequenceNumber() {
  nextSequenceNumber_ =
      OutputService::nextSequenceNumber(savePath(), NamingSequence, params_.namePrefix);
}

void BookViewModel::loadConfig(ConfigService* config) {
  if (config == nullptr) return;
  setConfigService(config);
  const QJsonObject book = config->moduleConfig(QStringLiteral("Book"));
  const int quality = intOr(book.value(QStringLiteral("binary_quality")), 0);
  setBinaryQuality(quality == 1 ? BookBinaryQuality::Standard : BookBinaryQuality::Fine);
  setPreservePictureTone(book.value(QStringLiteral("preserve_picture_tone")).toBool(true));
  setRemoveFingers(book.value(QStringLiteral("remove_fingers")).toBool(false));
  if (book.isEmpty()) {
    setOutputEffect(BookOutputEffect::BlackWhite);
    setOutputFormat(BookOutputFormat::Png);
    setNamePrefix(QStringLiteral("IMG"));
    return;
  }
  auto present = [&](const char* key) { return book.contains(QLatin1String(key)); };
  auto number = [&](const char* key) { return intOr(book.value(QLatin1String(key)), 0); };
  if (present("page_mode")) setPageMode(static_cast<BookPageMode>(number("page_mode")));
  setSinglePageSide(std::clamp(intOr(book.value(QStringLiteral("single_page_side")), -1), -1, 1));
  if (present("photo_mode")) setPhotoMode(static_cast<BookPhotoMode>(number("photo_mode")));
  if (present("scan_mode")) setScanMode(static_cast<BookScanMode>(number("scan_mode")));
  if (present("timed_interval")) setTimedInterval(number("timed_interval"));
  if (present("output_effect")) setOutputEffect(bookOutputEffect(number("output_effect")));
  if (present("output_format"))
    setOutputFormat(static_cast<BookOutputFormat>(number("output_format")));
  if (present("naming_method"))
    setNamingMethod(static_cast<BookNamingMethod>(number("naming_method")));
  if (present("name_prefix")) setNamePrefix(book.value(QStringLiteral("name_prefix")).toString());
  if (present("binary_threshold")) params_.binaryThreshold = number("binary_threshold");
  if (present("ocr_language"))
    setOcrLanguage(book.value(QStringLiteral("ocr_language")).toString());
  const QJsonObject enhancement = book.value(QStringLiteral("enhancement")).toObject();
  const BookEnhancementSettings defaults;
  params_.enhancement.faintInkRetention = strengthOr(
      enhancement.value(QStringLiteral("faint_ink_retention")), defaults.faintInkRetention);
  params_.enhancement.speckleRemoval =
      strengthOr(enhancement.value(QStringLiteral("speckle_removal")), defaults.speckleRemoval);
  params_.enhancement.bleedthroughSuppression =
      strengthOr(enhancement.value(QStringLiteral("bleedthrough_suppression")),
                 defaults.bleedthroughSuppression);
  params_.enhancement.repairStrokes =
      enhancement.value(QStringLiteral("repair_strokes")).toBool(true);
  const QString stored = book.value(QStringLiteral("save_path")).toString();
  if (!stored.isEmpty() && QFileInfo(stored).isDir()) ModuleViewModel::setSavePath(stored);
  if (params_.namingMethod == BookNamingMethod::Sequence) recomputeSequenceNumber();
}

void BookViewModel::saveConfig(ConfigService* config) {
  if (config == nullptr) return;
  const BookEnhancementSettings& enhancement = params_.enhancement;
  const QJsonObject book{
      {QStringLiteral("page_mode"), int(params_.pageMode)},
      {QStringLiteral("single_page_side"), params_.singlePageSide},
      {QStringLiteral("photo_mode"), int(params_.photoMode)},
      {QStringLiteral("scan_mode"), int(params_.scanMode)},
      {QStringLiteral("timed_interval"), params_.timedInterval},
      {QStringLiteral("output_effect"), int(params_.outputEffect)},
      {QStringLiteral("binary_quality"), int(params_.binaryQuality)},
      {QStringLiteral("preserve_picture_tone"), params_.preservePictureTone},
      {QStringLiteral("remove_fingers"), params_.removeFingers},
      {QStringLiteral("preserve_stamp_colors"), preserveStampColors()},
      {QStringLiteral("output_format"), int(params_.outputFormat)},
      {QStringLiteral("naming_method"), int(params_.namingMethod)},
      {QStringLiteral("name_prefix"), params_.namePrefix},
      {QStringLiteral("binary_threshold"), params_.binaryThreshold},
      {QStringLiteral("ocr_language"), params_.ocrLanguage},
      {QStringLiteral("save_path"), savePath()},
      {QStringLiteral("enhancement"),
       QJsonObject{
           {QStringLiteral("faint_ink_retention"), enhancement.faintInkRetention},
           {QStringLiteral("speckle_removal"), enhancement.speckleRemoval},
           {QStringLiteral("bleedthrough_suppression"), enhancement.bleedthroughSuppression},
           {QStringLiteral("repair_strokes"), enhancement.repairStrokes}}},
  };
  config->setModuleConfig(QStringLiteral("Book"), book);
}

BookScanParams BookViewModel::currentScanParams() const {
  BookScanParams snapshot = params_;
  if (snapshot.pageMode == BookPageMode::SinglePage && snapshot.singlePageSide == -1)
    snapshot.singlePageSide = heldPageSide_ >= 0 ? heldPageSide_ : singlePageChoice_.side;
  return snapshot;
}

void BookViewModel::updateSinglePageChoice(const BookScanService::PageSplitResult& geometry) {
  previewGeometry_ = geometry;
  const int side = params_.singlePageSide != -1 ? params_.singlePageSide : heldPageSide_;
  const BookScanService::SinglePageChoice choice =
      params_.pageMode == BookPageMode::SinglePage
          ? BookScanService::selectSinglePage(geometry, side)
          : BookScanService::SinglePageChoice();
  const bool changed =
      choice.pageIndex != singlePageChoice_.pageIndex || choice.side != singlePageChoice_.side;
  singlePageChoice_ = choice;
  if (changed) emit singlePageSelectionChanged();
}

void BookViewModel::resetPreviewDetection() {
  ++sceneGeneration_;
  previewGate_.lastThumbnail = QImage();
  previewGate_.requestImmediate();
  sceneObserver_.clear();
  updateSinglePageChoice({});
  emit pageGeometryChanged({});
}

void BookViewModel::changePageMode(BookPageMode mode) {
  params_.pageMode = mode;
  heldPageSide_ = -1;
  resetPreviewDetection();
  emit pageModeChanged();
}

void BookViewModel::setActive(bool active) {
  ModuleViewModel::setActive(active);
  resetPreviewDetection();
  if (isActive()) {
    previewDetectionTimer_->start();
    return;
  }
  previewDetectionTimer_->stop();
  if (reviewImageKey_ != 0) cancelGeometryReview();
  emit processingStatusChanged(QString());
}

void BookViewModel::shutdown() {
  ModuleViewModel::shutdown();  // stops every child timer
  if (bookScan_ != nullptr) bookScan_->requestCancel();
}

void BookViewModel::setPageMode(BookPageMode mode) {
  if (mode != params_.pageMode) changePageMode(mode);
}

void BookViewModel::setSinglePageSide(int side) {
  if (side < -1 || side > 1) return;
  params_.singlePageSide = side;
  heldPageSide_ = -1;
  ++sceneGeneration_;  // a detection under way chose for the old side
  previewGate_.lastThumbnail = QImage();
  const int before = singlePageChoice_.pageIndex;
  const int beforeSide = singlePageChoice_.side;
  updateSinglePageChoice(previewGeometry_);
  // Re-evaluated every time: the panel refreshes its status line from the signal.
  if (before == singlePageChoice_.pageIndex && beforeSide == singlePageChoice_.side)
    emit singlePageSelectionChanged();
}

void BookViewModel::switchSinglePageSide() {
  if (singlePageChoice_.pageIndex >= 0) {
    setSinglePageSide(1 - singlePageChoice_.side);
    return;
  }
  int side = params_.singlePageSide;
  if (side == -1) side = heldPageSide_ == -1 ? 0 : heldPageSide_;
  setSinglePageSide(1 - side);
}

#define BOOK_SETTER(Name, Type, field, signal) \
  void BookViewModel::Name(Type value) {       \
    if (params_.field == value) return;        \
    params_.field = value;                     \
    emit signal();                             \
  }

BOOK_SETTER(setPhotoMode, BookPhotoMode, photoMode, photoModeChanged)
BOOK_SETTER(setScanMode, BookScanMode, scanMode, scanModeChanged)
BOOK_SETTER(setBinaryQuality, BookBinaryQuality, binaryQuality, binaryQualityChanged)
BOOK_SETTER(setPreservePictureTone, bool, preservePictureTone, preservePictureToneChanged)
BOOK_SETTER(setRemoveFingers, bool, removeFingers, removeFingersChanged)
BOOK_SETTER(setOutputFormat, BookOutputFormat, outputFormat, outputFormatChanged)
BOOK_SETTER(setOcrLanguage, const QString&, ocrLanguage, ocrLanguageChanged)

#undef BOOK_SETTER

void BookViewModel::setTimedInterval(int seconds) {
  if (params_.timedInterval == seconds) return;
  params_.timedInterval = seconds;
  autoScan_->setCountdownLength(seconds);  // a running watch counts down the new length
  emit timedIntervalChanged();
}

void BookViewModel::setOutputEffect(BookOutputEffect effect) {
  effect = bookOutputEffect(int(effect));
  if (params_.outputEffect == effect) return;
  params_.outputEffect = effect;
  emit outputEffectChanged();
}

void BookViewModel::setNamingMethod(BookNamingMethod method) {
  if (params_.namingMethod == method) return;
  params_.namingMethod = method;
  if (method == BookNamingMethod::Sequence) recomputeSequenceNumber();
  emit namingMethodChanged();
}

void BookViewModel::setNamePrefix(const QString& prefix) {
  if (params_.namePrefix == prefix) return;
  params_.namePrefix = prefix;
  if (params_.namingMethod == BookNamingMethod::Sequence) recomputeSequenceNumber();
  emit namePrefixChanged();
}

void BookViewModel::loadOcrLanguages() {
  if (processing_ != nullptr) processing_->loadOcrLanguages();
}

void BookViewModel::checkOcrAvailable() {
  if (processing_ != nullptr) processing_->checkOcrAvailability();
}

void BookViewModel::startAutoScan() {
  if (cameraViewModel() == nullptr) return;
  autoScan_->start(params_.timedInterval, QImage());
}

void BookViewModel::stopAutoScan() {
  if (autoScan_->isRunning()) {
    autoScan_->stop();  // clears the countdown and announces the stop
    return;
  }
  // The overlay and the panel are told even when no run was on.
  emit countdownTick(0);
  emit autoScanStateChanged(false);
}

bool BookViewModel::isAutoScanning() const { return autoScan_->isRunning(); }

void BookViewModel::clearCache() {
  if (cache_ == nullptr) return;
  cache_->clear();
  emit cacheCountChanged();
}
