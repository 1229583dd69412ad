/*
 * Builds the guide's card, turns clicks on its two buttons into signals and computes where the
 * surrounding bubble goes. The card keeps no step counter: whoever receives nextGuide and
 * exitGuide chooses the step, hands its text to setText and moves the bubble to the result of
 * place. Button captions follow a language change through changeEvent, while the explanation stays
 * as it was until setText is called again.
 */
#include "views/GuideDialog.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

GuideDialog::GuideDialog(QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("guideBody"));
  outer->addWidget(body);

  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(20, 15, 20, 10);
  layout->setSpacing(10);
  textLabel = new QLabel(body);
  textLabel->setWordWrap(true);
  layout->addWidget(textLabel, 1);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(20);
  nextBtn = new QPushButton(body);
  nextBtn->setObjectName(QStringLiteral("guideNextBtn"));
  skipBtn = new QPushButton(body);
  skipBtn->setObjectName(QStringLiteral("guideSkipBtn"));
  buttons->addStretch();
  buttons->addWidget(nextBtn);
  buttons->addWidget(skipBtn);
  buttons->addStretch();
  layout->addLayout(buttons);
  retranslate();

  connect(nextBtn, &QPushButton::clicked, this, [this] {
    qDebug() << "GuideDialog: nextGuide clicked";
    emit nextGuide();
  });
  connect(skipBtn, &QPushButton::clicked, this, [this] {
    qDebug() << "GuideDialog: exitGuide clicked";
    emit exitGuide();
  });
}

GuideDialog::~GuideDialog() = default;

void GuideDialog::setText(const QString& text) { textLabel->setText(text); }

void GuideDialog::retranslate() {
  nextBtn->setText(tr("下一个"));
  skipBtn->setText(tr("跳过"));
}

void GuideDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// Side panels get the bubble beside them, a third of the way down; "bottomToolbar" gets it above
// and any other name below. A "bottomToolbar" of 400 x 60 at (300, 600) with a 300 x 150 bubble in
// a 1280 x 720 window gives the position (350, 440) and the arrow offset 140.
GuideDialog::Placement GuideDialog::place(const QString& targetName, const QPoint& p,
                                          const QSize& s, const QSize& bubble,
                                          const QSize& window) {
  const int aw = bubble.width();
  const int ah = bubble.height();
  Placement placement;
  int x = 0;
  int y = 0;
  const bool beside =
      targetName == QLatin1String("leftPanel") || targetName == QLatin1String("rightPanel");
  if (targetName == QLatin1String("leftPanel")) {
    placement.direction = 4;
    x = p.x() + s.width() + 10;
    y = p.y() + s.height() / 3;
  } else if (targetName == QLatin1String("rightPanel")) {
    placement.direction = 2;
    x = p.x() - aw - 10;
    y = p.y() + s.height() / 3;
  } else if (targetName == QLatin1String("bottomToolbar")) {
    placement.direction = 3;
    x = p.x() + s.width() / 2 - aw / 2;
    y = p.y() - ah - 10;
  } else {
    placement.direction = 1;
    x = p.x() + s.width() / 2 - aw / 2;
    y = p.y() + s.height() + 10;
  }
  // Clamping comes before the pointer's offset, which is measured from the final corner.
  x = std::max(x, 0);
  if (x + aw > window.width()) x = window.width() - aw;
  y = std::max(y, 0);
  if (y + ah > window.height()) y = window.height() - ah;
  placement.position = QPoint(x, y);

  // The pointer keeps aiming at the target's centre after the bubble was pushed inwards, but stays
  // clear of its corners.
  const int centre = beside ? p.y() + s.height() / 2 - y - 10 : p.x() + s.width() / 2 - x - 10;
  const int limit = beside ? ah - 40 : aw - 40;
  placement.arrowPosition = std::max(20, std::min(centre, limit));
  return placement;
}
