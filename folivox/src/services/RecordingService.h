// Records the live camera picture, with the whiteboard's annotation layer over it, into a video
// file through the SDK recorder, on one thread per recording.
#pragma once

#include <QImage>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <memory>
#include <vector>

#include "tavisk/tavisk_recorder.h"

class CameraFrameSource;
#include <QThread>
class QTimer;
class SharedCameraViewModel;

struct RecordingParams {
  QString filePath;
  int width = 1920;  // used when no camera frame is there at start
  int height = 1080;
  int frameRate = 30;
  int bitrate = 8000;  // kbit/s
  int reserved1 = 12000;
  bool enableAudio = false;
  int format = 0;  // 0 MP4, 1 AVI, 2 FLV
};
Q_DECLARE_METATYPE(RecordingParams)

class RecordingService : public QObject {
  Q_OBJECT

 public:
  explicit RecordingService(QObject* parent = nullptr);
  ~RecordingService() override;

  void setCameraViewModel(SharedCameraViewModel* camera);
  // Tests and the camera view model's adapter; not owned.
  void setFrameSource(CameraFrameSource* source) { source_ = source; }
  // Any thread.
  void setAnnotationImage(const QImage& image);
  // Any thread. While not null it is recorded in place of the camera's frames.
  void setFrozenFrame(const QImage& image);
  bool isRecording() const { return recording_.load(); }

 public slots:
  void startRecording(const RecordingParams& params);
  void stopRecording();
  void pauseRecording();
  void resumeRecording();

 signals:
  void recordingStarted();
  void recordingStopped(const QString& filePath);
  void recordingError(const QString& error);
  void durationChanged(qint64 ms);

 private:
  void threadEntry();
  void runFrameLoop();
  void failFromThread(const QString& message);
  void finishRecording();
  QImage composedFrame(QImage frame, int width, int height);

  std::unique_ptr<CameraFrameSource> ownSource_;
  CameraFrameSource* source_ = nullptr;
  QPointer<QThread> thread_;
  std::atomic<tavisk_recorder_handle> handle_{0};
  std::atomic<bool> recording_{false};
  std::atomic<bool> paused_{false};
  QMutex annotationMutex_;  // guards annotation_ and frozen_
  QImage annotation_;
  QImage frozen_;
  RecordingParams request_;
  QString stoppedPath_;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  tavisk_recorder_config config_{};
  QByteArray pathBytes_;
  std::vector<int32_t> fallbackSizes_;
  std::atomic<qint64> lastTimestamp_{0};
  QTimer* durationTimer_ = nullptr;
};
