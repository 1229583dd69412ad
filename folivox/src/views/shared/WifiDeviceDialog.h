// The Wi-Fi camera dialog: searches the local network for cameras and adds the chosen ones,
// adds a camera by its address (with the recently used addresses), and switches the current
// Wi-Fi camera into station mode on a router's network (with stored station profiles, their
// passwords sealed for the user by the settings store) or back into its own access-point mode.
#pragma once

#include <QString>

#include "views/shared/ModalPanel.h"

class CameraService;
class ConfigService;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

class WifiDeviceDialog : public ModalPanel {
  Q_OBJECT

 public:
  WifiDeviceDialog(CameraService* cameraService, ConfigService* configService, QWidget* parent);
  ~WifiDeviceDialog() override;

  // The camera the station-mode commands address; the station group shows only with one.
  void setCurrentDeviceAddress(const QString& address);

 signals:
  void deviceAdded(QString ip);
  // Emitted on the SDK's search thread.
  void searchDeviceFound(QString ip, QString ssid);

 private slots:
  void onSearchDeviceFound(QString ip, QString ssid);

 private:
  static void searchCallback(const char* ip, const char* ssid, void* userData);

  void buildUi();
  void onSearchClicked();
  void addSelected();
  void addByAddress();
  void refillRecentList();
  void refillProfileList();
  void onProfileClicked(QListWidgetItem* item);
  void showRecentMenu(const QPoint& pos);
  void showProfileMenu(const QPoint& pos);
  void enableStation();
  void restoreAccessPoint();
  void showStatus(const QString& text, int level);
  // Success and failure of adding; over the window behind the dialog when it closes.
  void toast(const QString& text, int level);
  void drawSearchingRow();
  void removeSearchingRow();
  void addNotFoundRow();
  // Without the vendor's camera library nothing can be searched or added: said in the search
  // list and over the dialog, at once.
  void showLibraryMissing();
  void endSearching();
  void refreshEyeIcon();
  void onPasswordToggled(bool visible);

  CameraService* cameraService = nullptr;
  ConfigService* configService = nullptr;
  QLineEdit* ipEdit = nullptr;
  QPushButton* addButton = nullptr;
  QListWidget* recentList = nullptr;
  QPushButton* searchButton = nullptr;
  QListWidget* searchList = nullptr;
  QPushButton* addSelectedButton = nullptr;
  QGroupBox* staGroup = nullptr;
  QLineEdit* ssidEdit = nullptr;
  QLineEdit* passwordEdit = nullptr;
  QAction* passwordToggle = nullptr;
  QLineEdit* staticIpEdit = nullptr;
  QListWidget* staProfileList = nullptr;
  QPushButton* enableStaButton = nullptr;
  QPushButton* restoreApButton = nullptr;
  QLabel* statusLabel = nullptr;
  QString currentDeviceAddress;
  QTimer* searchAnimationTimer = nullptr;
  int animationFrame = 0;
  bool searching = false;
  QListWidgetItem* searchingItem = nullptr;
  QListWidgetItem* notFoundItem = nullptr;
};
