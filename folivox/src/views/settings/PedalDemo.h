// The animated drawing of the pedal learning panel: while it waits it loops a foot pressing
// and releasing a pedal, with a bobbing arrow and the three steps "踩下", "松开", "确认"; once a
// press is recognised it freezes on a check mark with the last step lit. Drawn with QPainter in
// theme colours on a 440 × 220 canvas scaled to the widget.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class PedalDemo : public QWidget {
  Q_OBJECT

 public:
  // Where the animation is at one moment of its 3.6 s cycle.
  struct Pose {
    double phase = 0.0;  // t, 0 to 1
    double press = 0.0;  // P: 0 at rest, 1 fully down
    int activeStep = 0;  // 0 "踩下", 1 "松开", 2 "确认"
  };

  explicit PedalDemo(QWidget* parent = nullptr);

  void startAnimation();
  void stopAnimation();
  void setReady(bool ready);
  bool isReady() const { return ready_; }
  bool isAnimating() const { return repaintTimer_.isActive(); }

  QSize sizeHint() const override { return QSize(440, 220); }

  static Pose poseAt(double phase, bool ready);
  // Draws the canvas for that pose into `size` (the widget's paint event does this).
  void paintPose(QPainter& painter, const QSize& size, const Pose& pose) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QTimer repaintTimer_;
  QElapsedTimer elapsed_;
  bool ready_ = false;
};
