// What a translation makes overflow in a widget tree, for the tests of the translated interface:
// a column whose content is wider than its scroll area (which never scrolls sideways, so the
// right edge is cut), a push button whose text is wider than the room inside its border and
// padding, a combo box entry wider than the field that shows it, a label squeezed below its
// width or cut below its wrapped lines. Only shown widgets count. Each fault comes with the path
// of the widget and the text.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <string>

namespace folivox::testing {

class TextFit {
 public:
  // Checks `root` and every shown widget below it; `where` names the language and the view.
  void check(const QString& where, QWidget* root) {
    if (root == nullptr) return;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
      if (widget->isVisible()) checkWidget(where, widget);
    }
  }

  const QStringList& faults() const { return faults_; }
  std::string report() const { return faults_.join(QLatin1Char('\n')).toStdString(); }

 private:
  static QString pathOf(const QWidget* widget) {
    QStringList names;
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
      names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                              : w->objectName());
    }
    return names.join(QLatin1Char('/'));
  }

  // What shows of `text`: its ink without the glyphs' side bearings, or its advance where that
  // is narrower (an accent's overhang is drawn in the padding).
  static int inkWidth(const QWidget* widget, const QString& text) {
    const QFontMetrics metrics = widget->fontMetrics();
    return qMin(metrics.tightBoundingRect(text).width(), metrics.horizontalAdvance(text));
  }

  void fault(const QString& where, const QWidget* widget, const QString& text, int need, int room) {
    faults_ << QStringLiteral("%1: %2 \"%3\" needs %4 pixels, has %5")
                   .arg(where, pathOf(widget), text)
                   .arg(need)
                   .arg(room);
  }

  void checkWidget(const QString& where, QWidget* widget) {
    if (auto* area = qobject_cast<QScrollArea*>(widget);
        area && area->widget() && area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
      const int need = area->widget()->minimumSizeHint().width();
      if (need > area->viewport()->width()) {
        fault(where, area, QString(), need, area->viewport()->width());
      }
    }
    if (auto* button = qobject_cast<QPushButton*>(widget); button && !button->text().isEmpty()) {
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      const int room =
          button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
      const int need = inkWidth(button, button->text());
      if (need > room) fault(where, button, button->text(), need, room);
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      const int room =
          combo->style()
              ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
              .width();
      for (int i = 0; i < combo->count(); ++i) {
        const int need = inkWidth(combo, combo->itemText(i));
        if (need > room) fault(where, combo, combo->itemText(i), need, room);
      }
    }
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
      if (!label->wordWrap() && label->minimumSizeHint().width() > label->width()) {
        fault(where, label, label->text(), label->minimumSizeHint().width(), label->width());
      }
      if (label->wordWrap() && label->heightForWidth(label->width()) > label->height()) {
        fault(where, label, label->text(), label->heightForWidth(label->width()), label->height());
      }
    }
  }

  QStringList faults_;
};

}  // namespace folivox::testing
