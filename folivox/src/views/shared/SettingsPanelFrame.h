// The frame the module settings panels share: a scroll area holding the "scanOptions" column
// (labels and fields, top to bottom) and, below it, the "photoButtonWidget" area with the
// large checkable "photoButton", alone or with the "exportButton" of a multi-page cache beside
// it. The binding of scan controls looks these names up.
#pragma once

class QBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct SettingsPanelFrame {
  enum class Buttons { CaptureOnly, CaptureAndExport };

  QWidget* options = nullptr;
  QVBoxLayout* optionsLayout = nullptr;  // the caller adds its fields, then a stretch
  QWidget* buttonArea = nullptr;
  QBoxLayout* buttonLayout = nullptr;  // top to bottom, or left to right with the export button
  QPushButton* button = nullptr;
  QPushButton* exportButton = nullptr;  // hidden and disabled at first; null without one

  // Lays the frame out in `panel`, which must not have a layout yet.
  static SettingsPanelFrame build(QWidget* panel, Buttons buttons = Buttons::CaptureOnly);
};
