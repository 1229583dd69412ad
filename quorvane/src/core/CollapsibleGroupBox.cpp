#include "core/CollapsibleGroupBox.h"

#include <QChildEvent>
#include <QResizeEvent>
#include <QSettings>
#include <QShowEvent>
#include <QToolButton>

#include "core/IconProvider.h"

CollapsibleGroupBox::CollapsibleGroupBox(QWidget* parent)
    : QGroupBox(parent),
      m_collapseButton(new QToolButton(this)),
      m_collapseIcon(IconProvider::getInstance().getIcon("collapse")),
      m_expandIcon(IconProvider::getInstance().getIcon("expand")) {
  m_collapseButton->setObjectName("collapseButton");
  m_collapseButton->setAutoRaise(true);
  m_collapseButton->setFixedSize(14, 14);
  m_collapseButton->setIconSize(QSize(10, 10));
  updateButtonLook();
  setFocusProxy(m_collapseButton);
  setFocusPolicy(Qt::StrongFocus);
  setAlignment(Qt::AlignCenter);

  connect(m_collapseButton, &QToolButton::clicked, this, &CollapsibleGroupBox::toggleCollapsed);
  connect(this, &QGroupBox::toggled, this, &CollapsibleGroupBox::checkToggled);
  connect(this, &QGroupBox::clicked, this, &CollapsibleGroupBox::checkClicked);
}

CollapsibleGroupBox::~CollapsibleGroupBox() { saveState(); }

void CollapsibleGroupBox::setCollapsed(bool collapsed) {
  if (collapsed == m_collapsed) {
    return;
  }
  m_collapsed = collapsed;
  updateButtonLook();
  updateChildren();
  emit collapsedStateChanged(collapsed);
}

void CollapsibleGroupBox::updateButtonLook() {
  const QIcon& icon = m_collapsed ? m_expandIcon : m_collapseIcon;
  m_collapseButton->setIcon(icon);
  // Without named icons the button would be invisible (it is raised on hover only).
  m_collapseButton->setArrowType(!icon.isNull() ? Qt::NoArrow
                                 : m_collapsed  ? Qt::RightArrow
                                                : Qt::DownArrow);
}

void CollapsibleGroupBox::toggleCollapsed() {
  if (sender() == m_collapseButton) {
    setCollapsed(!m_collapsed);
  }
}

void CollapsibleGroupBox::checkToggled(bool) {
  // An unchecked box disables its children, the button among them; it must still fold.
  m_collapseButton->setEnabled(true);
}

void CollapsibleGroupBox::checkClicked(bool checked) {
  if (checked && m_collapsed) {
    setCollapsed(false);
  } else if (!checked && !m_collapsed) {
    setCollapsed(true);
  }
}

void CollapsibleGroupBox::updateChildren() {
  const IgnoreScope ignore(m_ignoreCount);
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget == m_collapseButton) {
      continue;
    }
    if (m_collapsed) {
      if (widget->isVisibleTo(this)) {
        m_hiddenWidgets.insert(widget);
        widget->hide();
      }
    } else if (m_hiddenWidgets.remove(widget)) {
      widget->show();
    }
  }
}

void CollapsibleGroupBox::childEvent(QChildEvent* event) {
  QObject* child = event->child();
  if (event->added() && child->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(child);
    widget->installEventFilter(this);
    if (m_collapsed && widget != m_collapseButton && widget->isVisibleTo(this)) {
      const IgnoreScope ignore(m_ignoreCount);
      m_hiddenWidgets.insert(widget);
      widget->hide();
    }
  } else if (event->removed()) {
    m_hiddenWidgets.remove(static_cast<QWidget*>(child));
  }
  QGroupBox::childEvent(event);
}

bool CollapsibleGroupBox::eventFilter(QObject* watched, QEvent* event) {
  if (m_collapsed && m_ignoreCount == 0 && watched->isWidgetType() && watched != m_collapseButton) {
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::ShowToParent) {
      const IgnoreScope ignore(m_ignoreCount);
      m_hiddenWidgets.insert(widget);
      widget->hide();
    } else if (event->type() == QEvent::HideToParent) {
      m_hiddenWidgets.remove(widget);
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

void CollapsibleGroupBox::showEvent(QShowEvent* event) {
  if (!m_shown) {
    m_shown = true;
    loadState();
  }
  QGroupBox::showEvent(event);
}

void CollapsibleGroupBox::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  if (event->type() == QEvent::EnabledChange && isEnabled()) {
    m_collapseButton->setEnabled(true);
  }
}

void CollapsibleGroupBox::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  // In the title row, clear of the centred title and of a check box at the left.
  m_collapseButton->move(width() - m_collapseButton->width() - 4, 0);
}

QString CollapsibleGroupBox::settingsKey() const {
  return objectName().isEmpty() ? QString() : "CollapsibleGroupBox/" + objectName();
}

void CollapsibleGroupBox::loadState() {
  const QString key = settingsKey();
  if (key.isEmpty() || !isEnabled()) {
    return;
  }
  const QSettings settings;
  setUpdatesEnabled(false);
  if (isCheckable() && settings.contains(key + "/checked")) {
    setChecked(settings.value(key + "/checked").toBool());
  }
  if (settings.contains(key + "/collapsed")) {
    setCollapsed(settings.value(key + "/collapsed").toBool());
  }
  setUpdatesEnabled(true);
}

void CollapsibleGroupBox::saveState() const {
  const QString key = settingsKey();
  if (key.isEmpty() || !m_shown || !isEnabled()) {
    return;
  }
  QSettings settings;
  if (isCheckable()) {
    settings.setValue(key + "/checked", isChecked());
  }
  settings.setValue(key + "/collapsed", m_collapsed);
}
