// The texts a user reads in a widget tree, for the tests of the translated interface: labels,
// button texts, tool tips, placeholders, combo entries, item views with their headers, group
// and window titles, accessible names and the actions of menus. Each text comes with the path
// of the widget (object names, or class names where a widget has none) and what it is.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QSpinBox>
#include <QStringList>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>
#include <string>

namespace folivox::testing {

// Han, kana, Hangul, and the full-width and CJK punctuation that comes with them.
inline bool containsCjk(const QString& text) {
  for (const uint c : text.toUcs4()) {
    if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
        (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF)) {
      return true;
    }
  }
  return false;
}

class InterfaceTexts {
 public:
  // Menus whose entries are meant to stay as they are (a language menu names each language in
  // that language) are left out by object name.
  explicit InterfaceTexts(QStringList keptMenus = {}) : keptMenus_(std::move(keptMenus)) {}

  // Reads `root` and every widget below it, hidden ones included.
  void read(QWidget* root) {
    if (root == nullptr) return;
    readWidget(root);
    for (QWidget* widget : root->findChildren<QWidget*>()) readWidget(widget);
  }

  // "path property: text" for every text holding CJK characters.
  QStringList chinese() const {
    QStringList found;
    for (const QString& line : lines_) {
      if (containsCjk(line.section(QStringLiteral(": "), 1))) found << line;
    }
    return found;
  }
  const QStringList& all() const { return lines_; }
  // The Chinese texts, one a line, for a failure message.
  std::string report() const { return chinese().join(QLatin1Char('\n')).toStdString(); }

 private:
  static QString nameOf(const QObject* object) {
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
  }
  static QString pathOf(const QWidget* widget) {
    QStringList names;
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) names.prepend(nameOf(w));
    return names.join(QLatin1Char('/'));
  }

  void add(const QString& where, const char* what, const QString& text) {
    if (text.trimmed().isEmpty()) return;
    const QString line =
        where + QLatin1Char(' ') + QLatin1String(what) + QStringLiteral(": ") + text;
    if (!seen_.contains(line)) {
      seen_.insert(line);
      lines_ << line;
    }
  }

  void readWidget(QWidget* widget) {
    const QString where = pathOf(widget);
    add(where, "windowTitle", widget->windowTitle());
    add(where, "toolTip", widget->toolTip());
    add(where, "statusTip", widget->statusTip());
    add(where, "whatsThis", widget->whatsThis());
    add(where, "accessibleName", widget->accessibleName());
    add(where, "accessibleDescription", widget->accessibleDescription());
    if (auto* label = qobject_cast<QLabel*>(widget)) add(where, "text", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(where, "text", button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) add(where, "title", group->title());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      add(where, "text", edit->text());
      add(where, "placeholderText", edit->placeholderText());
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
      add(where, "text", edit->toPlainText());
      add(where, "placeholderText", edit->placeholderText());
    }
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
      add(where, "text", edit->toPlainText());
      add(where, "placeholderText", edit->placeholderText());
    }
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
      add(where, "prefix", spin->prefix());
      add(where, "suffix", spin->suffix());
      add(where, "specialValueText", spin->specialValueText());
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      add(where, "placeholderText", combo->placeholderText());
      for (int i = 0; i < combo->count(); ++i) {
        add(where, "item", combo->itemText(i));
        add(where, "item toolTip", combo->itemData(i, Qt::ToolTipRole).toString());
      }
    }
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) {
        add(where, "tab", tabs->tabText(i));
        add(where, "tab toolTip", tabs->tabToolTip(i));
      }
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
      readModel(where, view->model(), QModelIndex());
    }
    if (auto* menu = qobject_cast<QMenu*>(widget)) readMenu(menu);
    for (QAction* action : widget->actions()) readAction(where, action);
  }

  void readModel(const QString& where, const QAbstractItemModel* model, const QModelIndex& parent) {
    for (int column = 0; column < model->columnCount(parent); ++column) {
      if (!parent.isValid()) {
        add(where, "header", model->headerData(column, Qt::Horizontal).toString());
      }
      for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, column, parent);
        add(where, "item", index.data(Qt::DisplayRole).toString());
        add(where, "item toolTip", index.data(Qt::ToolTipRole).toString());
        if (column == 0 && model->hasChildren(index)) readModel(where, model, index);
      }
    }
  }

  void readMenu(QMenu* menu) {
    if (keptMenus_.contains(menu->objectName()) || readMenus_.contains(menu)) return;
    readMenus_.insert(menu);
    add(pathOf(menu), "title", menu->title());
  }

  void readAction(const QString& where, QAction* action) {
    if (auto* owner = qobject_cast<QMenu*>(action->parentWidget());
        owner && keptMenus_.contains(owner->objectName())) {
      return;
    }
    for (const QWidget* widget : action->associatedWidgets()) {
      if (keptMenus_.contains(widget->objectName())) return;
    }
    add(where, "action", action->text());
    if (action->toolTip() != action->text()) add(where, "action toolTip", action->toolTip());
    if (QMenu* sub = action->menu()) {
      readMenu(sub);
      for (QAction* inner : sub->actions()) readAction(pathOf(sub), inner);
    }
  }

  QStringList keptMenus_;
  QStringList lines_;
  QSet<QString> seen_;
  QSet<const QMenu*> readMenus_;
};

}  // namespace folivox::testing
