// The barcode module's settings page: seven choices and the name prefix bound to the view
// model, and one large scan button whose meaning follows the photo mode (scan once, start and
// stop automatic scanning, start and stop a repeating timed scan clocked by the panel).
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class BarcodeViewModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class BarcodeSettingsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit BarcodeSettingsPanel(QWidget* parent = nullptr);

  void setViewModel(BarcodeViewModel* viewModel);
  // Reads every value from the view model; leaves which widgets are enabled alone.
  void updateUIFromViewModel();
  bool isTimedScanRunning() const { return timer_.isActive(); }

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void onPhotoModeChanged(int index);
  void onPhotoIntervalChanged(int index);
  void onBarcodeScanModeChanged(int index);
  void onCropSelectionChanged(int index);
  void onOutputEffectChanged(int index);
  void onOutputFormatChanged(int index);
  void onNamingMethodChanged(int index);
  void onNamePrefixChanged();
  void onScanButtonClicked();
  void onTimerTimeout();
  void updateButtonStyle();

 private:
  void setupUi();
  void fillTranslatedCombos();
  void retranslateUi();
  void showInterval(int photoMode);
  int interval() const;

  QPointer<BarcodeViewModel> viewModel_;
  QLabel* photoModeLabel_ = nullptr;
  QComboBox* photoModeCombo_ = nullptr;
  QLabel* intervalLabel_ = nullptr;
  QComboBox* intervalCombo_ = nullptr;
  QLabel* scanModeLabel_ = nullptr;
  QComboBox* scanModeCombo_ = nullptr;
  QLabel* cropLabel_ = nullptr;
  QComboBox* cropCombo_ = nullptr;
  QLabel* effectLabel_ = nullptr;
  QComboBox* effectCombo_ = nullptr;
  QLabel* formatLabel_ = nullptr;
  QComboBox* formatCombo_ = nullptr;
  QLabel* namingLabel_ = nullptr;
  QComboBox* namingCombo_ = nullptr;
  QLabel* prefixLabel_ = nullptr;
  QLineEdit* prefixEdit_ = nullptr;
  QWidget* buttonArea_ = nullptr;
  QPushButton* scanButton_ = nullptr;
  QTimer timer_;
  int elapsed_ = 0;
};
