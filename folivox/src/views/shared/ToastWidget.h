// Short notifications that slide in over a window, stack below each other, fade out after
// their time and delete themselves; one without a time stays until its close button is pressed.
// A toast stays inside its parent: a long text wraps to the parent's width, and a stack that
// would run past the parent's bottom stops at it.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPropertyAnimation;

class ToastWidget : public QWidget {
  Q_OBJECT

 public:
  enum Level { Info = 0, Success = 1, Warning = 2, Error = 3 };

  // A duration that keeps the toast until the user closes it.
  static constexpr int kUntilClosed = -1;

  // The one way toasts are made; nothing happens without a parent. Answers the toast (null
  // without a parent), which deletes itself when it closes.
  static ToastWidget* show(QWidget* parent, const QString& text, int level, int durationMs);

  ToastWidget(QWidget* parent, const QString& text, int level);
  ~ToastWidget() override;

  // The style-sheet name of a level ("info" for any unknown value) and its glyph.
  static QString levelText(int level);
  static QString levelGlyph(int level);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static void layoutToasts(QWidget* parent);
  void startFadeOut();
  void addCloseButton();
  // Wraps the text when the toast would be wider than `width`.
  void fitWithin(int width);

  QLabel* icon_;
  QLabel* text_;
  QPointer<QPropertyAnimation> fadeOut_;
  QPointer<QPropertyAnimation> slideIn_;
  QWidget* host_;  // the parent whose stack holds this toast
};
