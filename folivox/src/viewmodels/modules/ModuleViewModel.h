// What the five module view models share: the camera they capture from, their image list,
// output folder and settings object, and the capture attempt that follows the busy rules.
#pragma once

#include <QImage>
#include <QJsonObject>
#include <QPointer>
#include <memory>

#include "viewmodels/BaseViewModel.h"
#include "viewmodels/shared/ImageListViewModel.h"
#include "viewmodels/shared/SharedCameraViewModel.h"
#include "viewmodels/shared/UnsavedCaptures.h"

class ModuleViewModel : public BaseViewModel {
  Q_OBJECT

 public:
  // `settingsName` names the module's object under "Modules" in the settings.
  ModuleViewModel(const QString& settingsName, QObject* parent);

  virtual void setCameraViewModel(SharedCameraViewModel* camera) { camera_ = camera; }
  SharedCameraViewModel* cameraViewModel() const { return camera_; }
  // The camera's newest frame (GUI thread); null without a camera or a frame.
  virtual QImage liveFrame() const;
  void setImageListViewModel(ImageListViewModel* list) { imageList_ = list; }
  virtual void setSavePath(const QString& folder) { savePath_ = folder; }
  QString savePath() const { return savePath_; }

  // The stored object is kept whole, so keys this view model does not know survive a save.
  void loadConfig(ConfigService* config) override;
  void saveConfig(ConfigService* config) override;

  // Captures that cannot be saved are kept in `folder` (or in memory) and saved by a later
  // capture; without this they are lost with an error.
  void keepUnsavedCapturesIn(const QString& folder);
  UnsavedCaptures* unsavedCaptures() const { return unsaved_.get(); }

 protected:
  // Plays the shutter sound and takes the newest frame; an empty frame ends the attempt.
  // Returns the frame when processing should follow (the scan is then counted as processing).
  QImage startCapture();

  ImageListViewModel* imageList() const { return imageList_; }
  // Adds images saved already (earlier captures kept and saved by a later one) to the list.
  void listSavedImages(const QList<QPair<QImage, QString>>& saved);
  // Tells the user of captures that were not saved: kept for a later capture, or lost.
  void reportUnsavedCaptures(int kept, int lost);
  QJsonObject& settings() { return settings_; }

 private:
  QString settingsName_;
  QPointer<SharedCameraViewModel> camera_;
  QPointer<ImageListViewModel> imageList_;
  QString savePath_;
  QJsonObject settings_;
  std::unique_ptr<UnsavedCaptures> unsaved_;
};
