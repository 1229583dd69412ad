// A card-shaped dialog: 40 px title bar with a close button, optional navigation column,
// content area, optional footer row of buttons, a painted shadow and a dimming backdrop over
// the window behind it. exec() blocks in a local event loop and returns 1 when accepted.
#pragma once

#include <QPointer>

#include "views/shared/FramelessPanel.h"

class QButtonGroup;
class QEventLoop;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class ModalPanel : public FramelessPanel {
  Q_OBJECT

 public:
  explicit ModalPanel(QWidget* parent = nullptr);
  ~ModalPanel() override;

  void setTitle(const QString& title);
  QWidget* contentWidget() const { return content_; }
  // Appended to the footer row (made on first use); primary buttons get "variant" = "primary".
  QPushButton* addFooterButton(const QString& text, bool primary);
  void addFooterStretch();
  // A checkable button of the navigation column (made on first use), below the ones before.
  QPushButton* addNavButton(const QString& text);

  // Shows the panel application-modal until it is accepted, rejected or hidden.
  int exec();

 public slots:
  virtual void accept();
  virtual void reject();

 protected slots:
  virtual void onCloseButtonClicked();

 signals:
  void accepted();
  void rejected();
  void finished(int result);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void finish(int result);
  void refreshCloseIcon();
  void showBackdrop();
  void removeBackdrop();
  void placeForExec();
  void ensureFooter();
  void quitEventLoop();

  QWidget* container_ = nullptr;
  QPointer<QWidget> backdrop_;
  QPointer<QWidget> backdropHost_;
  QVBoxLayout* containerLayout_ = nullptr;
  QWidget* titleBar_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QWidget* body_ = nullptr;
  QHBoxLayout* bodyLayout_ = nullptr;
  QWidget* navPanel_ = nullptr;
  QVBoxLayout* navLayout_ = nullptr;
  QButtonGroup* navGroup_ = nullptr;
  QWidget* content_ = nullptr;
  QWidget* footer_ = nullptr;
  QHBoxLayout* footerLayout_ = nullptr;
  QPoint dragStartGlobal_;
  QPoint dragStartPos_;
  bool dragging_ = false;
  int result_ = 0;
  QEventLoop* eventLoop_ = nullptr;
};
