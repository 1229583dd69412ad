// The preview toolbar's focus pop-up: automatic or manual focus and the focus distance of the
// open camera, read afresh from the camera at each opening and written at once.
#pragma once

#include "views/shared/PopupPanel.h"

class CameraService;
class QLabel;
class QRadioButton;
class QSlider;
struct tavisk_device_internal;

class FocusPopup : public PopupPanel {
  Q_OBJECT

 public:
  explicit FocusPopup(QWidget* parent = nullptr);
  ~FocusPopup() override;

  void setCameraService(CameraService* cameraService) { service = cameraService; }
  // Refuses to open while a background property read or restore of the camera runs.
  void showAt(const QPoint& globalPos) override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void buildUi();
  void retranslate();
  void refreshFromCamera();
  void setSliderEnabled(bool on);
  void showMode(bool automatic);
  void onAutoToggled(bool checked);
  void onSliderChanged(int value);
  // The open camera's own handle; null when no camera is open or its properties are busy.
  tavisk_device_internal* usableDevice() const;
  bool propertiesBusy() const;

  CameraService* service = nullptr;
  QRadioButton* autoRadio = nullptr;
  QRadioButton* manualRadio = nullptr;
  QSlider* slider = nullptr;
  QLabel* nearLabel = nullptr;
  QLabel* farLabel = nullptr;
};
