// The book module's settings column: capture mode and interval, scan mode, page mode with the
// single-page choice, output effect, bi-level quality, picture tone, finger removal, format,
// OCR languages, naming and prefix, the page-range review, and the scan button (which also runs
// timed capture on the panel's own one-second timer and starts and stops automatic capture)
// with the export button of the multi-page cache.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "views/shared/OcrFormatOption.h"

class BookViewModel;
class CaptureModeButton;
class CheckableComboBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class BookSettingsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit BookSettingsPanel(QWidget* parent = nullptr);

  void setViewModel(BookViewModel* model);

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void onPhotoModeChanged(int index);
  void onPhotoIntervalChanged(int index);
  void onScanModeChanged(int index);
  void onPageModeChanged(int index);
  void onOutputEffectChanged(int index);
  void onOutputFormatChanged(int index);
  void onOcrLangChanged(const QStringList& items);
  void onNamingMethodChanged(int index);
  void onNamePrefixChanged();
  void onScanButtonClicked();
  void onExportButtonClicked();
  void updateUIFromViewModel();
  void updateSinglePageUI();
  void updateButtonStyle();

 private:
  void setupUi();
  void populateCombos();
  void connectControls();
  void retranslateUi();
  void onBusyChanged();
  void updateExportButton();
  void onAutoScanStateChanged(bool running);
  void applyOcrAvailability(bool available);
  void refreshOcrLanguages();
  void notifyCountdown(int remaining);
  // Opens a photo of a book from a file for review.
  void importPhoto();
  // The scan button stops a running capture or a timed or automatic run.
  bool scanRunning() const;
  int photoMode() const;
  int interval() const;

  QPointer<BookViewModel> viewModel;
  QLabel* photoModeLabel = nullptr;
  QComboBox* photoModeCombo = nullptr;
  QLabel* intervalLabel = nullptr;
  QComboBox* intervalCombo = nullptr;
  QLabel* scanModeLabel = nullptr;
  QComboBox* scanModeCombo = nullptr;
  QLabel* pageModeLabel = nullptr;
  QComboBox* pageModeCombo = nullptr;
  QWidget* singlePageGroup = nullptr;
  QLabel* singlePageLabel = nullptr;
  QComboBox* singlePageCombo = nullptr;
  QLabel* singlePageStatusLabel = nullptr;
  QPushButton* switchSideButton = nullptr;
  QLabel* effectLabel = nullptr;
  QComboBox* effectCombo = nullptr;
  QCheckBox* pictureToneCheck = nullptr;
  QCheckBox* removeFingersCheck = nullptr;
  QLabel* binaryQualityLabel = nullptr;
  QComboBox* binaryQualityCombo = nullptr;
  QLabel* formatLabel = nullptr;
  QComboBox* formatCombo = nullptr;
  QLabel* ocrLanguageLabel = nullptr;
  CheckableComboBox* ocrLanguageCombo = nullptr;
  QLabel* namingLabel = nullptr;
  QComboBox* namingCombo = nullptr;
  QLabel* prefixLabel = nullptr;
  QLineEdit* prefixEdit = nullptr;
  QPushButton* scanButton = nullptr;
  QPushButton* exportButton = nullptr;
  QPushButton* adjustButton = nullptr;
  QPushButton* importButton = nullptr;
  OcrFormatOption ocrFormats;
  CaptureModeButton* capture = nullptr;
};
