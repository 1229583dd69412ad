#include "viewmodels/modules/PhotoViewModel.h"

#include <QDebug>

#include "services/CaptureProcessor.h"
#include "services/ImageProcessingService.h"
#include "services/OutputService.h"
#include "services/SoundService.h"
#include "utils/FrameSeamDiag.h"
#include "viewmodels/modules/AutomaticCaptureRun.h"
#include "viewmodels/modules/CaptureWatermark.h"
#include "viewmodels/modules/CustomCropSelection.h"
#include "viewmodels/modules/PhotoSettingsViewModel.h"

// What one capture hands back to the GUI thread: the finished images and, paired by position,
// the paths they were saved under (empty where saving failed).
struct PhotoCaptureOutcome {
  QVector<QImage> images;
  QStringList paths;
  QList<QPair<QImage, QString>> keptAndSaved;  // earlier captures saved by this one
  int placeholder = -1;
  bool success = false;
  QString error;
  int nextNumber = 1;
  bool keeping = false;  // images not saved were kept (or lost) and reported as such
  int kept = 0;
  int lost = 0;
};

namespace {

// Copied into one capture task; the service pointers are wired once and outlive the task.
struct PhotoCaptureTask {
  QImage frame;
  CaptureProcessor* processor = nullptr;
  ImageProcessingService* processing = nullptr;
  OutputService* output = nullptr;
  UnsavedCaptures* unsaved = nullptr;
  bool hasSettings = false;
  CaptureParams captureParams;
  WatermarkConfig watermark;
  ImageProcessParams params;
  int cropMode = 0;
  int placeholder = -1;
  int firstNumber = 1;
};

// The processor's images: every document of an automatic multiple crop, else the one image.
void takeProcessorImages(const PhotoCaptureTask& task, PhotoCaptureOutcome& outcome) {
  const CaptureResult result = task.processor->process(task.frame, task.captureParams);
  outcome.success = result.success;
  outcome.error = result.errorMessage;
  if (!result.success) return;
  if (task.cropMode == 2 && !result.images.isEmpty()) {
    outcome.images = result.images;
  } else if (!result.image.isNull()) {
    outcome.images << result.image;
  }
  if (FrameSeamDiag::isEnabled() && !outcome.images.isEmpty()) {
    FrameSeamDiag::logQImageStage("PhotoViewModel/after_processor", outcome.images.first());
  }
  CaptureWatermark::apply(outcome.images, task.watermark, task.processing);
}

// Processing, watermark and saving all run here, on the pool, so a slow disk never holds up
// the preview.
PhotoCaptureOutcome runCapture(const PhotoCaptureTask& task) {
  PhotoCaptureOutcome outcome;
  outcome.placeholder = task.placeholder;
  if (task.processor != nullptr) {
    takeProcessorImages(task, outcome);
  } else {
    // Without a processor the settings' own pipeline runs, watermark included.
    const QImage image = task.processing != nullptr && task.hasSettings
                             ? task.processing->processImage(task.frame, task.params)
                             : task.frame;
    outcome.success = true;
    if (!image.isNull()) outcome.images << image;
  }
  int number = task.firstNumber;
  const auto save = [&task, &number](const QImage& image) {
    return task.output->saveImage(image, task.params, number++);
  };
  outcome.keeping = task.output != nullptr && task.unsaved != nullptr;
  if (outcome.keeping) outcome.keptAndSaved = task.unsaved->saveKept(save);
  for (const QImage& image : outcome.images) {
    if (FrameSeamDiag::isEnabled())
      FrameSeamDiag::logQImageStage("PhotoViewModel/before_save", image);
    const QString path = task.output != nullptr ? save(image) : QString();
    if (path.isEmpty() && outcome.keeping) {
      if (task.unsaved->keep(image)) {
        ++outcome.kept;
      } else {
        ++outcome.lost;
      }
    }
    outcome.paths << path;
  }
  outcome.nextNumber = number;
  return outcome;
}

}  // namespace

PhotoViewModel::PhotoViewModel(QObject* parent)
    : CroppingCaptureViewModel(QStringLiteral("Photo"), parent),
      continuousTimer_(new QTimer(this)),
      countdownTimer_(new QTimer(this)) {
  continuousTimer_->setInterval(captureInterval_);
  countdownTimer_->setInterval(1000);
  connect(continuousTimer_, &QTimer::timeout, this, &PhotoViewModel::onContinuousCaptureTimer);
  connect(countdownTimer_, &QTimer::timeout, this, &PhotoViewModel::onCountdownTimer);
  autoCapture_ = makeAutomaticRun(
      kAutoStableWatches,
      [this](const QImage& frame, const QImage& reference) {
        return isFrameChanged(frame, reference);
      },
      "[AutoCapture]", [this] { performCapture(); },
      [this](bool running) { emit autoCaptureStateChanged(running); });
}

PhotoViewModel::~PhotoViewModel() { shutdownAndWait(); }

void PhotoViewModel::setImageProcessingService(ImageProcessingService* service) {
  processing_ = service;
  if (service != nullptr) {
    connect(service, &ImageProcessingService::processingProgress, this,
            &PhotoViewModel::processingProgress);
  }
}

void PhotoViewModel::setOutputService(OutputService* service) {
  output_ = service;
  if (service != nullptr) {
    connect(service, &OutputService::imageSaved, this, &PhotoViewModel::imageSaved);
  }
}

void PhotoViewModel::setCaptureProcessor(CaptureProcessor* processor) {
  CroppingCaptureViewModel::setCaptureProcessor(processor);
  if (processor == nullptr) return;
  connect(processor, &CaptureProcessor::progressChanged, this, &PhotoViewModel::processingProgress);
}

void PhotoViewModel::setCropMode(int mode) {
  if (!changeCropMode(mode)) return;
  prepareCustomSelection();
  emit cropModeChanged();
}

void PhotoViewModel::setImageEffect(int effect) {
  if (effect == imageEffect_) return;
  imageEffect_ = effect;
  emit imageEffectChanged();
}

void PhotoViewModel::setGuideLinesVisible(bool visible) {
  if (visible == guideLinesVisible_) return;
  guideLinesVisible_ = visible;
  emit guideLinesVisibleChanged();
}

void PhotoViewModel::setAutoSave(bool enabled) {
  if (enabled == autoSave_) return;
  autoSave_ = enabled;
  emit autoSaveChanged();
}

void PhotoViewModel::capture() {
  if (SoundService* sound = SoundService::instance()) sound->playCaptureSound();
  performCapture();
}

void PhotoViewModel::performCapture() {
  if (!canStartScan()) return;
  SharedCameraViewModel* camera = cameraViewModel();
  if (camera == nullptr) {
    setErrorMessage(tr("相机未初始化"));
    return;
  }
  emit captureStarted();
  setBusy(true);
  QImage frame = camera->captureFrame();
  const bool usedPreviewFallback = frame.isNull();
  if (usedPreviewFallback) frame = camera->currentFrame();
  if (frame.isNull()) {
    setBusy(false);
    setErrorMessage(tr("无法获取图像"));
    return;
  }
  beginScanProcessing();
  setBusy(false);
  if (FrameSeamDiag::isEnabled()) {
    FrameSeamDiag::logQImageStage("PhotoViewModel/capture_raw", frame);
    FrameSeamDiag::logQImageStage("PhotoViewModel/preview_current", camera->currentFrame());
    qInfo().noquote() << "[SeamDiag][PhotoViewModel/capture]"
                      << "usedPreviewFallback=" << (usedPreviewFallback ? 1 : 0)
                      << "cropMode=" << cropMode() << "effect=" << imageEffect_
                      << "edgeRestore=" << edgeRestore_ << "edgeReplace=" << edgeReplace_;
  }
  const int placeholder = imageList() != nullptr ? imageList()->addLoadingPlaceholder(frame) : -1;
  startCaptureTask(frame, placeholder);
}

void PhotoViewModel::startCaptureTask(const QImage& frame, int placeholder) {
  PhotoCaptureTask task;
  task.frame = frame;
  task.processor = processor();
  task.processing = processing_;
  task.output = output_;
  task.unsaved = unsavedCaptures();
  task.hasSettings = settings_ != nullptr;
  task.cropMode = cropMode();
  task.placeholder = placeholder;
  task.firstNumber = sequenceNumber_;
  if (settings_) {
    task.params = settings_->params();
    task.watermark = task.params.watermark;
  }
  CaptureParams& capture = task.captureParams;
  capture.cropMode = cropMode();
  capture.effect = imageEffect_;
  capture.edgeRestore = CustomCropSelection::isAutomaticMode(cropMode()) && edgeRestore_;
  capture.edgeReplace = CustomCropSelection::isAutomaticMode(cropMode()) && edgeReplace_;
  addCustomRegion(capture);
  runTask([this, task] {
    const PhotoCaptureOutcome outcome = runCapture(task);
    QMetaObject::invokeMethod(
        this, [this, outcome] { finishCapture(outcome); }, Qt::QueuedConnection);
  });
}

void PhotoViewModel::finishCapture(const PhotoCaptureOutcome& outcome) {
  sequenceNumber_ = outcome.nextNumber;
  listSavedImages(outcome.keptAndSaved);
  ImageListViewModel* list = imageList();
  bool placeholderFilled = false;
  int saved = 0;
  for (int i = 0; i < outcome.images.size(); ++i) {
    const QImage& image = outcome.images[i];
    const QString path = outcome.paths.value(i);
    if (path.isEmpty()) {
      if (!outcome.keeping) setErrorMessage(tr("保存图像失败"));
      continue;
    }
    ++saved;
    if (list == nullptr) continue;
    if (!placeholderFilled && outcome.placeholder >= 0) {
      list->finishLoadingItem(outcome.placeholder, image, path);
      placeholderFilled = true;
    } else {
      list->finishLoadingItem(list->addLoadingPlaceholder(image), image, path);
    }
  }
  if (saved > 0) {
    emit captureCompleted(outcome.images.first());
  } else {
    if (list != nullptr && outcome.placeholder >= 0) list->removeAt(outcome.placeholder);
    if (outcome.images.isEmpty()) {
      setErrorMessage(outcome.success ? tr("未生成有效图像") : outcome.error);
    } else if (!outcome.keeping) {
      setErrorMessage(tr("保存图像失败"));
    }
  }
  reportUnsavedCaptures(outcome.kept, outcome.lost);
  endScanProcessing();
}

void PhotoViewModel::refreshSequenceNumber() {
  if (!settings_ || !output_ || settings_->namingRule() != 0) return;
  sequenceNumber_ = OutputService::nextSequenceNumber(settings_->savePath(), NamingSequence,
                                                      settings_->customPrefix());
}
