// The photo module's settings column: capture mode and interval, crop, effect, format, naming
// and prefix, and the large capture button that also starts and stops the automatic and timed
// captures. Settings go to the photo settings view model; captures to the photo view model.
#pragma once

#include <QPointer>
#include <QWidget>

#include "views/shared/SettingsPanelParts.h"

class CaptureModeButton;
class ModelEffectHint;
class PhotoSettingsViewModel;
class PhotoViewModel;
class QPushButton;

class PhotoSettingsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit PhotoSettingsPanel(QWidget* parent = nullptr);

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
  void onCropSelectionChanged(int index);
  void onOutputEffectChanged(int index);
  void onNamingMethodChanged(int index);
  void updatePhotoButtonStyle();

 private:
  void setupUi();
  void populateCombos();
  void connectSignals();
  void retranslateUi();
  int captureMode() const;

  QPointer<PhotoSettingsViewModel> settingsViewModel;
  QPointer<PhotoViewModel> viewModel;
  settingsPanel::ChoiceRow photoModeRow;
  settingsPanel::ChoiceRow intervalRow;
  settingsPanel::ChoiceRow cropRow;
  settingsPanel::ChoiceRow effectRow;
  ModelEffectHint* effectHint = nullptr;
  settingsPanel::ChoiceRow formatRow;
  settingsPanel::ChoiceRow namingRow;
  settingsPanel::PrefixRow prefixRow;
  QPushButton* photoButton = nullptr;
  CaptureModeButton* capture = nullptr;
};
