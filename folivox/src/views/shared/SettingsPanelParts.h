// Pieces the module settings panels share: the scrolling "scanOptions" column and the option
// rows in it, labelled choices whose stored value is the item data, and the capture button's
// style variant. The texts are the panels' own: they set them, translated in their contexts.
#pragma once

#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

namespace settingsPanel {

// One entry of a choice: its stored value and its source text, translated unless
// `translated` is off.
struct Entry {
  int value;
  const char* text;
  bool translated = true;
};

// A choice's entries in display order, with the translation context their texts are marked in.
struct Choices {
  const char* context;
  QVector<Entry> entries;
};

// The choices the photo and document panels share, translated in the "settingsPanel" context.
const Choices& captureModeEntries();  // manual 0, automatic 1, timed 2
const Choices& intervalEntries();     // 3, 5, 7 and 10 seconds
const Choices& cropEntries();         // none 0 .. custom rectangle 4
const Choices& effectEntries();       // original 0 .. black and white keeping stamps 3
const Choices& namingEntries();       // sequence 0, date-time 1, no suffix 2

// Adds to `panelLayout` a frameless scroll area (no horizontal bar, stretch 1) holding the
// "scanOptions" widget, and returns that widget's column (margins 15, 10, 15, 10, spacing 6).
QVBoxLayout* addScanOptions(QWidget* panel, QVBoxLayout* panelLayout);

// An option of the column: its label above its combo box.
struct ChoiceRow {
  QLabel* label = nullptr;
  QComboBox* combo = nullptr;

  void setVisible(bool shown) const;
};
// The name prefix option: its label above its line edit.
struct PrefixRow {
  QLabel* label = nullptr;
  QLineEdit* edit = nullptr;
};
// Each adds a label and its control to the options column `column`: a "settingsCombo" combo
// box, a "settingsEdit" line edit holding `prefix`, or `control` itself.
ChoiceRow addChoiceRow(QVBoxLayout* column);
PrefixRow addPrefixRow(QVBoxLayout* column, const QString& prefix);
QLabel* addLabelledRow(QVBoxLayout* column, QWidget* control);

// Gives a combo box of the column its name "settingsCombo" (the style sheet's look) and keeps its
// longest entry from widening the fixed-width column past its edge: the box takes the column's
// width whatever its entries, which the translations keep short enough to show whole.
void setUpCombo(QComboBox* combo);
// Appends the entries to `combo` with their values as item data.
void fillCombo(QComboBox* combo, const Choices& choices);
// Fills `combo` again with the translated texts, keeping the selected value, without signals.
void refillCombo(QComboBox* combo, const Choices& choices);
// Selects the entry holding `value`; false (and the selection unchanged) when none does.
bool selectValue(QComboBox* combo, int value);
// The value of the selected entry; -1 when nothing is selected.
int selectedValue(const QComboBox* combo);
// Sets the style sheet's "action-variant" (re-polished so the new look applies) and the text.
void setActionVariant(QPushButton* button, const char* variant, const QString& text);
// The capture button's look in capture mode `mode` (manual 0): "primary" with `captureText`
// in manual mode, else "warning" with `stopText` while pressed and "success" with `startText`.
void showCaptureState(QPushButton* button, int mode, const QString& captureText,
                      const QString& stopText, const QString& startText);

}  // namespace settingsPanel
