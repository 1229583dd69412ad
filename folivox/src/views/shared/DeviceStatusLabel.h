// A wrapped message laid over the widget it covers (the live preview while it waits for a
// camera), with an optional action button centred below it.
#pragma once

#include <QLabel>
#include <QPointer>

class QPushButton;

class DeviceStatusLabel : public QLabel {
  Q_OBJECT

 public:
  // `parent` is the widget the message covers.
  explicit DeviceStatusLabel(QWidget* parent);

  // Shows `text` and clears the action.
  void setStatusText(const QString& text);
  // The button shows while the label is visible and the text is not empty.
  void setAction(const QString& buttonText, bool enabled);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void relayout();
  void updateButtonVisibility();

  bool layingOut_ = false;
  QPointer<QPushButton> actionButton_;
};
