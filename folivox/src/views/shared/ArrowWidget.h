// A speech-bubble panel: a rounded card with a triangular pointer on one side, the frame of the
// guide shown next to the control being explained.
#pragma once

#include <QPainterPath>
#include <QWidget>

class ArrowWidget : public QWidget {
  Q_OBJECT

 public:
  enum Direction { Top = 1, Right = 2, Bottom = 3, Left = 4 };

  explicit ArrowWidget(QWidget* parent = nullptr);

  // Puts `content` into the bubble at the card's inner size; called once.
  void setContentWidget(QWidget* content);
  void setArrowPosition(int position);
  // 1 top, 2 right, 3 bottom, 4 left; any other value draws no pointer.
  void setDirection(int direction);
  int arrowPosition() const { return arrowPosition_; }
  int direction() const { return direction_; }

  // The card and its pointer as one shape, in widget pixels.
  QPainterPath bubblePath() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int arrowPosition_ = 50;  // offset of the pointer's base along its side
  int arrowWidth_ = 20;
  int arrowHeight_ = 10;
  int direction_ = Top;
};
