// The application's settings window: a modal panel with a navigation column and one page per
// entry (image compression and book originals, foot pedal, system permissions, device
// diagnostics, about). Every change on the image page is written to the settings file at once,
// so closing the dialog in any way loses nothing. Build one per use and run it with exec().
#pragma once

#include "views/shared/ModalPanel.h"

class ConfigService;
class DiagnosticsService;
class QCheckBox;
class QComboBox;
class QStackedWidget;
class ScanPedalInput;
class SystemPermissionService;

class SettingsDialog : public ModalPanel {
  Q_OBJECT

 public:
  // Only the settings store is required; a missing permission or diagnostics service leaves
  // its page out.
  SettingsDialog(ConfigService* config, QWidget* parent = nullptr,
                 SystemPermissionService* permissions = nullptr,
                 DiagnosticsService* diagnostics = nullptr, ScanPedalInput* pedal = nullptr);

  // Opens on the diagnostics page when there is one; call before exec().
  void showDiagnosticsPage();
  void loadSettings();
  void saveSettings();
  void retranslateUi();

  QStackedWidget* pages() const { return stack_; }
  int diagnosticsPageIndex() const { return diagnosticsIndex_; }
  int permissionPageIndex() const { return permissionIndex_; }

 protected:
  void changeEvent(QEvent* event) override;

 protected slots:
  void onCloseButtonClicked() override;

 private:
  QWidget* buildImagePage();
  QWidget* buildAboutPage();
  void restoreImageDefaults();

  ConfigService* config_ = nullptr;
  QPushButton* imageNav_ = nullptr;
  QPushButton* pedalNav_ = nullptr;
  QPushButton* permissionNav_ = nullptr;
  QPushButton* diagnosticsNav_ = nullptr;
  QPushButton* aboutNav_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  int diagnosticsIndex_ = -1;
  int permissionIndex_ = -1;
  QLabel* compressionTitle_ = nullptr;
  QLabel* bookTitle_ = nullptr;
  QLabel* jpgLabel_ = nullptr;
  QLabel* pdfLabel_ = nullptr;
  QComboBox* jpgCombo_ = nullptr;
  QComboBox* pdfCombo_ = nullptr;
  QCheckBox* keepOriginals_ = nullptr;
  QLabel* keepOriginalsHint_ = nullptr;
  QPushButton* restoreDefaults_ = nullptr;
  QLabel* version_ = nullptr;
};
