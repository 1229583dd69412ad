// The document module's settings column: capture mode and interval, scan mode, crop, effect,
// format, OCR languages, naming and prefix, with the scan button (which also runs the timed
// capture on the panel's own one-second timer and starts and stops the automatic scan) and the
// export button of the multi-page caches.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class CheckableComboBox;
class DocumentViewModel;
class ModelEffectHint;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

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
  void onPhotoIntervalChanged(int index);
  void onScanModeChanged(int index);
  void onCropSelectionChanged(int index);
  void onOutputEffectChanged(int index);
  void onOutputFormatChanged(int index);
  void onOcrLangChanged(const QStringList& items);
  void onNamingMethodChanged(int index);
  void onNamePrefixChanged();
  void onScanButtonClicked();
  void onExportButtonClicked();
  void onTimerTimeout();
  void updateButtonStyle();

 private:
  void setupUi();
  void populateCombos();
  void connectControls();
  void retranslateUi();
  void doScan();
  void notifyCountdown(int remaining);
  void updateExportButton();
  // Hides the OCR formats (rows 5 to 7) of the format list while they are not offered.
  void hideUnofferedFormats();
  int photoMode() const;
  int interval() const;

  QPointer<DocumentViewModel> viewModel;
  QLabel* photoModeLabel = nullptr;
  QComboBox* photoModeCombo = nullptr;
  QLabel* intervalLabel = nullptr;
  QComboBox* intervalCombo = nullptr;
  QLabel* scanModeLabel = nullptr;
  QComboBox* scanModeCombo = nullptr;
  QLabel* cropLabel = nullptr;
  QComboBox* cropCombo = nullptr;
  QLabel* effectLabel = nullptr;
  QComboBox* effectCombo = nullptr;
  ModelEffectHint* effectHint = nullptr;
  QLabel* formatLabel = nullptr;
  QComboBox* formatCombo = nullptr;
  QLabel* ocrLabel = nullptr;
  CheckableComboBox* ocrCombo = nullptr;
  QLabel* namingLabel = nullptr;
  QComboBox* namingCombo = nullptr;
  QLabel* prefixLabel = nullptr;
  QLineEdit* prefixEdit = nullptr;
  QWidget* buttonBar = nullptr;
  QPushButton* scanButton = nullptr;
  QPushButton* exportButton = nullptr;
  QTimer* captureTimer = nullptr;
  int tickCount = 0;
  bool autoScanPressed = false;
  bool ocrOffered = false;  // the OCR formats are offered in the format list
};
