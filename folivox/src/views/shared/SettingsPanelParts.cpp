/*
 * Supplies the shared choice tables and builds the option rows that show them. The tables keep
 * source texts and are translated when a combo box is filled, so refilling after a language change
 * shows the new language while the stored integer values stay the same.
 */
#include "views/shared/SettingsPanelParts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace settingsPanel {

namespace {

constexpr int kComboMinimumLetters = 8;

}  // namespace

// Must equal the context literal in the QT_TRANSLATE_NOOP marks below: the marks only tag texts
// for extraction, and the lookup at run time uses this string.
constexpr const char* kSharedContext = "settingsPanel";

// The values, not the positions, identify the entries. Mode 0 is also the one showCaptureState
// tests for, so renumbering it would change the button's look.
const Choices& captureModeEntries() {
  static const Choices choices{kSharedContext,
                               {{0, QT_TRANSLATE_NOOP("settingsPanel", "手动拍照")},
                                {1, QT_TRANSLATE_NOOP("settingsPanel", "自动拍照")},
                                {2, QT_TRANSLATE_NOOP("settingsPanel", "定时拍照")}}};
  return choices;
}

const Choices& intervalEntries() {
  // Digits read the same in each language, so the false flag skips the translation lookup.
  static const Choices choices{
      kSharedContext, {{3, "3", false}, {5, "5", false}, {7, "7", false}, {10, "10", false}}};
  return choices;
}

const Choices& cropEntries() {
  static const Choices choices{kSharedContext,
                               {{0, QT_TRANSLATE_NOOP("settingsPanel", "不裁剪")},
                                {1, QT_TRANSLATE_NOOP("settingsPanel", "自动裁剪")},
                                {2, QT_TRANSLATE_NOOP("settingsPanel", "自动裁剪(多图)")},
                                {3, QT_TRANSLATE_NOOP("settingsPanel", "自定义")},
                                {4, QT_TRANSLATE_NOOP("settingsPanel", "自定义(矩形)")}}};
  return choices;
}

const Choices& effectEntries() {
  static const Choices choices{kSharedContext,
                               {{0, QT_TRANSLATE_NOOP("settingsPanel", "原图")},
                                {1, QT_TRANSLATE_NOOP("settingsPanel", "灰度")},
                                {2, QT_TRANSLATE_NOOP("settingsPanel", "黑白")},
                                {3, QT_TRANSLATE_NOOP("settingsPanel", "黑白（保留印章）")}}};
  return choices;
}

const Choices& namingEntries() {
  static const Choices choices{kSharedContext,
                               {{0, QT_TRANSLATE_NOOP("settingsPanel", "序列号")},
                                {1, QT_TRANSLATE_NOOP("settingsPanel", "日期时间")},
                                {2, QT_TRANSLATE_NOOP("settingsPanel", "无后缀")}}};
  return choices;
}

QVBoxLayout* addScanOptions(QWidget* panel, QVBoxLayout* panelLayout) {
  auto* scroll = new QScrollArea(panel);
  // Lets the options widget follow the viewport's width; with the horizontal bar off, anything
  // wider would be cut off.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* options = new QWidget(scroll);
  options->setObjectName(QStringLiteral("scanOptions"));
  auto* column = new QVBoxLayout(options);
  column->setContentsMargins(15, 10, 15, 10);
  column->setSpacing(6);
  scroll->setWidget(options);
  panelLayout->addWidget(scroll, 1);
  return column;
}

void ChoiceRow::setVisible(bool shown) const {
  label->setVisible(shown);
  combo->setVisible(shown);
}

// The label and control get the column's widget as parent, so the column must already be installed
// on a widget. The label goes in first and therefore stands above.
QLabel* addLabelledRow(QVBoxLayout* column, QWidget* control) {
  auto* label = new QLabel(column->parentWidget());
  column->addWidget(label);
  column->addWidget(control);
  return label;
}

ChoiceRow addChoiceRow(QVBoxLayout* column) {
  auto* combo = new QComboBox(column->parentWidget());
  setUpCombo(combo);
  return {addLabelledRow(column, combo), combo};
}

PrefixRow addPrefixRow(QVBoxLayout* column, const QString& prefix) {
  auto* edit = new QLineEdit(prefix, column->parentWidget());
  edit->setObjectName(QStringLiteral("settingsEdit"));
  return {addLabelledRow(column, edit), edit};
}

void setUpCombo(QComboBox* combo) {
  combo->setObjectName(QStringLiteral("settingsCombo"));
  // Without it the box's minimum is its longest entry, taken when it is first laid out.
  combo->setMinimumContentsLength(kComboMinimumLetters);
}

// Appends without clearing, so a second call would double the entries; refillCombo clears first.
void fillCombo(QComboBox* combo, const Choices& choices) {
  for (const Entry& entry : choices.entries) {
    // Untranslated texts are read as UTF-8.
    const QString text = entry.translated ? QCoreApplication::translate(choices.context, entry.text)
                                          : QString::fromUtf8(entry.text);
    combo->addItem(text, entry.value);
  }
}

void refillCombo(QComboBox* combo, const Choices& choices) {
  // Read before clear(), which drops the selection along with the items.
  const int value = selectedValue(combo);
  // Clearing and refilling move the current index, since the first item added to an empty box
  // becomes current. The blocker hides these steps from listeners until the function returns.
  const QSignalBlocker block(combo);
  combo->clear();
  fillCombo(combo, choices);
  // If the old value is no longer among the choices, or was -1 for no selection, the first entry
  // stays selected.
  selectValue(combo, value);
}

// Searches the item data, so for the interval choices the value 7 selects index 2.
bool selectValue(QComboBox* combo, int value) {
  const int index = combo->findData(value);
  if (index < 0) return false;
  combo->setCurrentIndex(index);
  return true;
}

int selectedValue(const QComboBox* combo) {
  return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

void setActionVariant(QPushButton* button, const char* variant, const QString& text) {
  button->setProperty("action-variant", QString::fromLatin1(variant));
  // A style sheet rule that matches on a property is not re-evaluated when the property changes,
  // hence the unpolish and polish.
  button->style()->unpolish(button);
  button->style()->polish(button);
  button->setText(text);
}

// Depends on the checked state at the moment of the call, so it has to be called again after a
// toggle, a mode change or a language change.
void showCaptureState(QPushButton* button, int mode, const QString& captureText,
                      const QString& stopText, const QString& startText) {
  if (mode == 0) {
    setActionVariant(button, "primary", captureText);
  } else if (button->isChecked()) {
    setActionVariant(button, "warning", stopText);
  } else {
    setActionVariant(button, "success", startText);
  }
}

}  // namespace settingsPanel
