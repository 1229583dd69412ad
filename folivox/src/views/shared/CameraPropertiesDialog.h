// The camera properties dialog: one row per picture or camera-control property of the open
// camera, on the pages "色彩", "高级" and "设备", written to the camera as the user changes them.
// The properties are read and restored in the background through the camera service; writes go
// synchronously to the camera the dialog was opened for, by its own handle. Log lines carry the
// tag "[CameraProperties]".
#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QVector>
#include <optional>
#include <vector>

#include "services/CameraPropertyReader.h"
#include "services/DeviceInfo.h"
#include "views/shared/ModalPanel.h"

class CameraService;
class QComboBox;
class QGridLayout;
class QLabel;
class QProgressBar;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
template <typename T>
class QFutureWatcher;
struct tavisk_device_internal;

class CameraPropertiesDialog : public ModalPanel {
  Q_OBJECT

 public:
  // How the dialog shows one known property id; a continuous one gets a slider and whole-number
  // texts.
  struct Choice {
    double value;
    const char* label;
  };
  struct Descriptor {
    int id;
    int page;  // 0 "色彩", 1 "高级", 2 "设备"
    const char* label;
    const char* unit;  // appended to shown values; empty for none
    QVector<Choice> choices;
  };
  // The built-in table, in display order; null for an id it does not know.
  static const Descriptor* descriptorOf(int id);

  CameraPropertiesDialog(CameraService* service, QWidget* parent);
  ~CameraPropertiesDialog() override;

  void restoreDefaults();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct PropertyRow {
    tavisk_property_info info{};
    int page = 1;
    int modeId = 0;
    bool hasValue = false;
    QWidget* valueCell = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* valueLabel = nullptr;
    QSlider* slider = nullptr;
    QComboBox* combo = nullptr;
  };

  // The snapshot a finished read or reset left; none, with the dialog closed, when the camera
  // it was taken from has gone.
  std::optional<CameraPropertySnapshot> finishedRead(
      QFutureWatcher<CameraPropertySnapshot>* watcher, tavisk_device_internal* device);
  void onInitialReadFinished(QFutureWatcher<CameraPropertySnapshot>* watcher, QProgressBar* busyBar,
                             QVBoxLayout* loadingLayout, tavisk_device_internal* device);
  void buildPropertyUi(const std::vector<tavisk_property_info>& list);
  void buildPropertyRow(QWidget* page, QGridLayout* grid, int row,
                        const tavisk_property_info& info);
  void buildBatteryRow(QWidget* page, QGridLayout* grid, int row);
  void fillCombo(QComboBox* combo, const Descriptor* descriptor,
                 const tavisk_property_info& info) const;
  void applyValues(const QMap<int, double>& newValues);
  // Puts `value` into the row's control with its signals blocked.
  void showValue(PropertyRow& row, double value);
  bool isManualMode(int modeId) const;
  void setControlsEnabled(bool on);
  void updateControlStates();
  void updateBatteryDisplay();
  void updateStatusHint();
  void selectPage(int index);
  void setPropertyValue(int id, double value);
  void onResetFinished(QFutureWatcher<CameraPropertySnapshot>* watcher,
                       tavisk_device_internal* device);
  void onDeviceRemoved(const DeviceInfo& info);
  void retranslateUi();
  QString titleText() const;
  // True while the service's open camera is still the one the dialog was opened for.
  bool cameraStillOpen() const;
  static QString formatPropertyValue(const Descriptor* descriptor, double value);

  QPointer<CameraService> service;
  tavisk_device_internal* dialogDevice = nullptr;  // the open camera at construction
  bool loading = true;
  bool operationRunning = false;
  bool readIncomplete = false;
  bool anyValueRead = false;
  bool writeRefused = false;  // the camera refused the user's last change
  int lastResetStatus = 0;
  std::vector<tavisk_property_info> propertyList;
  QMap<int, double> lastValues;
  QProgressBar* operationProgress = nullptr;
  QString deviceId;
  bool disconnected = false;
  QList<QPushButton*> navButtons;
  QList<QWidget*> pages;
  QVector<int> pageGroups;
  QPushButton* restoreButton = nullptr;
  QPushButton* okButton = nullptr;
  QMap<int, PropertyRow> rows;
  QLabel* batteryTitle = nullptr;
  QWidget* batteryWidget = nullptr;
  QProgressBar* batteryBar = nullptr;
  QLabel* batteryLabel = nullptr;
  bool batterySupported = false;
  QLabel* focusUnsupportedHint = nullptr;
  QLabel* statusHint = nullptr;
  QTimer* closeTimer = nullptr;
  QScrollArea* scrollArea = nullptr;
  QStackedWidget* pageStack = nullptr;
};
