/*
 * Builds the panel from top to bottom: the stretching options column first, then a fixed-height
 * button area. The choice of buttons decides the direction of the button layout and whether an
 * export button exists.
 */
#include "views/shared/SettingsPanelFrame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include "views/shared/SettingsPanelParts.h"

namespace {

constexpr int kButtonHeight = 80;

}  // namespace

SettingsPanelFrame SettingsPanelFrame::build(QWidget* panel, Buttons buttons) {
  SettingsPanelFrame frame;
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  frame.optionsLayout = settingsPanel::addScanOptions(panel, layout);
  // The column layout sits directly on the "scanOptions" widget, so its parent widget is that
  // container.
  frame.options = frame.optionsLayout->parentWidget();

  frame.buttonArea = new QWidget(panel);
  frame.buttonArea->setObjectName(QStringLiteral("photoButtonWidget"));
  // The 80 pixel buttons plus the 10 pixel margins above and below make 100.
  frame.buttonArea->setFixedHeight(100);
  if (buttons == Buttons::CaptureAndExport) {
    frame.buttonLayout = new QHBoxLayout(frame.buttonArea);
  } else {
    frame.buttonLayout = new QVBoxLayout(frame.buttonArea);
  }
  frame.buttonLayout->setContentsMargins(10, 10, 10, 10);
  frame.buttonLayout->setSpacing(8);
  frame.button = new QPushButton(frame.buttonArea);
  frame.button->setObjectName(QStringLiteral("photoButton"));
  frame.button->setCheckable(true);
  frame.button->setFixedHeight(kButtonHeight);
  if (buttons == Buttons::CaptureAndExport) {
    frame.exportButton = new QPushButton(frame.buttonArea);
    frame.exportButton->setObjectName(QStringLiteral("exportButton"));
    frame.exportButton->setFixedHeight(kButtonHeight);
    frame.exportButton->setProperty("action-variant", QStringLiteral("export"));
    // A hidden widget takes no room in a layout, so the capture button fills the row until this
    // one is shown; then equal stretches halve it.
    frame.exportButton->hide();
    frame.exportButton->setEnabled(false);
    frame.buttonLayout->addWidget(frame.button, 1);
    frame.buttonLayout->addWidget(frame.exportButton, 1);
  } else {
    frame.buttonLayout->addWidget(frame.button);
  }
  layout->addWidget(frame.buttonArea);
  return frame;
}
