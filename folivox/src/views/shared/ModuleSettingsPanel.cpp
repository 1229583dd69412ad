/*
 * Stacks a heading, the layout that subclasses fill and a trailing stretch, so that added rows
 * stay packed at the top.
 */
#include "views/shared/ModuleSettingsPanel.h"

#include <QLabel>

ModuleSettingsPanel::ModuleSettingsPanel(const QString& title, QWidget* parent)
    : QWidget(parent), content_(new QVBoxLayout) {
  setObjectName(QStringLiteral("settingsPanel"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(title);
  heading->setObjectName(QStringLiteral("panelTitle"));
  layout->addWidget(heading);
  layout->addLayout(content_);
  layout->addStretch(1);
}
