#include "core/ErrorWidget.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStyle>

ErrorWidget::ErrorWidget(const QString& text, Qt::TextFormat format) {
  setupUi();
  m_textLabel->setTextFormat(format);
  m_textLabel->setText(text);
  const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  m_imageLabel->setPixmap(icon.pixmap(48, 48, QIcon::Normal, QIcon::Off));
  connect(m_textLabel, &QLabel::linkActivated, this, &ErrorWidget::linkActivated);
}

void ErrorWidget::linkActivated(const QString&) {}

void ErrorWidget::setupUi() {
  if (objectName().isEmpty()) {
    setObjectName("ErrorWidget");
  }
  resize(368, 208);
  setWindowTitle(QCoreApplication::translate("ErrorWidget", "Form"));

  auto* grid = new QGridLayout(this);
  grid->setObjectName("gridLayout");
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);

  auto* box = new QGroupBox(this);
  box->setObjectName("groupBox");
  box->setTitle(QString());
  box->setAlignment(Qt::AlignHCenter);
  auto* row = new QHBoxLayout(box);
  row->setObjectName("hboxLayout");

  m_imageLabel = new QLabel(box);
  m_imageLabel->setObjectName("imageLabel");
  m_imageLabel->setText(QCoreApplication::translate("ErrorWidget", "ImageLabel"));
  row->addWidget(m_imageLabel);

  m_textLabel = new QLabel(box);
  m_textLabel->setObjectName("textLabel");
  m_textLabel->setText(QCoreApplication::translate("ErrorWidget", "TextLabel"));
  m_textLabel->setTextFormat(Qt::AutoText);
  m_textLabel->setWordWrap(true);
  m_textLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  row->addWidget(m_textLabel);

  grid->addWidget(box, 1, 1);
}
