/*
 * Sets up the message and its footer buttons, and offers two static calls that build a box on the
 * stack, block in exec until it closes and then destroy it. OK runs accept and cancel runs reject,
 * which is how the answer reaches exec's result.
 */
#include "views/shared/AppMessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AppMessageBox::AppMessageBox(QWidget* parent, const QString& title, const QString& text,
                             bool showCancel)
    : ModalPanel(parent) {
  setTitle(title);
  setFixedSize(360, 180);

  auto* layout = new QVBoxLayout(contentWidget());
  layout->setContentsMargins(24, 20, 24, 12);
  auto* message = new QLabel(text, contentWidget());
  message->setWordWrap(true);
  layout->addWidget(message);
  layout->addStretch();

  addFooterStretch();
  if (showCancel) {
    connect(addFooterButton(tr("取消"), false), &QPushButton::clicked, this,
            &AppMessageBox::reject);
  }
  connect(addFooterButton(tr("确定"), true), &QPushButton::clicked, this, &AppMessageBox::accept);
}

AppMessageBox::~AppMessageBox() = default;

bool AppMessageBox::question(QWidget* parent, const QString& title, const QString& text) {
  AppMessageBox box(parent, title, text, true);
  // accept ends exec with 1; cancel gives another value and so counts as no.
  return box.exec() == 1;
}

void AppMessageBox::information(QWidget* parent, const QString& title, const QString& text) {
  AppMessageBox box(parent, title, text, false);
  box.exec();
}
