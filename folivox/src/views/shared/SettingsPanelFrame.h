// The frame the module settings panels share: a scroll area holding the "scanOptions" column
// (labels and fields, top to bottom) and, below it, the "photoButtonWidget" area with the
// large checkable "photoButton". The binding of scan controls looks these names up.
#pragma once

class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

struct SettingsPanelFrame {
  QWidget* options = nullptr;
  QVBoxLayout* optionsLayout = nullptr;  // the caller adds its fields, then a stretch
  QWidget* buttonArea = nullptr;
  QVBoxLayout* buttonLayout = nullptr;
  QPushButton* button = nullptr;

  // Lays the frame out in `panel`, which must not have a layout yet.
  static SettingsPanelFrame build(QWidget* panel);
  // Gives the button its style-sheet variant ("primary", "success", "warning", "danger"),
  // re-polished so the style sheet takes it, and its text.
  static void styleButton(QPushButton* button, const QString& variant, const QString& text);
};
