// Video recording of the camera's frames for the whiteboard module.
#pragma once

#include <QObject>
#include <QPointer>

#include "viewmodels/shared/SharedCameraViewModel.h"

class RecordingService : public QObject {
  Q_OBJECT

 public:
  explicit RecordingService(QObject* parent = nullptr) : QObject(parent) {}

  void setCameraViewModel(SharedCameraViewModel* camera) { camera_ = camera; }
  SharedCameraViewModel* cameraViewModel() const { return camera_; }

 private:
  QPointer<SharedCameraViewModel> camera_;
};
