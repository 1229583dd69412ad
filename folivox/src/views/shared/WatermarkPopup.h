// The capture watermark editor: off or on, a text with date-time placeholders or an image,
// font, size, colour, transparency, style and position. It edits the photo settings view
// model directly (the document module takes its watermark from there too) and keeps nothing
// of its own: every value comes from the view model at each sync.
#pragma once

#include <QList>
#include <QPointer>

#include "views/shared/PopupPanel.h"

class PhotoSettingsViewModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class WatermarkPopup : public PopupPanel {
  Q_OBJECT

 public:
  explicit WatermarkPopup(QWidget* parent = nullptr);
  ~WatermarkPopup() override;

  void setViewModel(PhotoSettingsViewModel* model);
  void showAt(const QPoint& globalPos) override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void setupUi();
  void connectSignals();
  QLabel* addLabel(const QString& text);
  void onNoWatermarkToggled(bool checked);
  void onColorTextChanged(const QString& text);
  void chooseImage();
  void clearImage();
  void chooseColor();
  void setControlsEnabled(bool enabled);
  void updateImageState();
  void setImageButtonText(const QString& text);
  void syncFromViewModel();
  void retranslateUi();
  void styleColorButton(const QString& fill);
  void fillOpacityEntries();
  void fillStyleEntries();
  void fillPositionEntries();

  QPointer<PhotoSettingsViewModel> viewModel;
  QRadioButton* noWatermarkRadio = nullptr;
  QRadioButton* addWatermarkRadio = nullptr;
  QLabel* contentLabel = nullptr;
  QLineEdit* textEdit = nullptr;
  QPushButton* imageButton = nullptr;
  QPushButton* imageCloseButton = nullptr;
  QComboBox* fontCombo = nullptr;
  QSpinBox* sizeSpin = nullptr;
  QLineEdit* colorEdit = nullptr;
  QPushButton* colorButton = nullptr;
  QComboBox* opacityCombo = nullptr;
  QComboBox* styleCombo = nullptr;
  QComboBox* positionCombo = nullptr;
  QList<QWidget*> textControls;
  QList<QLabel*> labels;
};
