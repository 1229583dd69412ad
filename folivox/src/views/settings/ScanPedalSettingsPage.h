// The settings dialog's foot-pedal page: switches the pedal on and off, shows the bound device,
// its trigger key and the listener's status, learns a new binding in a modal learning panel and
// clears the binding. The listener and its settings belong to ScanPedalInput; this page only
// calls it.
#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class ScanPedalInput;

class ScanPedalSettingsPage : public QWidget {
  Q_OBJECT

 public:
  explicit ScanPedalSettingsPage(ScanPedalInput* input, QWidget* parent = nullptr);

  void updateUi();
  void runLearningDialog();

 signals:
  void systemPermissionsRequested();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void showMessage(const QString& message);

  QPointer<ScanPedalInput> input_;
  QFrame* card_ = nullptr;
  QFrame* separator_ = nullptr;
  QCheckBox* enableBox_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* description_ = nullptr;
  QLabel* cardHeading_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* deviceCaption_ = nullptr;
  QLabel* keyCaption_ = nullptr;
  QLabel* stateCaption_ = nullptr;
  QLabel* deviceValue_ = nullptr;
  QLabel* keyValue_ = nullptr;
  QLabel* state_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* learnButton_ = nullptr;
  QPushButton* clearButton_ = nullptr;
};
