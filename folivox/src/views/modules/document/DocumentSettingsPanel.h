// The document module's settings column: capture mode and interval, scan mode, crop, effect,
// format, OCR languages, naming and prefix, with the scan button (which also runs the timed
// capture on the panel's own one-second timer and starts and stops the automatic scan) and the
// export button of the multi-page caches.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "views/shared/OcrFormatOption.h"
#include "views/shared/SettingsPanelParts.h"

class CaptureModeButton;
class CheckableComboBox;
class DocumentViewModel;
class ModelEffectHint;
class QLabel;
class QPushButton;

class DocumentSettingsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit DocumentSettingsPanel(QWidget* parent = nullptr);

  void setViewModel(DocumentViewModel* model);
  // Fills the controls from the view model without writing back.
  void syncFromViewModel();
  void refreshOcrLanguages();
  void applyOcrAvailability(bool available);

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void onPhotoModeChanged(int index);
  void onScanModeChanged(int index);
  void onOutputFormatChanged(int index);
  void onScanButtonClicked();
  void updateButtonStyle();

 private:
  void setupUi();
  void populateCombos();
  void connectControls();
  void retranslateUi();
  void doScan();
  void notifyCountdown(int remaining);
  void updateExportButton();
  int photoMode() const;

  QPointer<DocumentViewModel> viewModel;
  settingsPanel::ChoiceRow photoModeRow;
  settingsPanel::ChoiceRow intervalRow;
  settingsPanel::ChoiceRow scanModeRow;
  settingsPanel::ChoiceRow cropRow;
  settingsPanel::ChoiceRow effectRow;
  ModelEffectHint* effectHint = nullptr;
  settingsPanel::ChoiceRow formatRow;
  QLabel* ocrLabel = nullptr;
  CheckableComboBox* ocrCombo = nullptr;
  OcrFormatOption ocrFormats;
  settingsPanel::ChoiceRow namingRow;
  settingsPanel::PrefixRow prefixRow;
  QPushButton* scanButton = nullptr;
  QPushButton* exportButton = nullptr;
  CaptureModeButton* capture = nullptr;
};
