// The capture button of a module settings panel in the three capture modes of its capture-mode
// combo (manual 0, automatic 1, timed 2). Manual: a press captures once and releases the
// button. Automatic: a press starts or stops the view model's automatic capture, the mode and
// interval combos locked meanwhile. Timed: a press starts or stops the panel's own countdown,
// one tick a second and held while a capture is still processed, which captures at its end and
// starts again while the button stays pressed; the mode combo is locked meanwhile. What a
// capture is, and the button's look with its texts, stay the panel's own.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QComboBox;
class QPushButton;

class CaptureModeButton : public QObject {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> capture;       // a press in manual mode
    std::function<void()> timedCapture;  // the end of each countdown
    std::function<void(int seconds)> startAutomatic;
    std::function<void()> stopAutomatic;
    std::function<void(int remaining)> showCountdown;
    std::function<bool()> holdsCountdown;  // a capture still being processed holds it
    std::function<void()> restyle;         // the panel's look of the button for its state
  };

  CaptureModeButton(QPushButton* button, QComboBox* modeCombo, QComboBox* intervalCombo,
                    Actions actions, QObject* parent);

  // The button was clicked (it has toggled already).
  void press();
  // The automatic capture ended on its own: the countdown stops, the button is released and
  // both combos are unlocked.
  void endRun();
  // The selected capture mode and interval (seconds); -1 when nothing is selected.
  int mode() const;
  int interval() const;
  bool isCountingDown() const { return timer_.isActive(); }
  // One second of the countdown, as the timer calls it.
  void tick();

 private:
  void startCountdown();
  void stopCountdown();

  QPushButton* button_;
  QComboBox* modeCombo_;
  QComboBox* intervalCombo_;
  Actions actions_;
  QTimer timer_;
  int elapsed_ = 0;
};
