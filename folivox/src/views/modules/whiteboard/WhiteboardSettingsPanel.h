// The whiteboard module's side panel: output effect, format, naming and prefix, and one action
// button that captures or starts and stops a recording, with the running time under it.
#pragma once

#include <QPointer>
#include <QWidget>

#include "views/shared/SettingsPanelParts.h"

class QLabel;
class QPushButton;
class WhiteboardViewModel;

class WhiteboardSettingsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit WhiteboardSettingsPanel(QWidget* parent = nullptr);

  void setViewModel(WhiteboardViewModel* model);
  void updateUIFromViewModel();
  void resetRecordingState();
  bool isRecordingShown() const { return recording_; }

  // "hh:mm:ss" of a duration in milliseconds (hours may have more digits).
  static QString formatDuration(qint64 ms);

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void onOutputEffectChanged(int index);
  void onOutputFormatChanged(int index);
  void onNamingMethodChanged(int index);
  void onNamePrefixChanged();
  void onActionButtonClicked();
  void onRecordingStateChanged();
  void onDurationChanged();

 private:
  void setupUi();
  void populateCombos();
  void connectSignals();
  void retranslateUi();
  void retranslateLabels();
  void updateButtonStyle();
  void fillEffectCombo();
  void fillNamingCombo();

  QPointer<WhiteboardViewModel> model_;
  settingsPanel::ChoiceRow effectRow_;
  settingsPanel::ChoiceRow formatRow_;
  settingsPanel::ChoiceRow namingRow_;
  settingsPanel::PrefixRow prefixRow_;
  QWidget* buttonArea_ = nullptr;
  QPushButton* actionButton_ = nullptr;
  QLabel* durationLabel_ = nullptr;
  bool videoFormatSelected_ = false;
  bool recording_ = false;
};
