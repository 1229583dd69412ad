// Pieces the module settings panels share: the scrolling "scanOptions" column, labelled
// choices whose stored value is the item data, and the capture button's style variant.
#pragma once

#include <QVector>

class QComboBox;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace settingsPanel {

// One entry of a choice: its stored value and its source text, translated in the panel's
// context unless `translated` is off.
struct Entry {
  int value;
  const char* text;
  bool translated = true;
};

// The choices the photo and document panels share, in display order.
const QVector<Entry>& captureModeEntries();  // manual 0, automatic 1, timed 2
const QVector<Entry>& intervalEntries();     // 3, 5, 7 and 10 seconds
const QVector<Entry>& cropEntries();         // none 0 .. custom rectangle 4
const QVector<Entry>& effectEntries();       // original 0 .. black and white keeping stamps 3
const QVector<Entry>& namingEntries();       // sequence 0, date-time 1, no suffix 2

// Adds to `panelLayout` a frameless scroll area (no horizontal bar, stretch 1) holding the
// "scanOptions" widget, and returns that widget's column (margins 15, 10, 15, 10, spacing 6).
QVBoxLayout* addScanOptions(QWidget* panel, QVBoxLayout* panelLayout);
// Appends the entries to `combo` with their values as item data.
void fillCombo(QComboBox* combo, const char* context, const QVector<Entry>& entries);
// Fills `combo` again with the translated texts, keeping the selected value, without signals.
void refillCombo(QComboBox* combo, const char* context, const QVector<Entry>& entries);
// Selects the entry holding `value`; false (and the selection unchanged) when none does.
bool selectValue(QComboBox* combo, int value);
// The value of the selected entry; -1 when nothing is selected.
int selectedValue(const QComboBox* combo);
// Sets the style sheet's "action-variant" (re-polished so the new look applies) and the text.
void setActionVariant(QPushButton* button, const char* variant, const QString& text);

}  // namespace settingsPanel
