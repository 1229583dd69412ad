// Activation and shut-down shared by the five modules.
#pragma once

#include <QObject>

#include "app/IModule.h"

class ImageListViewModel;
class SharedCameraViewModel;

class BaseModule : public QObject, public IModule {
  Q_OBJECT

 public:
  explicit BaseModule(QObject* parent = nullptr);
  ~BaseModule() override;

  void setCameraViewModel(SharedCameraViewModel* model) { cameraViewModel_ = model; }
  void setImageListViewModel(ImageListViewModel* model) { imageListViewModel_ = model; }

  QString description() const override { return QString(); }
  void shutdown() override;
  void activate() override;
  void deactivate() override;
  bool isActive() const override { return active_; }
  QWidget* settingsWidget() const override { return nullptr; }
  QWidget* auxiliaryWidget() const override { return nullptr; }
  // Each module returns its own; null here keeps the destructor safe.
  BaseViewModel* viewModel() const override { return nullptr; }
  bool handleKeyPress(int, Qt::KeyboardModifiers) override { return false; }

 signals:
  void activated();
  void deactivated();
  void moduleError(const QString& error);

 protected:
  virtual void onActivate() {}
  virtual void onDeactivate() {}

  SharedCameraViewModel* cameraViewModel() const { return cameraViewModel_; }
  ImageListViewModel* imageListViewModel() const { return imageListViewModel_; }
  bool isInitialized() const { return initialized_; }
  // Deletes a module widget that no window has taken into its layout.
  static void deleteUnlessHeld(QWidget* widget);
  void setInitialized() { initialized_ = true; }

 private:
  SharedCameraViewModel* cameraViewModel_ = nullptr;
  ImageListViewModel* imageListViewModel_ = nullptr;
  bool active_ = false;
  bool initialized_ = false;
};
