// The card of the beginner's guide: the explanation of the highlighted area and the buttons to
// go on or to leave the guide. It sits inside the guide's speech bubble.
#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

class QLabel;
class QPushButton;

class GuideDialog : public QWidget {
  Q_OBJECT

 public:
  explicit GuideDialog(QWidget* parent = nullptr);
  ~GuideDialog() override;

  void setText(const QString& text);

  // Where the bubble goes for a target at `targetPos` (mask coordinates) of `targetSize`: the
  // side of its pointer, its top-left corner kept inside the window, and the pointer's offset.
  struct Placement {
    int direction = 1;  // ArrowWidget: 1 top, 2 right, 3 bottom, 4 left
    QPoint position;
    int arrowPosition = 20;
  };
  static Placement place(const QString& targetName, const QPoint& targetPos,
                         const QSize& targetSize, const QSize& bubbleSize, const QSize& windowSize);

 signals:
  void nextGuide();
  void exitGuide();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  QLabel* textLabel = nullptr;
  QPushButton* nextBtn = nullptr;
  QPushButton* skipBtn = nullptr;
};
