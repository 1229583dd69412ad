#include "views/shared/SettingsPanelFrame.h"

#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVariant>
#include <QVBoxLayout>

SettingsPanelFrame SettingsPanelFrame::build(QWidget* panel) {
  SettingsPanelFrame frame;
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* scroll = new QScrollArea(panel);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frame.options = new QWidget;
  frame.options->setObjectName(QStringLiteral("scanOptions"));
  frame.optionsLayout = new QVBoxLayout(frame.options);
  frame.optionsLayout->setContentsMargins(15, 10, 15, 10);
  frame.optionsLayout->setSpacing(6);
  scroll->setWidget(frame.options);
  layout->addWidget(scroll, 1);

  frame.buttonArea = new QWidget(panel);
  frame.buttonArea->setObjectName(QStringLiteral("photoButtonWidget"));
  frame.buttonArea->setFixedHeight(100);
  frame.buttonLayout = new QVBoxLayout(frame.buttonArea);
  frame.buttonLayout->setContentsMargins(10, 10, 10, 10);
  frame.buttonLayout->setSpacing(8);
  frame.button = new QPushButton(frame.buttonArea);
  frame.button->setObjectName(QStringLiteral("photoButton"));
  frame.button->setCheckable(true);
  frame.button->setFixedHeight(80);
  frame.buttonLayout->addWidget(frame.button);
  layout->addWidget(frame.buttonArea);
  return frame;
}

void SettingsPanelFrame::styleButton(QPushButton* button, const QString& variant,
                                     const QString& text) {
  button->setProperty("action-variant", variant);
  button->style()->unpolish(button);
  button->style()->polish(button);
  button->setText(text);
}
