// The photo module's settings column: capture mode and interval, crop, effect, format, naming
// and prefix, and the large capture button that also starts and stops the automatic and timed
// captures. Settings go to the photo settings view model; captures to the photo view model.
#pragma once

#include <QPointer>
#include <QWidget>

class ModelEffectHint;
class PhotoSettingsViewModel;
class PhotoViewModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class PhotoSettingsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit PhotoSettingsPanel(QWidget* parent = nullptr);
  ~PhotoSettingsPanel() override;

  void setSettingsViewModel(PhotoSettingsViewModel* settings);
  void setViewModel(PhotoViewModel* model);
  // Fills the controls from the settings view model without writing back.
  void syncFromSettings();
  void doPhotograph();

 signals:
  void cropModeChanged(bool enabled, int cropSelection, int cropMode);
  void addCustomRect(bool isRect);
  void delCustomRect();

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void onPhotoModeChanged(int index);
  void onPhotoIntervalChanged(int index);
  void onPhotoButtonClicked();
  void onCropSelectionChanged(int index);
  void onOutputEffectChanged(int index);
  void onOutputFormatChanged(int index);
  void onNamingMethodChanged(int index);
  void onNamePrefixChanged();
  void updatePhotoButtonStyle();
  void onTimerTimeout();

 private:
  void setupUi();
  void populateCombos();
  void connectSignals();
  void retranslateUi();
  int captureMode() const;
  int interval() const;

  QPointer<PhotoSettingsViewModel> settingsViewModel;
  QPointer<PhotoViewModel> viewModel;
  QLabel* photoModeLabel = nullptr;
  QComboBox* photoModeCombo = nullptr;
  QLabel* intervalLabel = nullptr;
  QComboBox* intervalCombo = nullptr;
  QLabel* cropLabel = nullptr;
  QComboBox* cropCombo = nullptr;
  QLabel* effectLabel = nullptr;
  QComboBox* effectCombo = nullptr;
  ModelEffectHint* effectHint = nullptr;
  QLabel* formatLabel = nullptr;
  QComboBox* formatCombo = nullptr;
  QLabel* namingLabel = nullptr;
  QComboBox* namingCombo = nullptr;
  QLabel* prefixLabel = nullptr;
  QLineEdit* prefixEdit = nullptr;
  QWidget* buttonArea = nullptr;
  QPushButton* photoButton = nullptr;
  QTimer* timer = nullptr;
  int elapsedSeconds = 0;
  bool autoCaptureRunning = false;
};
