// The barcode module's settings page: seven choices and the name prefix bound to the view
// model, and one large scan button whose meaning follows the photo mode (scan once, start and
// stop automatic scanning, start and stop a repeating timed scan clocked by the panel).
#pragma once

#include <QPointer>
#include <QWidget>

#include "views/shared/SettingsPanelParts.h"

class BarcodeViewModel;
class CaptureModeButton;
class QPushButton;

class BarcodeSettingsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit BarcodeSettingsPanel(QWidget* parent = nullptr);

  void setViewModel(BarcodeViewModel* viewModel);
  // Reads every value from the view model; leaves which widgets are enabled alone.
  void updateUIFromViewModel();
  bool isTimedScanRunning() const;

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void onPhotoModeChanged(int index);
  void onBarcodeScanModeChanged(int index);
  void onCropSelectionChanged(int index);
  void onScanButtonClicked();
  // One second of the timed scan's countdown.
  void onTimerTimeout();
  void updateButtonStyle();

 private:
  void setupUi();
  void fillTranslatedCombos();
  void retranslateUi();
  void showInterval(int photoMode);

  QPointer<BarcodeViewModel> viewModel_;
  settingsPanel::ChoiceRow photoModeRow_;
  settingsPanel::ChoiceRow intervalRow_;
  settingsPanel::ChoiceRow scanModeRow_;
  settingsPanel::ChoiceRow cropRow_;
  settingsPanel::ChoiceRow effectRow_;
  settingsPanel::ChoiceRow formatRow_;
  settingsPanel::ChoiceRow namingRow_;
  settingsPanel::PrefixRow prefixRow_;
  QPushButton* scanButton_ = nullptr;
  CaptureModeButton* capture_ = nullptr;
};
