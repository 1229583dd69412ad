// Base of the application's top-level window: its own title bar (icon, title, a row for extra
// buttons, minimise, maximise/restore, close), dragging by the title bar, resizing from the
// borders and maximising on a double click in the title bar.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class WindowIconLabel;

class FramelessWindow : public QWidget {
  Q_OBJECT

 public:
  enum ResizeEdge {
    None = 0,
    Top = 1,
    Left = 2,
    Right = 3,
    Bottom = 4,
    TopLeft = 5,
    TopRight = 6,
    BottomLeft = 7,
    BottomRight = 8
  };

  explicit FramelessWindow(QWidget* parent = nullptr);
  ~FramelessWindow() override;

  void setTitle(const QString& title);
  void setTitleIcon(const QIcon& icon);
  // Hidden in full-screen mode.
  void setTitleBarVisible(bool visible);

 signals:
  void minimizeClicked();
  void maximizeClicked();
  void closeClicked();

 protected:
  QWidget* contentWidget() const { return contentWidget_; }
  QHBoxLayout* titleButtonsLayout() const { return titleButtonsLayout_; }

  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void toggleMaximized();
  void updateTitleIcons();
  void updateMaximizeButton();
  bool isMaximizedOrFullScreen() const;
  ResizeEdge edgeAt(const QPoint& pos) const;
  // True when `pos` (window coordinates) lies on the title bar but not on one of its buttons.
  bool isTitleBarGrip(const QPoint& pos) const;
  // Hands a press on the border to the window system; false when it has no such service.
  bool startSystemResizeAt(const QPoint& pos);
  void resizeFromEdge(const QPoint& globalPos);
  void endGesture();

  QWidget* titleBar_ = nullptr;
  WindowIconLabel* titleIcon_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QPushButton* titleMinBtn_ = nullptr;
  QPushButton* titleMaxBtn_ = nullptr;
  QPushButton* titleCloseBtn_ = nullptr;
  QHBoxLayout* titleButtonsLayout_ = nullptr;
  QWidget* contentWidget_ = nullptr;
  bool pressed_ = false;
  bool dragging_ = false;
  bool doubleClicked_ = false;
  QPoint dragOffset_;
  QPoint pressGlobalPos_;
  QRect normalGeometry_;
  ResizeEdge resizeEdge_ = None;
};
