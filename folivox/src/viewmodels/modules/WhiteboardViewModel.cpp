#include "viewmodels/modules/WhiteboardViewModel.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QMetaObject>
#include <QPointer>
#include <QtConcurrent>

#include "services/ConfigService.h"
#include "services/OutputServiceCaptureOutput.h"
#include "services/RecordingService.h"
#include "services/SoundService.h"
#include "viewmodels/shared/ImageListPlaceholders.h"
#include "views/modules/whiteboard/WhiteboardView.h"

WhiteboardViewModel::WhiteboardViewModel(QObject* parent)
    : ModuleViewModel(QStringLiteral("Whiteboard"), parent),
      ownOutput_(std::make_unique<ImageFileOutput>()) {}

WhiteboardViewModel::~WhiteboardViewModel() { shutdownAndWait(); }

void WhiteboardViewModel::setCameraViewModel(SharedCameraViewModel* camera) {
  ModuleViewModel::setCameraViewModel(camera);
  ownFrames_ = std::make_unique<SharedCameraFrameSource>(camera);
  frames_ = ownFrames_.get();
}

void WhiteboardViewModel::setOutputService(OutputService* service) {
  if (service != nullptr) ownOutput_ = std::make_unique<OutputServiceCaptureOutput>(service);
}

void WhiteboardViewModel::setRecordingService(RecordingService* service) {
  recordingService_ = service;
  if (service == nullptr) return;
  connect(service, &RecordingService::recordingStopped, this,
          &WhiteboardViewModel::onRecordingStopped);
  connect(service, &RecordingService::recordingError, this, &WhiteboardViewModel::onRecordingError);
  connect(service, &RecordingService::durationChanged, this,
          &WhiteboardViewModel::onDurationChanged);
}

void WhiteboardViewModel::setView(WhiteboardView* view) { view_ = view; }

int WhiteboardViewModel::captureFormatOf(int formatIndex) {
  switch (formatIndex) {
    case 0:
      return CaptureFileOutput::Bmp;
    case 1:
      return CaptureFileOutput::Png;
    case 3:
      return CaptureFileOutput::Tif;
    default:
      return CaptureFileOutput::Jpg;
  }
}

int WhiteboardViewModel::recordingFormatOf(int formatIndex) {
  return formatIndex == 4 ? 1 : formatIndex == 6 ? 2 : 0;
}

void WhiteboardViewModel::emitToolSettings() {
  emit toolSettingsChanged(static_cast<AnnotationTool>(tool_), penColor_, penWidth_, fillColor_);
}

void WhiteboardViewModel::setCurrentTool(int tool) {
  if (tool == tool_) return;
  tool_ = tool;
  emit currentToolChanged();
  emitToolSettings();
}

void WhiteboardViewModel::setPenColor(const QColor& color) {
  if (color == penColor_) return;
  penColor_ = color;
  emit penColorChanged();
  emitToolSettings();
}

void WhiteboardViewModel::setPenWidth(int width) {
  width = std::clamp(width, 1, 50);
  if (width == penWidth_) return;
  penWidth_ = width;
  emit penWidthChanged();
  emitToolSettings();
}

void WhiteboardViewModel::setFillColor(const QColor& color) {
  if (color == fillColor_) return;
  fillColor_ = color;
  emit fillColorChanged();
  emitToolSettings();
}

void WhiteboardViewModel::clearAnnotations() {
  emit clearRequested();
  hasAnnotations_ = false;
  canUndo_ = false;
  canRedo_ = false;
  emit annotationsChanged();
  emit undoStateChanged();
}

void WhiteboardViewModel::setHasAnnotations(bool has) {
  if (has == hasAnnotations_) return;
  hasAnnotations_ = has;
  emit annotationsChanged();
}

void WhiteboardViewModel::updateUndoState(bool canUndo, bool canRedo) {
  const bool changed = canUndo != canUndo_ || canRedo != canRedo_;
  canUndo_ = canUndo;
  canRedo_ = canRedo;
  if (changed) emit undoStateChanged();
}

void WhiteboardViewModel::updateAnnotationSnapshot() {
  if (!recording_ || !recordingService_) return;
  if (view_ && view_->snapshotDirty()) {
    recordingService_->setAnnotationImage(view_->annotationSnapshot());
  }
}

QImage WhiteboardViewModel::pictureNow() const {
  if (frozen_ && !frozenFrame_.isNull()) return frozenFrame_;
  return frames_ != nullptr ? frames_->currentFrame() : QImage();
}

void WhiteboardViewModel::toggleFreeze() {
  const bool wasFrozen = frozen_;
  frozen_ = !frozen_;
  // The annotations are drawn on the picture the user sees: the frozen one while frozen.
  frozenFrame_ = frozen_ && frames_ != nullptr ? frames_->currentFrame() : QImage();
  if (frames_ != nullptr) {
    if (wasFrozen) {
      frames_->resumeFrames();
    } else {
      frames_->pauseFrames();
    }
  }
  if (recordingService_) recordingService_->setFrozenFrame(frozenFrame_);
  emit frozenChanged();
}

void WhiteboardViewModel::captureScreen() {
  if (isBusy() || isStopping()) return;
  if (SoundService* sound = SoundService::instance()) sound->playCaptureSound();
  if (frames_ == nullptr) {
    setErrorMessage(tr("相机未初始化"));
    return;
  }
  if (!view_) {
    setErrorMessage(tr("视图未初始化"));
    return;
  }
  const QImage frame = pictureNow();
  if (frame.isNull()) {
    setErrorMessage(tr("无法获取当前帧"));
    return;
  }
  const QImage composite = view_->composeWithFrame(frame);
  if (composite.isNull()) {
    setErrorMessage(tr("截图合成失败"));
    return;
  }
  beginScanProcessing();
  const QString placeholder = ImageListPlaceholders::add(imageList(), composite);
  const int format = captureFormatOf(formatIndex_);
  const int effect = effectIndex_ >= 0 && effectIndex_ <= 3 ? effectIndex_ : 0;
  const int naming = namingIndex_ >= 0 && namingIndex_ <= 2 ? namingIndex_ : 0;
  CaptureFileOutput* writer = output();
  const QString folder = savePath().isEmpty() ? writer->defaultFolder() : savePath();
  const int number = sequence_++;
  const QString path = writer->generateFilePath(folder, naming, format, prefix_, number);
  if (isStopping()) return;
  QPointer<WhiteboardViewModel> self(this);
  trackFuture(QtConcurrent::run([self, writer, composite, effect, format, path, placeholder] {
    QImage image = effect != 0 ? writer->applyOutputEffect(composite, effect) : composite;
    const bool saved = !path.isEmpty() && writer->saveImageToFile(image, path, format, 95);
    if (!self) return;
    QMetaObject::invokeMethod(
        self,
        [self, image, path, saved, placeholder] {
          if (self) self->finishCapture(image, path, saved, placeholder);
        },
        Qt::QueuedConnection);
  }));
}

void WhiteboardViewModel::finishCapture(const QImage& image, const QString& path, bool saved,
                                        const QString& placeholder) {
  if (saved) {
    ImageListPlaceholders::finish(imageList(), placeholder, image, path);
    qInfo() << "Whiteboard capture saved:" << path;
    endScanProcessing();
    emit captureRequested();
    return;
  }
  ImageListPlaceholders::remove(imageList(), placeholder);
  endScanProcessing();
  setErrorMessage(tr("保存图像失败"));
}

void WhiteboardViewModel::startRecording(const QString& outputFile) {
  if (!recordingService_ || recording_) return;
  RecordingParams params;
  params.filePath = outputFile;
  params.format = recordingFormatOf(formatIndex_);
  const QImage frame = pictureNow();
  if (!frame.isNull()) {
    params.width = frame.width();
    params.height = frame.height();
  }
  recording_ = true;
  duration_ = 0;
  emit recordingStateChanged();
  // The layer of this recording is today's annotations, not the last one handed over.
  recordingService_->setAnnotationImage(view_ ? view_->annotationSnapshot() : QImage());
  recordingService_->setFrozenFrame(frozen_ ? frozenFrame_ : QImage());
  recordingService_->startRecording(params);
  // A refusal has already come back through onRecordingError.
  if (recording_) recordingPlaceholder_ = ImageListPlaceholders::add(imageList(), listPicture());
}

QImage WhiteboardViewModel::listPicture() const {
  const QImage frame = pictureNow();
  if (!frame.isNull()) return frame;
  QImage grey(320, 240, QImage::Format_RGB32);
  grey.fill(Qt::darkGray);
  return grey;
}

void WhiteboardViewModel::dropRecordingPlaceholder() {
  ImageListPlaceholders::remove(imageList(), recordingPlaceholder_);
  recordingPlaceholder_.clear();
}

void WhiteboardViewModel::stopRecording() {
  if (!recordingService_ || !recording_) return;
  if (recordingService_->isRecording()) {
    recordingService_->stopRecording();
    return;
  }
  recording_ = false;
  duration_ = 0;
  emit recordingStateChanged();
  dropRecordingPlaceholder();
}

void WhiteboardViewModel::pauseRecording() {
  if (recording_ && recordingService_) recordingService_->pauseRecording();
}

void WhiteboardViewModel::resumeRecording() {
  if (recording_ && recordingService_) recordingService_->resumeRecording();
}

void WhiteboardViewModel::onRecordingStopped(const QString& filePath) {
  recording_ = false;
  duration_ = 0;
  emit recordingStateChanged();
  if (imageList() == nullptr || filePath.isEmpty()) {
    dropRecordingPlaceholder();
    return;
  }
  ImageListPlaceholders::finish(imageList(), recordingPlaceholder_, listPicture(), filePath);
  recordingPlaceholder_.clear();
  qInfo() << "Recording saved and added to list:" << filePath;
}

void WhiteboardViewModel::onRecordingError(const QString& error) {
  recording_ = false;
  emit recordingStateChanged();
  dropRecordingPlaceholder();
  setErrorMessage(error);
}

void WhiteboardViewModel::onDurationChanged(qint64 ms) {
  duration_ = ms;
  emit recordingDurationChanged();
}

void WhiteboardViewModel::setOutputFormatIndex(int index) {
  if (index == formatIndex_) return;
  formatIndex_ = index;
  emit outputFormatChanged(index);
}

void WhiteboardViewModel::setSavePath(const QString& path) {
  ModuleViewModel::setSavePath(path);
  if (namingIndex_ == 0) sequence_ = output()->nextSequenceNumber(path, 0, prefix_);
}

void WhiteboardViewModel::loadConfig(ConfigService* config) {
  if (config == nullptr) return;
  const QJsonObject object = config->moduleConfig(QStringLiteral("Whiteboard"));
  settings() = object;
  if (object.isEmpty()) {
    effectIndex_ = 2;
    setOutputFormatIndex(2);
    return;
  }
  if (object.contains("output_effect")) effectIndex_ = object.value("output_effect").toInt();
  if (object.contains("output_format")) setOutputFormatIndex(object.value("output_format").toInt());
  if (object.contains("naming_method")) namingIndex_ = object.value("naming_method").toInt();
  if (object.contains("name_prefix")) prefix_ = object.value("name_prefix").toString();
  const QString stored = object.value("save_path").toString();
  if (!stored.isEmpty() && QFileInfo(stored).isDir()) ModuleViewModel::setSavePath(stored);
  if (namingIndex_ == 0) sequence_ = output()->nextSequenceNumber(savePath(), 0, prefix_);
}

void WhiteboardViewModel::saveConfig(ConfigService* config) {
  if (config == nullptr) return;
  settings().insert("output_effect", effectIndex_);
  settings().insert("output_format", formatIndex_);
  settings().insert("naming_method", namingIndex_);
  settings().insert("name_prefix", prefix_);
  settings().insert("save_path", savePath());
  config->setModuleConfig(QStringLiteral("Whiteboard"), settings());
}
