#pragma once

#include <QGroupBox>
#include <QIcon>
#include <QSet>

class QToolButton;

// A group box whose contents fold away behind a small button in its title. The folded and
// checked state is remembered across runs in the host program's settings, under the box's
// object name (a box without a name remembers nothing).
class CollapsibleGroupBox : public QGroupBox {
  Q_OBJECT
  Q_PROPERTY(bool collapsed READ isCollapsed WRITE setCollapsed USER true)

 public:
  explicit CollapsibleGroupBox(QWidget* parent = nullptr);
  ~CollapsibleGroupBox() override;

  bool isCollapsed() const { return m_collapsed; }
  void setCollapsed(bool collapsed);

 signals:
  void collapsedStateChanged(bool collapsed);

 public slots:
  void toggleCollapsed();

 protected slots:
  void checkToggled(bool checked);
  void checkClicked(bool checked);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void childEvent(QChildEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Raised while the box itself shows or hides children, so those changes are not recorded.
  class IgnoreScope {
   public:
    explicit IgnoreScope(int& counter) : m_counter(counter) { ++m_counter; }
    ~IgnoreScope() { --m_counter; }

   private:
    int& m_counter;
  };

  void updateButtonLook();
  void updateChildren();
  void loadState();
  void saveState() const;
  QString settingsKey() const;

  bool m_collapsed = false;
  bool m_shown = false;
  QToolButton* m_collapseButton;
  QIcon m_collapseIcon;
  QIcon m_expandIcon;
  int m_ignoreCount = 0;
  // Children the box hid because it is collapsed; children hidden by others stay hidden.
  QSet<QWidget*> m_hiddenWidgets;
};
